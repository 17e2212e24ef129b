/*
 * Writes the stored message, exactly as given, inside a (say ...) request.
 */
#include "zanto/commands/coach_say_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachSayCommand::toStr(std::ostream &os) const {
  return os << "(say " << message_ << ')';
}

} // namespace zanto
