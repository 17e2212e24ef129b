#ifndef ZANTO_AUDIO_BALL_PLAYER_MESSAGE_PARSER_H
#define ZANTO_AUDIO_BALL_PLAYER_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'B', 10 characters: the ball's position and velocity, then one player as for 'P'.
class BallPlayerMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'B';
  static constexpr int ITEM_LENGTH = 10;

  explicit BallPlayerMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
