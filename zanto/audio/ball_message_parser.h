/*
 * Declares the parser for 'b' items: six characters, the header plus five encoded characters.
 */
#ifndef ZANTO_AUDIO_BALL_MESSAGE_PARSER_H
#define ZANTO_AUDIO_BALL_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'b', 6 characters: ball position and velocity.
class BallMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'b';
  static constexpr int ITEM_LENGTH = 6;

  explicit BallMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
