/*
 * Writes the coach's look request as the fixed text (look), with no arguments.
 */
#include "zanto/commands/coach_look_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachLookCommand::toStr(std::ostream &os) const {
  return os << "(look)";
}

} // namespace zanto
