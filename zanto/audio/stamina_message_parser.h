#ifndef ZANTO_AUDIO_STAMINA_MESSAGE_PARSER_H
#define ZANTO_AUDIO_STAMINA_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 's', 2 characters: the sender's stamina as a ratio of stamina_max.
class StaminaMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 's';
  static constexpr int ITEM_LENGTH = 2;

  explicit StaminaMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
