#ifndef ZANTO_COMMANDS_COACH_TEAM_NAMES_COMMAND_H
#define ZANTO_COMMANDS_COACH_TEAM_NAMES_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Asks for the names of the teams.
class CoachTeamNamesCommand : public CoachCommand {
public:
  Kind kind() const override { return TeamNames; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "team_names"; }
};

} // namespace zanto

#endif
