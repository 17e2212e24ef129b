/*
 * Parses the 'd' item through SayItemParser::readLine. LINE gives readLine the range, the names
 * used in reports, and a member-function pointer to AudioMemory::setHeardDefenseLine, through
 * which the decoded x is stored.
 */
#include "zanto/audio/defense_line_message_parser.h"

#include "zanto/audio/audio_memory.h"

namespace zanto {

namespace {

// The line is sent as a ratio of the span from 52 to 52 + 42.
const LineItem LINE = {52.0, 42.0, "defense line", "DefenseLineMessageParser::parse()",
                       &AudioMemory::setHeardDefenseLine};

} // namespace

DefenseLineMessageParser::DefenseLineMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"DefenseLineMessageParser", HEADER, ITEM_LENGTH,
                             "DefenseLineMessageParser::parse() Illegal message ", false,
                             "DefenseLineMessageParser: Failed to decode "
                             "Defense Line Info [%s]"}) {}

bool DefenseLineMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  // The whole item, header included, is passed on, and readLine applies the LINE range to it.
  return readLine(sender, msg, current, LINE);
}

} // namespace zanto
