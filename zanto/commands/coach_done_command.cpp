/*
 * Writes the fixed end-of-cycle notice to the server.
 */
#include "zanto/commands/coach_done_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachDoneCommand::toStr(std::ostream &os) const {
  return os << "(done)";
}

} // namespace zanto
