#ifndef ZANTO_AUDIO_BALL_GOALIE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_BALL_GOALIE_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'G', 10 characters: the ball's position and velocity with a goalie's position and body.
class BallGoalieMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'G';
  static constexpr int ITEM_LENGTH = 10;

  explicit BallGoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
