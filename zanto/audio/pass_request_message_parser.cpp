#include "zanto/audio/pass_request_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>
#include <string>

namespace zanto {

PassRequestMessageParser::PassRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int PassRequestMessageParser::parse(int sender, const double &, const char *msg,
                                    const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "PassRequestMessageParser::parse()"
                       << " Illegal pass request message [" << PrintableText(msg)
                       << "] len = " << std::strlen(msg);
    return -1;
  }

  Vec2D pos;
  if (!AudioCodec::instance().decodeStr3ToPos(std::string(msg + 1, 3), &pos)) {
    reporter().error() << "PassRequestMessage::parse()"
                       << " Failed to decode pass request potiiton. [" << PrintableText(msg + 1)
                       << "]";
    debug_logger.logText(DebugLogger::SENSOR, "AudioSensor: Failed to decode hey pass potiiton");
    return -1;
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "PassRequestMessageParser: success! sender = %d  request pos = (%.2f %.2f)",
                       sender, pos.x, pos.y);
  memory_->setHeardPassRequest(sender, pos, current);
  return ITEM_LENGTH;
}

} // namespace zanto
