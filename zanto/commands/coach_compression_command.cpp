/*
 * Writes the compression request with the level as given; ServerSession sends only levels 1 to 9.
 */
#include "zanto/commands/coach_compression_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachCompressionCommand::toStr(std::ostream &os) const {
  return os << "(compression " << level_ << ')';
}

} // namespace zanto
