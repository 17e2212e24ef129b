#include "zanto/audio/pass_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>
#include <string>

namespace zanto {

PassMessageParser::PassMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int PassMessageParser::parse(int sender, const double &, const char *msg, const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "PassMessageParser::parse()"
                       << " Illegal pass pass message [" << PrintableText(msg)
                       << "] len = " << std::strlen(msg);
    debug_logger.logText(DebugLogger::SENSOR, "PassMessageParser Failed to decode Pass Info [%s]",
                         msg);
    return -1;
  }

  const AudioCodec &codec = AudioCodec::instance();
  int receiver = 0;
  Vec2D receive_pos;
  if (!codec.decodeStr4ToUnumPos(std::string(msg + 1, 4), &receiver, &receive_pos)) {
    reporter().error() << "PassMessageParser::parse()"
                       << " Failed to parse [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR, "PassMessageParser: Failed to decode Pass Info [%s]",
                         msg + 1);
    return -1;
  }

  Vec2D ball_pos, ball_vel;
  if (!codec.decodeStr5ToPosVel(std::string(msg + 5, 5), &ball_pos, &ball_vel)) {
    reporter().error() << "***ERROR*** PassMessageParser::parse()"
                       << " Failed to decode ball [" << PrintableText(msg + 5) << "]";
    debug_logger.logText(DebugLogger::SENSOR, "PassMessageParser: Failed to decode Ball Info [%s]",
                         msg + 5);
    return -1;
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "PassMessageParser::parse() success! receiver %d recv_pos(%.1f %.1f)"
                       " bpos(%.1f %.1f) bvel(%.1f %.1f)",
                       receiver, receive_pos.x, receive_pos.y, ball_pos.x, ball_pos.y, ball_vel.x,
                       ball_vel.y);
  memory_->setHeardPass(sender, receiver, receive_pos, current);
  memory_->setHeardBall(sender, ball_pos, ball_vel, current);
  return ITEM_LENGTH;
}

} // namespace zanto
