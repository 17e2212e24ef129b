#ifndef ZANTO_AUDIO_ONE_PLAYER_MESSAGE_PARSER_H
#define ZANTO_AUDIO_ONE_PLAYER_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"
#include "zanto/geometry/vec2d.h"

#include <cstdint>

namespace zanto {

/// Item 'P', 5 characters: one player's number, position and body direction.
class OnePlayerMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'P';
  static constexpr int ITEM_LENGTH = 5;

  explicit OnePlayerMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  /// Decodes the four characters after the header; false when one of them is
  /// outside the alphabet.
  static bool decodePlayer(const char *chars, int &unum, Vec2D &pos, double &body);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
