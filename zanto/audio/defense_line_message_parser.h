#ifndef ZANTO_AUDIO_DEFENSE_LINE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_DEFENSE_LINE_MESSAGE_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// Item 'd', 2 characters: the defense line x.
class DefenseLineMessageParser : public SayMessageParser {
public:
  static constexpr char HEADER = 'd';
  static constexpr int ITEM_LENGTH = 2;

  explicit DefenseLineMessageParser(const boost::shared_ptr<AudioMemory> &memory);

  char header() const override { return HEADER; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) override;

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
