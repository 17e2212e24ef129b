#ifndef ZANTO_AUDIO_PASS_REQUEST_MESSAGE_PARSER_H
#define ZANTO_AUDIO_PASS_REQUEST_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'h', 4 characters: the point where the sender wants the ball.
class PassRequestMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'h';
  static constexpr int ITEM_LENGTH = 4;

  explicit PassRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
