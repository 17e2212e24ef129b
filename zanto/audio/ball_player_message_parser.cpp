#include "zanto/audio/ball_player_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/audio/one_player_message_parser.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>
#include <string>

namespace zanto {

BallPlayerMessageParser::BallPlayerMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int BallPlayerMessageParser::parse(int sender, const double &, const char *msg,
                                   const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "BallPlayerMessageParser::parse()"
                       << " Illegal message [" << PrintableText(msg)
                       << "] len = " << std::strlen(msg);
    return -1;
  }

  Vec2D ball_pos, ball_vel;
  if (!AudioCodec::instance().decodeStr5ToPosVel(std::string(msg + 1, 5), &ball_pos, &ball_vel)) {
    reporter().error() << "***ERROR*** BallPlayerMessageParser::parse()"
                       << " Failed to decode ball [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "BallPlayerMessageParser: Failed to decode Ball Info [%s]", msg + 1);
    return -1;
  }

  int unum = 0;
  Vec2D player_pos;
  double player_body = 0.0;
  if (!OnePlayerMessageParser::decodePlayer(msg + 6, unum, player_pos, player_body)) {
    reporter().error() << "BallPlayerMessageParser::parse()"
                       << " Failed to parse [" << PrintableText(msg + 6) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "BallPlayerMessageParser: Failed to decode Player Info [%s]", msg + 6);
    return -1;
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "BallPlayerMessageParser: success!  bpos(%.1f %.1f) bvel(%.1f %.1f)"
                       " unum = %d  pos(%.1f %.1f) body %.1f",
                       ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, unum, player_pos.x,
                       player_pos.y, player_body);
  memory_->setHeardBall(sender, ball_pos, ball_vel, current);
  memory_->setHeardPlayer(sender, unum, player_pos, player_body, current);
  return ITEM_LENGTH;
}

} // namespace zanto
