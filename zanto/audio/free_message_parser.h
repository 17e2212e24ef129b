#ifndef ZANTO_AUDIO_FREE_MESSAGE_PARSER_H
#define ZANTO_AUDIO_FREE_MESSAGE_PARSER_H

#include "zanto/audio/audio_memory.h"
#include "zanto/audio/say_message_parser.h"
#include "zanto/diagnostics/printable_text.h"

#include <boost/shared_ptr.hpp>

#include <cassert>
#include <cstring>
#include <string>

namespace zanto {

/// Item of N characters of free text, headed by the digit N. Each length is
/// a parser class of its own, so that every digit has its registry slot.
template <int N> class FreeMessageParser : public SayMessageParser {
  static_assert(1 <= N && N <= 9, "the header is a single digit");

public:
  static constexpr char HEADER = static_cast<char>('0' + N);
  static constexpr int ITEM_LENGTH = N + 1;

  explicit FreeMessageParser(const boost::shared_ptr<AudioMemory> &memory) : memory_(memory) {
    assert(memory_);
  }

  char header() const override { return HEADER; }

  int parse(int sender, const double &, const char *msg, const SimTime &current) override {
    if (!msg || msg[0] != HEADER) {
      return 0;
    }
    if (strnlen(msg + 1, N) < static_cast<std::size_t>(N)) {
      reporter().error("free_message_parser", __LINE__)
          << " FreeMessageParser: Illegal message length. message=" << PrintableText(msg + 1)
          << " must be length " << N;
      return -1;
    }
    memory_->setHeardFreeMessage(sender, std::string(msg + 1, N), current);
    return ITEM_LENGTH;
  }

private:
  boost::shared_ptr<AudioMemory> memory_;
};

} // namespace zanto

#endif
