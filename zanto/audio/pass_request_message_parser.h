#ifndef ZANTO_AUDIO_PASS_REQUEST_MESSAGE_PARSER_H
#define ZANTO_AUDIO_PASS_REQUEST_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'h', 4 characters: the point where the sender wants the ball.
class PassRequestMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'h';
  static constexpr int ITEM_LENGTH = 4;

  explicit PassRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
