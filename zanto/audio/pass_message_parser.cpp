/*
 * Parses the ten-character pass item. After the header, four characters give the receiver's number
 * and receive point, and the next five give the ball's position and velocity. Both parts must
 * decode before anything is stored, so a broken ball part leaves the pass unrecorded as well.
 */
#include "zanto/audio/pass_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"

#include <string>

namespace zanto {

PassMessageParser::PassMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"PassMessageParser", HEADER, ITEM_LENGTH,
                             "PassMessageParser::parse() Illegal pass pass message ", true,
                             "PassMessageParser Failed to decode Pass Info [%s]"}) {}

bool PassMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  const AudioCodec &codec = AudioCodec::instance();
  int receiver = 0;
  Vec2D receive_pos;
  // The receiver part is msg + 1 through msg + 4; parse has already ensured all ten characters
  // exist.
  if (!codec.decodeStr4ToUnumPos(std::string(msg + 1, 4), &receiver, &receive_pos)) {
    return cannotParse(msg + 1, "Pass");
  }
  Vec2D ball_pos, ball_vel;
  // The ball part starts right after the four receiver characters and takes the last five.
  if (!codec.decodeStr5ToPosVel(std::string(msg + 5, 5), &ball_pos, &ball_vel)) {
    return cannotDecodeBall(msg + 5);
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "PassMessageParser::parse() success! receiver %d recv_pos(%.1f %.1f)"
                       " bpos(%.1f %.1f) bvel(%.1f %.1f)",
                       receiver, receive_pos.x, receive_pos.y, ball_pos.x, ball_pos.y, ball_vel.x,
                       ball_vel.y);
  // The pass and the ball are stored under the same sender and time, in that order.
  memory().setHeardPass(sender, receiver, receive_pos, current);
  memory().setHeardBall(sender, ball_pos, ball_vel, current);
  return true;
}

} // namespace zanto
