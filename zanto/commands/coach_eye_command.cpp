/*
 * Writes the eye switch as either the on or the off text.
 */
#include "zanto/commands/coach_eye_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachEyeCommand::toStr(std::ostream &os) const {
  return os << (on_ ? "(eye on)" : "(eye off)");
}

} // namespace zanto
