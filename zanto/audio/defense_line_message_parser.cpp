#include "zanto/audio/defense_line_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>

namespace zanto {

namespace {
// The line is sent as a ratio of the span from MIN_X to MIN_X + SPAN.
const double MIN_X = 52.0;
const double SPAN = 42.0;
} // namespace

DefenseLineMessageParser::DefenseLineMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int DefenseLineMessageParser::parse(int sender, const double &, const char *msg,
                                    const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "DefenseLineMessageParser::parse()"
                       << " Illegal message [" << PrintableText(msg) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "DefenseLineMessageParser: Failed to decode Defense Line Info [%s]", msg);
    return -1;
  }

  const double rate = AudioCodec::instance().decodeCharToPercentage(msg[1]);
  if (rate == AudioCodec::ERROR_VALUE) {
    reporter().error() << "DefenseLineMessageParser::parse()"
                       << " Failed to read defense line";
    debug_logger.logText(DebugLogger::SENSOR,
                         "DefenseLineMessageParser: Failed to decode Defense Line Info [%s]",
                         msg + 1);
    return -1;
  }
  const double x = MIN_X + SPAN * rate;

  debug_logger.logText(DebugLogger::SENSOR,
                       "DefenseLineMessageParser::parse() success! x=%.1f rate=%.3f", x, rate);
  memory_->setHeardDefenseLine(sender, x, current);
  return ITEM_LENGTH;
}

} // namespace zanto
