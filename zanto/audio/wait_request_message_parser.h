#ifndef ZANTO_AUDIO_WAIT_REQUEST_MESSAGE_PARSER_H
#define ZANTO_AUDIO_WAIT_REQUEST_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'w', 1 characters: a request to wait, with no contents.
class WaitRequestMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'w';
  static constexpr int ITEM_LENGTH = 1;

  explicit WaitRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
