#ifndef ZANTO_AUDIO_DRIBBLE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_DRIBBLE_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'D', 4 characters: the sender's dribble target and dash count.
class DribbleMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'D';
  static constexpr int ITEM_LENGTH = 4;

  explicit DribbleMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
