/*
 * Decodes the goalie item: the four characters after the header become one integer, from which
 * splitGoalie peels body, y and x as mixed-radix digits. readItem stores the result with the
 * sender and time in the audio memory. If a character fails to decode, it reports through
 * cannotParse and stores nothing.
 */
#include "zanto/audio/goalie_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/geometry/angle_deg.h"

#include <string>

namespace zanto {

GoalieMessageParser::GoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"GoalieMessageParser", HEADER, ITEM_LENGTH,
                             "GoalieMessageParser::parse(). Illegal message ", true,
                             "GoalieMessageParser: Failed to decode Goalie Info [%s]"}) {}

void GoalieMessageParser::splitGoalie(std::int64_t &value, Vec2D &pos, double &body) {
  // The lowest digit is base 360 and shifted by 180: a digit of 0 gives body -180, and 180 gives 0
  // degrees.
  body = AngleDeg::normalizeAngle(static_cast<double>(value % 360) - 180.0);
  value /= 360;
  // The next digit is base 400 in tenths of a metre from -20: 0 gives y = -20.0, and 399 gives
  // 19.9.
  const double y = (value % 400) * 0.1 - 20.0;
  value /= 400;
  // The last digit is base 160 in tenths from 36.5: 0 gives x = 36.5, and 159 gives 52.4.
  const double x = (value % 160) * 0.1 + 36.5;
  value /= 160;
  pos = Vec2D(x, y);
}

bool GoalieMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  std::int64_t value = 0;
  // msg[0] is the header, and parse has already checked that all five characters are present, so
  // the four after it can be read.
  if (!AudioCodec::instance().decodeStrToInt64(std::string(msg + 1, 4), &value)) {
    return cannotParse(msg + 1, "Goalie");
  }
  Vec2D pos;
  double body = 0.0;
  splitGoalie(value, pos, body);

  debug_logger.logText(DebugLogger::SENSOR,
                       "GoalieMessageParser: success! goalie pos = (%.2f %.2f) body = %.1f", pos.x,
                       pos.y, body);
  memory().setHeardGoalie(sender, pos, body, current);
  return true;
}

} // namespace zanto
