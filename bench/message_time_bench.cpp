// Cost of reading the time a message carries, "(see_global 57 " or
// "(hear 57 ", over every such message of the whole real game, and the C
// library's formatted input doing the same as the yardstick.
#include "support/real_game.h"
#include "zanto/coach/message_reader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Filtered once and kept in a static: pointers into the strings realGameMessages returns, only
// those whose message names are see_global or hear, the two that carry a time.
const std::vector<const char *> &timedMessages() {
  static const std::vector<const char *> messages = [] {
    std::vector<const char *> timed;
    for (const std::string &message : zanto_bench::realGameMessages()) {
      if (message.compare(0, 12, "(see_global ") == 0 || message.compare(0, 6, "(hear ") == 0) {
        timed.push_back(message.c_str());
      }
    }
    return timed;
  }();
  return messages;
}

// Each iteration reads the next message's time in turn, wrapping to the first after the last, so
// that every timed message of the game is visited evenly.
template <typename Read> void readEveryTime(benchmark::State &state, Read read) {
  const std::vector<const char *> &messages = timedMessages();
  if (messages.empty()) {
    state.SkipWithError("the real game's messages could not be read");
    return;
  }
  std::size_t next = 0;
  long cycles = 0;
  for (auto _ : state) {
    long cycle = 0;
    int consumed = 0;
    benchmark::DoNotOptimize(read(messages[next], cycle, consumed));
    // Adding both outputs into a total that is later kept from the optimizer makes the read's
    // results count.
    cycles += cycle + consumed;
    next = next + 1 == messages.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(cycles);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_ReadMessageTime(benchmark::State &state) {
  readEveryTime(state, [](const char *text, long &cycle, int &consumed) {
    return zanto::MessageReader::scanTime(text, cycle, consumed);
  });
}
BENCHMARK(BM_ReadMessageTime);

void BM_ReadMessageTimeWithTheCLibrary(benchmark::State &state) {
  readEveryTime(state, [](const char *text, long &cycle, int &consumed) {
    // The %15s leaves room for the closing zero; for "(hear 57 referee ...)" it gives name "hear"
    // and cycle 57, and %n, not counted in the 2, sets consumed to 9, past the space after the
    // number.
    char name[16];
    return std::sscanf(text, "(%15s %ld %n", name, &cycle, &consumed) == 2;
  });
}
BENCHMARK(BM_ReadMessageTimeWithTheCLibrary);

} // namespace
