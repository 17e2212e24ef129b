/*
 * Writes the fixed goodbye text of the coach protocol.
 */
#include "zanto/commands/coach_bye_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachByeCommand::toStr(std::ostream &os) const {
  return os << "(bye)";
}

} // namespace zanto
