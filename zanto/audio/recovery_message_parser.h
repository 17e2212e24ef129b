#ifndef ZANTO_AUDIO_RECOVERY_MESSAGE_PARSER_H
#define ZANTO_AUDIO_RECOVERY_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'r', 2 characters: the sender's recovery as a ratio between recover_min and recover_init.
class RecoveryMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'r';
  static constexpr int ITEM_LENGTH = 2;

  explicit RecoveryMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
