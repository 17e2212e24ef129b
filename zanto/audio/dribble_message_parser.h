#ifndef ZANTO_AUDIO_DRIBBLE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_DRIBBLE_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'D', 4 characters: the sender's dribble target and dash count.
class DribbleMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'D';
  static constexpr int ITEM_LENGTH = 4;

  explicit DribbleMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
