#ifndef ZANTO_COMMANDS_COACH_INIT_COMMAND_H
#define ZANTO_COMMANDS_COACH_INIT_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Registers the coach with the server for a team and a protocol version.
class CoachInitCommand : public CoachCommand {
public:
  /// `coach_name` may be empty; the text then names no coach.
  CoachInitCommand(const std::string &team_name, double version, const std::string &coach_name);

  Kind kind() const override { return Init; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "init"; }

private:
  std::string team_name_;
  double version_;
  std::string coach_name_;
};

} // namespace zanto

#endif
