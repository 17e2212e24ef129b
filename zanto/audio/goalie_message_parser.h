#ifndef ZANTO_AUDIO_GOALIE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_GOALIE_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"
#include "zanto/geometry/vec2d.h"

#include <cstdint>

namespace zanto {

/// Item 'g', 5 characters: a goalie's position and body direction.
class GoalieMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'g';
  static constexpr int ITEM_LENGTH = 5;

  explicit GoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  /// Takes a goalie's fields off the low end of value (body, y, then x) and
  /// leaves value holding what stands above them.
  static void splitGoalie(std::int64_t &value, Vec2D &pos, double &body);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
