#ifndef ZANTO_COMMANDS_COACH_LOOK_COMMAND_H
#define ZANTO_COMMANDS_COACH_LOOK_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Asks for one look at the whole field.
class CoachLookCommand : public CoachCommand {
public:
  Kind kind() const override { return Look; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "look"; }
};

} // namespace zanto

#endif
