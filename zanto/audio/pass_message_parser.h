#ifndef ZANTO_AUDIO_PASS_MESSAGE_PARSER_H
#define ZANTO_AUDIO_PASS_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'p', 10 characters: pass receiver and receive point, then the ball's position and velocity.
class PassMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'p';
  static constexpr int ITEM_LENGTH = 10;

  explicit PassMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
