#include "zanto/audio/wait_request_message_parser.h"

#include "zanto/audio/audio_memory.h"

#include <cassert>

namespace zanto {

WaitRequestMessageParser::WaitRequestMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int WaitRequestMessageParser::parse(int sender, const double &, const char *msg,
                                    const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  memory_->setHeardWaitRequest(sender, current);
  return ITEM_LENGTH;
}

} // namespace zanto
