/*
 * Decodes the 'D' item. The three characters after the header become one integer. The lowest
 * decimal digit gives the dash count, and the rest gives the target in half-metre steps, y first
 * and then x. The target and count are stored under the sender.
 */
#include "zanto/audio/dribble_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"

#include <cstdint>
#include <string>

namespace zanto {

DribbleMessageParser::DribbleMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"DribbleMessageParser", HEADER, ITEM_LENGTH,
                             "DribbleMessageParser::parse() Illegal message ", true, nullptr}) {}

bool DribbleMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  std::int64_t value = 0;
  if (!AudioCodec::instance().decodeStrToInt64(std::string(msg + 1, 3), &value)) {
    return cannotParse(msg + 1, "Dribble");
  }
  // Digits 0 to 9 give counts of 1 to 10.
  const int count = static_cast<int>(value % 10) + 1;
  value /= 10;
  // 136 half-metre steps from -34.0: 0 gives -34.0 and 135 gives 33.5.
  const double y = (value % 136) * 0.5 - 34.0;
  value /= 136;
  // No modulo is applied here, so whatever remains sets x. For example, a remainder of 105 gives
  // 0.0.
  const double x = value * 0.5 - 52.5;
  const Vec2D target(x, y);

  debug_logger.logText(
      DebugLogger::SENSOR,
      "DribbleMessageParser: success! sender = %d  target_pos=(%.2f %.2f) count=%d", sender,
      target.x, target.y, count);
  memory().setHeardDribbleTarget(sender, target, count, current);
  return true;
}

} // namespace zanto
