#ifndef ZANTO_AUDIO_BALL_PLAYER_MESSAGE_PARSER_H
#define ZANTO_AUDIO_BALL_PLAYER_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'B', 10 characters: the ball's position and velocity, then one player as for 'P'.
class BallPlayerMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'B';
  static constexpr int ITEM_LENGTH = 10;

  explicit BallPlayerMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
