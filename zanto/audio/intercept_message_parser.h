#ifndef ZANTO_AUDIO_INTERCEPT_MESSAGE_PARSER_H
#define ZANTO_AUDIO_INTERCEPT_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'i', 3 characters: who gets the ball first (1..11 teammates, 12..22 opponents) and in how
/// many cycles.
class InterceptMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'i';
  static constexpr int ITEM_LENGTH = 3;

  explicit InterceptMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
