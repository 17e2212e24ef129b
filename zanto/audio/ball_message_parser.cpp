/*
 * Decodes the 'b' item. AudioCodec turns the five characters after the header into the ball's
 * position and velocity, which are stored as a heard ball. When decoding fails, nothing is stored
 * and the result of cannotDecodeBall is returned.
 */
#include "zanto/audio/ball_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"

#include <string>

namespace zanto {

BallMessageParser::BallMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"BallMessageParser", HEADER, ITEM_LENGTH,
                             "***ERROR*** BallMessageParser::parse() Illegal ball message ", false,
                             "BallMessageParser: Illegal ball info [%s]"}) {}

bool BallMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  Vec2D pos, vel;
  if (!AudioCodec::instance().decodeStr5ToPosVel(std::string(msg + 1, 5), &pos, &vel)) {
    return cannotDecodeBall(msg + 1);
  }
  debug_logger.logText(DebugLogger::SENSOR,
                       "BallMessageParser::parse() success! pos(%.1f %.1f) vel(%.1f %.1f)", pos.x,
                       pos.y, vel.x, vel.y);
  memory().setHeardBall(sender, pos, vel, current);
  return true;
}

} // namespace zanto
