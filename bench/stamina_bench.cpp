// Cost of following one global view of 22 players in the stamina model.
#include "support/dashing_views.h"
#include "zanto/stamina/stamina_model.h"
#include "zanto/visual/seen_player.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using zanto::SeenPlayer;
using zanto::SimTime;
using zanto::StaminaModel;

// Each iteration feeds the next of the DASHING_VIEWS views at a cycle one past the last, so the
// views repeat while the time keeps rising.
void staminaModelObserve(benchmark::State &state) {
  const auto views = zanto_bench::dashingViews();
  StaminaModel model{zanto::StaminaRules(), zanto::TypeRules()};
  long cycle = 0;
  for (auto _ : state) {
    model.observe(SimTime(cycle, 0), views[cycle % zanto_bench::DASHING_VIEWS]);
    ++cycle;
  }
  // One estimate after the loop keeps the model's work from being optimized away.
  benchmark::DoNotOptimize(model.estimate(zanto::LEFT, 9));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(staminaModelObserve);

} // namespace
