#include "zanto/audio/goalie_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/geometry/angle_deg.h"

#include <cassert>
#include <cstring>
#include <string>

namespace zanto {

GoalieMessageParser::GoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

void GoalieMessageParser::splitGoalie(std::int64_t &value, Vec2D &pos, double &body) {
  body = AngleDeg::normalizeAngle(static_cast<double>(value % 360) - 180.0);
  value /= 360;
  const double y = (value % 400) * 0.1 - 20.0;
  value /= 400;
  const double x = (value % 160) * 0.1 + 36.5;
  value /= 160;
  pos = Vec2D(x, y);
}

int GoalieMessageParser::parse(int sender, const double &, const char *msg,
                               const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "GoalieMessageParser::parse()."
                       << " Illegal message [" << PrintableText(msg)
                       << "] len = " << std::strlen(msg);
    debug_logger.logText(DebugLogger::SENSOR,
                         "GoalieMessageParser: Failed to decode Goalie Info [%s]", msg);
    return -1;
  }

  std::int64_t value = 0;
  if (!AudioCodec::instance().decodeStrToInt64(std::string(msg + 1, 4), &value)) {
    reporter().error() << "GoalieMessageParser::parse()"
                       << " Failed to parse [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "GoalieMessageParser: Failed to decode Goalie Info [%s]", msg + 1);
    return -1;
  }
  Vec2D pos;
  double body = 0.0;
  splitGoalie(value, pos, body);

  debug_logger.logText(DebugLogger::SENSOR,
                       "GoalieMessageParser: success! goalie pos = (%.2f %.2f) body = %.1f", pos.x,
                       pos.y, body);
  memory_->setHeardGoalie(sender, pos, body, current);
  return ITEM_LENGTH;
}

} // namespace zanto
