#ifndef ZANTO_COMMANDS_COACH_TEAM_GRAPHIC_COMMAND_H
#define ZANTO_COMMANDS_COACH_TEAM_GRAPHIC_COMMAND_H

#include "zanto/commands/coach_command.h"
#include "zanto/diagnostics/reporter.h"

#include <string>
#include <vector>

namespace zanto {

/// Sends one tile of the team graphic: its position and its picture lines,
/// at most 8 lines of at most 8 characters.
class CoachTeamGraphicCommand : public CoachCommand {
public:
  CoachTeamGraphicCommand(unsigned int x, unsigned int y, const std::vector<std::string> &lines);
  /// The same, reporting lines cut to the tile's size to `reporter`.
  CoachTeamGraphicCommand(unsigned int x, unsigned int y, const std::vector<std::string> &lines,
                          const Reporter &reporter);

  const std::vector<std::string> &lines() const { return lines_; }

  Kind kind() const override { return TeamGraphic; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "team_graphic"; }

private:
  unsigned int x_;
  unsigned int y_;
  std::vector<std::string> lines_;
};

} // namespace zanto

#endif
