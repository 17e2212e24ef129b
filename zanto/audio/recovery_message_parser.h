#ifndef ZANTO_AUDIO_RECOVERY_MESSAGE_PARSER_H
#define ZANTO_AUDIO_RECOVERY_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'r', 2 characters: the sender's recovery as a ratio between recover_min and recover_init.
class RecoveryMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'r';
  static constexpr int ITEM_LENGTH = 2;

  explicit RecoveryMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
