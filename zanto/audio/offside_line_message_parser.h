/*
 * Declares the offside-line parser, whose header and length fill the SayItemForm it passes to
 * SayItemParser.
 */
#ifndef ZANTO_AUDIO_OFFSIDE_LINE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_OFFSIDE_LINE_MESSAGE_PARSER_H

#include "zanto/audio/say_item_parser.h"

namespace zanto {

/// Item 'o', 2 characters: the offside line x.
class OffsideLineMessageParser : public SayItemParser {
public:
  static constexpr char HEADER = 'o';
  // The header plus one ratio character.
  static constexpr int ITEM_LENGTH = 2;

  explicit OffsideLineMessageParser(const boost::shared_ptr<AudioMemory> &memory);

private:
  bool readItem(int sender, const char *msg, const SimTime &current) override;
};

} // namespace zanto

#endif
