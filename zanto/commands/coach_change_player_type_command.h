#ifndef ZANTO_COMMANDS_COACH_CHANGE_PLAYER_TYPE_COMMAND_H
#define ZANTO_COMMANDS_COACH_CHANGE_PLAYER_TYPE_COMMAND_H

#include "zanto/commands/coach_command.h"
#include "zanto/diagnostics/reporter.h"

namespace zanto {

/// Gives one player a player type. The type id is checked against the number
/// of types when the text is written; the caller checks the player number.
class CoachChangePlayerTypeCommand : public CoachCommand {
public:
  CoachChangePlayerTypeCommand(int number, int type) : number_(number), type_(type) {}

  Kind kind() const override { return ChangePlayerType; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "change_player_type"; }

  /// Where a type id that is no longer valid when the text is written is reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  int number_;
  int type_;
  Reporter reporter_;
};

} // namespace zanto

#endif
