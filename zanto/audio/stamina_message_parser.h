#ifndef ZANTO_AUDIO_STAMINA_MESSAGE_PARSER_H
#define ZANTO_AUDIO_STAMINA_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 's', 2 characters: the sender's stamina as a ratio of stamina_max.
class StaminaMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 's';
  static constexpr int ITEM_LENGTH = 2;

  explicit StaminaMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
