/*
 * Writes the team-names request as the fixed text (team_names), with no arguments.
 */
#include "zanto/commands/coach_team_names_command.h"

#include <ostream>

namespace zanto {

std::ostream &CoachTeamNamesCommand::toStr(std::ostream &os) const {
  return os << "(team_names)";
}

} // namespace zanto
