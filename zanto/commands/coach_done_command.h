#ifndef ZANTO_COMMANDS_COACH_DONE_COMMAND_H
#define ZANTO_COMMANDS_COACH_DONE_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Tells the server the coach has finished its cycle.
class CoachDoneCommand : public CoachCommand {
public:
  Kind kind() const override { return Done; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "done"; }
};

} // namespace zanto

#endif
