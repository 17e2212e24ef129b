#ifndef ZANTO_COMMANDS_COACH_CHECK_BALL_COMMAND_H
#define ZANTO_COMMANDS_COACH_CHECK_BALL_COMMAND_H

#include "zanto/commands/coach_command.h"

namespace zanto {

/// Asks where the ball is; also probes a silent server.
class CoachCheckBallCommand : public CoachCommand {
public:
  Kind kind() const override { return CheckBall; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "check_ball"; }
};

} // namespace zanto

#endif
