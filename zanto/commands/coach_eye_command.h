#ifndef ZANTO_COMMANDS_COACH_EYE_COMMAND_H
#define ZANTO_COMMANDS_COACH_EYE_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Switches the server's sending of the global view every cycle on or off.
class CoachEyeCommand : public CoachCommand {
public:
  explicit CoachEyeCommand(bool on) : on_(on) {}

  Kind kind() const override { return Eye; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "eye"; }

private:
  bool on_;
};

} // namespace zanto

#endif
