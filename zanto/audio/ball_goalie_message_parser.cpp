/*
 * Decodes the 'G' item. The nine characters after the header are decoded into one 64-bit integer,
 * and both a goalie and the ball are read from it. GoalieMessageParser::splitGoalie takes its
 * fields off the low end first, then splitBall takes the ball's fields from what remains. The ball
 * and the goalie are then stored in AudioMemory under the same sender and time.
 */
#include "zanto/audio/ball_goalie_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/audio/goalie_message_parser.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/rules/server_param.h"

#include <cstdint>
#include <string>

namespace zanto {

namespace {

/// Takes the ball's fields off the low end of value: vy, vx, y, then x.
void splitBall(std::int64_t &value, Vec2D &pos, Vec2D &vel) {
  const double max_speed = ServerParam::instance().ball_speed_max();
  // The velocity uses 63 levels across -max_speed to +max_speed. With max_speed 3.0, the step is
  // about 0.0952; digit 0 gives -3.0 and digit 62 gives about 2.905, so +max_speed itself is never
  // reached.
  const double speed_step = 2.0 * max_speed / 63.0;
  const double vy = (value % 63) * speed_step - max_speed;
  value /= 63;
  const double vx = (value % 63) * speed_step - max_speed;
  value /= 63;
  // 680 steps of 0.1 from -34.0: digit 0 gives -34.0 and digit 679 gives 33.9.
  const double y = (value % 680) * 0.1 - 34.0;
  value /= 680;
  // 1050 steps of 0.1 from -52.5: digit 0 gives -52.5 and digit 1049 gives 52.4.
  const double x = (value % 1050) * 0.1 - 52.5;
  value /= 1050;
  pos = Vec2D(x, y);
  vel = Vec2D(vx, vy);
}

} // namespace

BallGoalieMessageParser::BallGoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"BallGoalieMessageParser", HEADER, ITEM_LENGTH,
                             "BallGoalieMessageParser::parse() Illegal message ", true, nullptr}) {}

bool BallGoalieMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  std::int64_t value = 0;
  // A failed decode stores nothing and returns the result of cannotParse.
  if (!AudioCodec::instance().decodeStrToInt64(std::string(msg + 1, 9), &value)) {
    return cannotParse(msg + 1, "Goalie");
  }
  Vec2D goalie_pos, ball_pos, ball_vel;
  double goalie_body = 0.0;
  // The order matters. splitGoalie consumes the low digits and splitBall reads the remainder, so
  // swapping the two calls would assign the digits to the wrong fields.
  GoalieMessageParser::splitGoalie(value, goalie_pos, goalie_body);
  splitBall(value, ball_pos, ball_vel);

  debug_logger.logText(DebugLogger::SENSOR,
                       "BallGoalieMessageParser: success! sender = %d  bpos(%.1f %.1f)"
                       " bvel(%.1f %.1f) gpos(%.1f %.1f) gbody %.1f",
                       sender, ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, goalie_pos.x,
                       goalie_pos.y, goalie_body);
  // The ball is stored before the goalie, both under this sender and this time.
  memory().setHeardBall(sender, ball_pos, ball_vel, current);
  memory().setHeardGoalie(sender, goalie_pos, goalie_body, current);
  return true;
}

} // namespace zanto
