#include "zanto/audio/intercept_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>

namespace zanto {

namespace {
// 1..11 are teammates, 12..22 opponents 1..11.
const int MIN_NUMBER = 1;
const int MAX_NUMBER = 22;
} // namespace

InterceptMessageParser::InterceptMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int InterceptMessageParser::parse(int sender, const double &, const char *msg,
                                  const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "InterceptMessageParser::parse()"
                       << " Illegal message = [" << PrintableText(msg) << "]";
    debug_logger.logText(DebugLogger::SENSOR, "AudioSensor: Failed to decode intercept info [%s]",
                         msg);
    return -1;
  }

  const AudioCodec &codec = AudioCodec::instance();
  const int number = codec.charToValue(msg[1]);
  if (number < MIN_NUMBER || MAX_NUMBER < number) {
    reporter().error() << "InterceptMessageParser::parse() "
                       << " Illegal player number. message = [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "InterceptMessageParser: Failed to decode intercept info [%s]", msg + 1);
    return -1;
  }
  const int cycle = codec.charToValue(msg[2]);
  if (cycle < 0) {
    reporter().error() << "InterceptMessageParser::parse() "
                       << " Illegal cycle. message = [" << PrintableText(msg + 2) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "InterceptMessageParser: Failed to decode intercept info [%s]", msg + 2);
    return -1;
  }

  debug_logger.logText(DebugLogger::SENSOR, "InterceptMessageParser: success! number=%d cycle=%d",
                       number, cycle);
  memory_->setHeardIntercept(sender, number, cycle, current);
  return ITEM_LENGTH;
}

} // namespace zanto
