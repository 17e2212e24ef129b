/*
 * Declares the goodbye command, whose kind, name and text are all fixed.
 */
#ifndef ZANTO_COMMANDS_COACH_BYE_COMMAND_H
#define ZANTO_COMMANDS_COACH_BYE_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Says goodbye to the server.
class CoachByeCommand : public CoachCommand {
public:
  Kind kind() const override { return Bye; }
  std::ostream &toStr(std::ostream &os) const override;
  // The protocol word, matching the text toStr writes.
  std::string commandName() const override { return "bye"; }
};

} // namespace zanto

#endif
