#include "zanto/audio/dribble_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

namespace zanto {

DribbleMessageParser::DribbleMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int DribbleMessageParser::parse(int sender, const double &, const char *msg,
                                const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "DribbleMessageParser::parse()"
                       << " Illegal message [" << PrintableText(msg)
                       << "] len = " << std::strlen(msg);
    return -1;
  }

  std::int64_t value = 0;
  if (!AudioCodec::instance().decodeStrToInt64(std::string(msg + 1, 3), &value)) {
    reporter().error() << "DribbleMessageParser::parse()"
                       << " Failed to parse [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "DribbleMessageParser: Failed to decode Dribble Info [%s]", msg + 1);
    return -1;
  }
  const int count = static_cast<int>(value % 10) + 1;
  value /= 10;
  const double y = (value % 136) * 0.5 - 34.0;
  value /= 136;
  const double x = value * 0.5 - 52.5;
  const Vec2D target(x, y);

  debug_logger.logText(
      DebugLogger::SENSOR,
      "DribbleMessageParser: success! sender = %d  target_pos=(%.2f %.2f) count=%d", sender,
      target.x, target.y, count);
  memory_->setHeardDribbleTarget(sender, target, count, current);
  return ITEM_LENGTH;
}

} // namespace zanto
