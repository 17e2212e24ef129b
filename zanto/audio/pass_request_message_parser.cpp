/*
 * Parses the pass-request item: the three characters after the header decode to the point where
 * the sender wants the ball, which is stored with the sender and time. A failed decode writes its
 * own report and debug record here instead of using the shared helpers, and stores nothing.
 */
#include "zanto/audio/pass_request_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <string>

namespace zanto {

PassRequestMessageParser::PassRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"PassRequestMessageParser", HEADER, ITEM_LENGTH,
                             "PassRequestMessageParser::parse() Illegal pass request message ",
                             true, nullptr}) {}

bool PassRequestMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  Vec2D pos;
  // parse has already made sure all three characters after the header exist, so the fixed-size
  // string can be built from them.
  if (!AudioCodec::instance().decodeStr3ToPos(std::string(msg + 1, 3), &pos)) {
    reporter().error() << "PassRequestMessage::parse()"
                       << " Failed to decode pass request potiiton. [" << PrintableText(msg + 1)
                       << "]";
    debug_logger.logText(DebugLogger::SENSOR, "AudioSensor: Failed to decode hey pass potiiton");
    return false;
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "PassRequestMessageParser: success! sender = %d  request pos = (%.2f %.2f)",
                       sender, pos.x, pos.y);
  memory().setHeardPassRequest(sender, pos, current);
  return true;
}

} // namespace zanto
