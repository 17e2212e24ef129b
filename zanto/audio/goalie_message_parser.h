#ifndef ZANTO_AUDIO_GOALIE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_GOALIE_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"
#include "zanto/geometry/vec2d.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace zanto {

class AudioMemory;

/// Item 'g', 5 characters: a goalie's position and body direction.
class GoalieMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'g';
  static constexpr int ITEM_LENGTH = 5;

  explicit GoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

  /// Takes a goalie's fields off the low end of value (body, y, then x) and
  /// leaves value holding what stands above them.
  static void splitGoalie(std::int64_t &value, Vec2D &pos, double &body);

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
