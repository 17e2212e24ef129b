#ifndef ZANTO_COMMANDS_COACH_SAY_COMMAND_H
#define ZANTO_COMMANDS_COACH_SAY_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Says a message to the players in the old protocol's form.
class CoachSayCommand : public CoachCommand {
public:
  explicit CoachSayCommand(const std::string &message) : message_(message) {}

  Kind kind() const override { return Say; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "say"; }

private:
  // A copy, so that a command built from a temporary text stays usable.
  std::string message_;
};

} // namespace zanto

#endif
