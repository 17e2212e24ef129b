#include "zanto/audio/ball_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>
#include <string>

namespace zanto {

BallMessageParser::BallMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int BallMessageParser::parse(int sender, const double &, const char *msg, const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "***ERROR*** BallMessageParser::parse()"
                       << " Illegal ball message [" << PrintableText(msg) << "]";
    debug_logger.logText(DebugLogger::SENSOR, "BallMessageParser: Illegal ball info [%s]", msg);
    return -1;
  }

  Vec2D pos, vel;
  if (!AudioCodec::instance().decodeStr5ToPosVel(std::string(msg + 1, 5), &pos, &vel)) {
    reporter().error() << "***ERROR*** BallMessageParser::parse()"
                       << " Failed to decode ball [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR, "BallMessageParser: Failed to decode Ball Info [%s]",
                         msg + 1);
    return -1;
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "BallMessageParser::parse() success! pos(%.1f %.1f) vel(%.1f %.1f)", pos.x,
                       pos.y, vel.x, vel.y);
  memory_->setHeardBall(sender, pos, vel, current);
  return ITEM_LENGTH;
}

} // namespace zanto
