#ifndef ZANTO_COMMANDS_COACH_COMPRESSION_COMMAND_H
#define ZANTO_COMMANDS_COACH_COMPRESSION_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Asks the server to compress its messages at the given level.
class CoachCompressionCommand : public CoachCommand {
public:
  explicit CoachCompressionCommand(int level) : level_(level) {}

  Kind kind() const override { return Compression; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "compression"; }

private:
  int level_;
};

} // namespace zanto

#endif
