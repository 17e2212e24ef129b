/*
 * Decodes the one-player item: four characters become one integer, from which decodePlayer peels
 * body, y, x and uniform number as mixed-radix digits. readItem stores the result for the sender;
 * when a character fails, it reports through cannotParse and stores nothing.
 */
#include "zanto/audio/one_player_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/geometry/angle_deg.h"

#include <string>

namespace zanto {

OnePlayerMessageParser::OnePlayerMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"OnePlayerMessageParser", HEADER, ITEM_LENGTH,
                             "OnePlayerMessageParser::parse() Illegal message ", true, nullptr}) {}

bool OnePlayerMessageParser::decodePlayer(const char *chars, int &unum, Vec2D &pos, double &body) {
  std::int64_t value = 0;
  if (!AudioCodec::instance().decodeStrToInt64(std::string(chars, 4), &value)) {
    return false;
  }
  // The body is a base-30 digit in 12-degree steps from -180: 0 gives -180, and 15 gives 0.
  body = AngleDeg::normalizeAngle((value % 30) * 12.0 - 180.0);
  value /= 30;
  // y is a base-170 digit in 0.4 steps from -34: 169 gives 33.6.
  const double y = (value % 170) * 0.4 - 34.0;
  value /= 170;
  // x is a base-263 digit in 0.4 steps from -52.5: 262 gives 52.3.
  const double x = (value % 263) * 0.4 - 52.5;
  value /= 263;
  // The remaining value modulo 21, plus one, gives a number in 1..21.
  unum = static_cast<int>(value % 21) + 1;
  pos = Vec2D(x, y);
  return true;
}

bool OnePlayerMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  int unum = 0;
  Vec2D pos;
  double body = 0.0;
  if (!decodePlayer(msg + 1, unum, pos, body)) {
    return cannotParse(msg + 1, "Player");
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "OnePlayerMessageParser: success! unum = %d  pos(%.1f %.1f) body %.1f", unum,
                       pos.x, pos.y, body);
  memory().setHeardPlayer(sender, unum, pos, body, current);
  return true;
}

} // namespace zanto
