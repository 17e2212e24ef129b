#ifndef ZANTO_AUDIO_WAIT_REQUEST_MESSAGE_PARSER_H
#define ZANTO_AUDIO_WAIT_REQUEST_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'w', 1 characters: a request to wait, with no contents.
class WaitRequestMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'w';
  static constexpr int ITEM_LENGTH = 1;

  explicit WaitRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
