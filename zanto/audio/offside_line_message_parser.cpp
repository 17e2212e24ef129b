/*
 * Parses the offside-line item by handing its single ratio character to SayItemParser::readLine
 * with the LINE description. readLine maps the ratio onto x and stores it through
 * AudioMemory::setHeardOffsideLine.
 */
#include "zanto/audio/offside_line_message_parser.h"

#include "zanto/audio/audio_memory.h"

namespace zanto {

namespace {

// The line is sent as a ratio of the span from 10 to 10 + 42.
const LineItem LINE = {10.0, 42.0, "offside line",
                       "OffsideLineMessageParser:", &AudioMemory::setHeardOffsideLine};

} // namespace

OffsideLineMessageParser::OffsideLineMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"OffsideLineMessageParser", HEADER, ITEM_LENGTH,
                             "OffsideLineMessageParser::parse() Illegal message ", false,
                             "OffsideLineMessageParser: Failed to decode "
                             "Offside Line Info [%s]"}) {}

bool OffsideLineMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  return readLine(sender, msg, current, LINE);
}

} // namespace zanto
