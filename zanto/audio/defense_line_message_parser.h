/*
 * Declares the parser for 'd' items: two characters, the header plus one encoded character
 * carrying the defense line.
 */
#ifndef ZANTO_AUDIO_DEFENSE_LINE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_DEFENSE_LINE_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'd', 2 characters: the defense line x.
class DefenseLineMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'd';
  static constexpr int ITEM_LENGTH = 2;

  explicit DefenseLineMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
