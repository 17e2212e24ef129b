#ifndef ZANTO_BENCH_SUPPORT_RESTARTING_GAME_H
#define ZANTO_BENCH_SUPPORT_RESTARTING_GAME_H

#include "counting/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace zanto_bench {

/// Times `advance(game)`, one step of a recorded game per iteration, starting
/// the game over whenever it is at its start or end (`game.atStart()`); the
/// restarts are neither timed nor counted among the allocations. Sets the
/// counters `<done>_per_<step>` (the sum of what advance returned) and
/// `allocs_per_<step>`.
template <typename Game, typename Advance>
void runRestartingGame(benchmark::State &state, Game &game, Advance advance, const char *done,
                       const char *step) {
  std::size_t total = 0;
  const std::size_t allocations_before = zanto::test::allocationCount();
  std::size_t restart_allocations = 0;
  for (auto _ : state) {
    if (game.atStart()) {
      state.PauseTiming();
      const std::size_t before_restart = zanto::test::allocationCount();
      game.restart();
      restart_allocations += zanto::test::allocationCount() - before_restart;
      state.ResumeTiming();
    }
    total += advance(game);
  }
  state.counters[std::string(done) + "_per_" + step] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
  state.counters[std::string("allocs_per_") + step] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before -
                                             restart_allocations),
                         benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

} // namespace zanto_bench

#endif
