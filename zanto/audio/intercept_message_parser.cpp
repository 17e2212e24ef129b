/*
 * Reads the intercept item: the codec turns each of the two characters after the header into a
 * value, giving a player number and a cycle count, which are stored for the sender. A value out of
 * range is reported through the file-local illegal helper, and nothing is stored.
 */
#include "zanto/audio/intercept_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

namespace zanto {

namespace {

// 1..11 are teammates, 12..22 opponents 1..11.
const int MIN_NUMBER = 1;
const int MAX_NUMBER = 22;

/// Reports a broken number or cycle, starting at `part`.
bool illegal(const Reporter &reporter, const char *what, const char *part) {
  // The report and debug record for a bad value are written here rather than through
  // SayItemParser::broken. The form's own broken record is used only when parse finds the item cut
  // short.
  reporter.error() << "InterceptMessageParser::parse() "
                   << " Illegal " << what << ". message = [" << PrintableText(part) << "]";
  debug_logger.logText(DebugLogger::SENSOR,
                       "InterceptMessageParser: Failed to decode intercept info [%s]", part);
  return false;
}

} // namespace

InterceptMessageParser::InterceptMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"InterceptMessageParser", HEADER, ITEM_LENGTH,
                             "InterceptMessageParser::parse() Illegal message = ", false,
                             "AudioSensor: Failed to decode intercept info [%s]"}) {}

bool InterceptMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  const AudioCodec &codec = AudioCodec::instance();
  const int number = codec.charToValue(msg[1]);
  // Any negative result, which the cycle check treats as a failed character, is also below
  // MIN_NUMBER and is refused here.
  if (number < MIN_NUMBER || MAX_NUMBER < number) {
    return illegal(reporter(), "player number", msg + 1);
  }
  const int cycle = codec.charToValue(msg[2]);
  // Only a failed character is refused; the cycle has no upper bound beyond what one character can
  // encode.
  if (cycle < 0) {
    return illegal(reporter(), "cycle", msg + 2);
  }

  debug_logger.logText(DebugLogger::SENSOR, "InterceptMessageParser: success! number=%d cycle=%d",
                       number, cycle);
  memory().setHeardIntercept(sender, number, cycle, current);
  return true;
}

} // namespace zanto
