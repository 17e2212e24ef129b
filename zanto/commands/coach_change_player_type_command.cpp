/*
 * Writes one player's type change, checking the type id against the number of types when written.
 */
#include "zanto/commands/coach_change_player_type_command.h"

#include "zanto/rules/player_param.h"

#include <ostream>

namespace zanto {

std::ostream &CoachChangePlayerTypeCommand::toStr(std::ostream &os) const {
  if (type_ < 0 || type_ >= PlayerParam::instance().player_types()) {
    reporter_.error() << "CoachChangePlayerTypeCommand: illegal type Id" << type_;
    // Nothing is written, so nothing is sent.
    return os;
  }
  return os << "(change_player_type " << number_ << ' ' << type_ << ')';
}

} // namespace zanto
