#include "zanto/audio/wait_request_message_parser.h"

#include "zanto/audio/audio_memory.h"

namespace zanto {

// The header is the whole item: it cannot be cut short.
WaitRequestMessageParser::WaitRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory,
                    {"WaitRequestMessageParser", HEADER, ITEM_LENGTH,
                     "WaitRequestMessageParser::parse() Illegal message ", false, nullptr}) {}

bool WaitRequestMessageParser::readItem(int sender, const char *, const SimTime &current) {
  memory().setHeardWaitRequest(sender, current);
  return true;
}

} // namespace zanto
