#ifndef ZANTO_AUDIO_PASS_MESSAGE_PARSER_H
#define ZANTO_AUDIO_PASS_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'p', 10 characters: pass receiver and receive point, then the ball's position and velocity.
class PassMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'p';
  static constexpr int ITEM_LENGTH = 10;

  explicit PassMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
