/*
 * Decodes the 'B' item. Characters 1 to 5 carry the ball's position and velocity, read by
 * AudioCodec. The characters from 6 on carry one player, read by
 * OnePlayerMessageParser::decodePlayer. Both go to AudioMemory under the same sender and time.
 */
#include "zanto/audio/ball_player_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/audio/one_player_message_parser.h"
#include "zanto/diagnostics/debug_logger.h"

#include <string>

namespace zanto {

BallPlayerMessageParser::BallPlayerMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"BallPlayerMessageParser", HEADER, ITEM_LENGTH,
                             "BallPlayerMessageParser::parse() Illegal message ", true, nullptr}) {}

bool BallPlayerMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  Vec2D ball_pos, ball_vel;
  if (!AudioCodec::instance().decodeStr5ToPosVel(std::string(msg + 1, 5), &ball_pos, &ball_vel)) {
    return cannotDecodeBall(msg + 1);
  }
  int unum = 0;
  Vec2D player_pos;
  double player_body = 0.0;
  // The player is decoded only after the ball succeeds. Both stores come after both decodes, so a
  // failure in either part stores nothing at all.
  if (!OnePlayerMessageParser::decodePlayer(msg + 6, unum, player_pos, player_body)) {
    return cannotParse(msg + 6, "Player");
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "BallPlayerMessageParser: success!  bpos(%.1f %.1f) bvel(%.1f %.1f)"
                       " unum = %d  pos(%.1f %.1f) body %.1f",
                       ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, unum, player_pos.x,
                       player_pos.y, player_body);
  // The ball is stored first, then the player. The player's own unum is kept apart from sender.
  memory().setHeardBall(sender, ball_pos, ball_vel, current);
  memory().setHeardPlayer(sender, unum, player_pos, player_body, current);
  return true;
}

} // namespace zanto
