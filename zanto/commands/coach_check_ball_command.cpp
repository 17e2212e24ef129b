/*
 * Writes the fixed ball-position request, also used as a probe.
 */
#include "zanto/commands/coach_check_ball_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachCheckBallCommand::toStr(std::ostream &os) const {
  return os << "(check_ball)";
}

} // namespace zanto
