#ifndef ZANTO_AUDIO_INTERCEPT_MESSAGE_PARSER_H
#define ZANTO_AUDIO_INTERCEPT_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'i', 3 characters: who gets the ball first (1..11 teammates, 12..22 opponents) and in how
/// many cycles.
class InterceptMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'i';
  static constexpr int ITEM_LENGTH = 3;

  explicit InterceptMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
