#ifndef ZANTO_AUDIO_BALL_GOALIE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_BALL_GOALIE_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'G', 10 characters: the ball's position and velocity with a goalie's position and body.
class BallGoalieMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'G';
  static constexpr int ITEM_LENGTH = 10;

  explicit BallGoalieMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
