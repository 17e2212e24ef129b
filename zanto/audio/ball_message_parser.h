#ifndef ZANTO_AUDIO_BALL_MESSAGE_PARSER_H
#define ZANTO_AUDIO_BALL_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'b', 6 characters: ball position and velocity.
class BallMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'b';
  static constexpr int ITEM_LENGTH = 6;

  explicit BallMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
