// Cost of reading global views: one view of a match in play, and every view
// of a whole real game as the coach meets them, the time already read.
#include "counting/allocation_counter.h"
#include "support/real_game.h"
#include "zanto/visual/coach_visual_sensor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A view of a real match in play: 22 players, velocities in every form.
const char *const REAL_VIEW =
    "(see_global 170 ((g r) 52.5 0) ((g l) -52.5 0) ((b) -1.96499 10.2839 -0.544867 0.000933282) "
    "((p \"TeamA\" 1 goalie) -48.2887 -0.494167 0.0721781 0.0211464 20 0) ((p \"TeamA\" 2) "
    "-33.8002 -15.3236 0.132127 0.061196 27 0) ((p \"TeamA\" 3) -34.2365 -4.79191 0.0419475 "
    "0.00959009 24 0) ((p \"TeamA\" 4) -32.6286 6.78289 0.180071 0.0513482 18 0) ((p \"TeamA\" 5) "
    "-34.9204 17.3252 0.15877 0.0657616 23 0) ((p \"TeamA\" 6) -22.121 -9.68487 0.170542 "
    "-0.0204056 -2 0) ((p \"TeamA\" 7) -23.5725 -3.08519 0.0839098 0.072424 49 0) ((p \"TeamA\" 8) "
    "-20.3196 13.2335 0.0671161 0.0492868 13 0) ((p \"TeamA\" 9) -12.5446 1.21474 0.0880653 "
    "0.126566 -4 0) ((p \"TeamA\" 10) -5.86931 8.86964 0.159148 0.0336922 28 0) ((p \"TeamA\" 11) "
    "-7.11663 5.59675 0.149364 0.216562 56 0) ((p \"TeamB\" 1 goalie) 48.3323 0.542784 -0.00402885 "
    "0.00344713 155 0) ((p \"TeamB\" 2) 25.8377 17.3021 0.280759 0.0995339 17 0) ((p \"TeamB\" 3) "
    "14.8789 5.68831 -0.0218122 0.000312209 4 0) ((p \"TeamB\" 4) 27.291 -4.46051 0.128968 "
    "0.0301391 17 0) ((p \"TeamB\" 5) 29.417 -14.2717 0.144338 0.0414136 58 0) ((p \"TeamB\" 6) "
    "1.73271 10.4243 -0.268058 0.0123468 -180 0) ((p \"TeamB\" 7) 5.36624 5.43877 -0.313953 "
    "0.142255 156 0) ((p \"TeamB\" 8) 14.178 -11.9518 0.158832 0.0684637 24 0) ((p \"TeamB\" 9) "
    "-12.351 -0.828427 0.154947 0.114382 36 0) ((p \"TeamB\" 10) -15.1984 -6.76611 0.0450898 "
    "-0.004657 -7 0) ((p \"TeamB\" 11) -12.8511 -0.244369 0.110479 0.178878 56 0))";

void BM_ParseRealView(benchmark::State &state) {
  zanto::CoachVisualSensor sensor;
  const zanto::SimTime now(170, 0);
  sensor.parse(REAL_VIEW, 9.4, now);
  const std::size_t allocations_before = zanto::test::allocationCount();
  for (auto _ : state) {
    sensor.parse(REAL_VIEW, 9.4, now);
    benchmark::DoNotOptimize(sensor.players().data());
    benchmark::ClobberMemory();
  }
  if (sensor.players().size() != 22) {
    state.SkipWithError("the view did not parse into 22 players");
  }
  state.counters["allocs_per_parse"] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::strlen(REAL_VIEW)));
}
BENCHMARK(BM_ParseRealView);

// The scan stage of a step: each view of the real game in turn, read after
// its name and time as the coach's reader hands it over.
void BM_ScanGlobalView(benchmark::State &state) {
  const std::vector<zanto_bench::RealView> &views = zanto_bench::realGameViews();
  if (views.empty()) {
    state.SkipWithError("the real game's views could not be read");
    return;
  }
  zanto::CoachVisualSensor sensor;
  std::size_t next = 0;
  std::size_t players = 0;
  std::int64_t bytes = 0;
  const std::size_t allocations_before = zanto::test::allocationCount();
  for (auto _ : state) {
    const zanto_bench::RealView &view = views[next];
    sensor.parseAfterTime(view.message->c_str() + view.after_time, 19.0, view.time);
    benchmark::DoNotOptimize(sensor.players().data());
    benchmark::ClobberMemory();
    players += sensor.players().size();
    bytes += static_cast<std::int64_t>(view.message->size() - view.after_time);
    next = next + 1 == views.size() ? 0 : next + 1;
  }
  state.counters["players_per_view"] =
      benchmark::Counter(static_cast<double>(players), benchmark::Counter::kAvgIterations);
  state.counters["allocs_per_view"] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(bytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ScanGlobalView);

// The same over the whole game in each iteration, so that an instruction
// count (valgrind --tool=callgrind, one iteration with
// --benchmark_min_time=0) divided by the views is the exact mean of the game.
void BM_ScanEveryViewOfTheGame(benchmark::State &state) {
  const std::vector<zanto_bench::RealView> &views = zanto_bench::realGameViews();
  if (views.empty()) {
    state.SkipWithError("the real game's views could not be read");
    return;
  }
  zanto::CoachVisualSensor sensor;
  std::size_t players = 0;
  for (auto _ : state) {
    for (const zanto_bench::RealView &view : views) {
      sensor.parseAfterTime(view.message->c_str() + view.after_time, 19.0, view.time);
      benchmark::DoNotOptimize(sensor.players().data());
      players += sensor.players().size();
    }
    benchmark::ClobberMemory();
  }
  state.counters["players_per_view"] =
      benchmark::Counter(static_cast<double>(players) / static_cast<double>(views.size()),
                         benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * views.size()));
}
BENCHMARK(BM_ScanEveryViewOfTheGame)->Unit(benchmark::kMillisecond);

// The yardstick: one pass over the view of BM_ParseRealView converting every
// number in it with the C library and nothing else.
void BM_ConvertEveryNumberOnce(benchmark::State &state) {
  for (auto _ : state) {
    double sum = 0.0;
    const char *p = REAL_VIEW;
    while (*p != '\0') {
      if ((*p >= '0' && *p <= '9') || *p == '-') {
        char *end = nullptr;
        sum += std::strtod(p, &end);
        p = (end == p) ? p + 1 : end;
      } else {
        ++p;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::strlen(REAL_VIEW)));
}
BENCHMARK(BM_ConvertEveryNumberOnce);

} // namespace
