// Cost of the stamina model as the world model runs it, per global view of
// 22 players who all dash: the types given from the world's type arrays
// (ten opponents unnamed, on their candidates), every player followed, and
// the estimates written to the CSV log when it is open.
#include "support/dashing_views.h"
#include "support/eighteen_types.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/coach_world_model.h"
#include "zanto/world/stamina_tracker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using zanto::CoachVisualSensor;
using zanto::CoachWorldModel;
using zanto::SeenPlayer;
using zanto::SimTime;

std::string seeGlobal(long cycle, const std::vector<SeenPlayer> &players) {
  std::ostringstream text;
  text.precision(6);
  text << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)";
  for (const SeenPlayer &player : players) {
    text << " ((p \"" << (player.side == zanto::LEFT ? "Ours" : "Theirs") << "\" " << player.unum
         << (player.goalie ? " goalie" : "") << ") " << player.pos.x << ' ' << player.pos.y << ' '
         << player.vel.x << ' ' << player.vel.y << ' ' << player.body << " 0)";
  }
  text << ')';
  return text.str();
}

/// The stamina part alone, as the world model calls it for each view.
void BM_StaminaTrackerPerView(benchmark::State &state) {
  zanto_bench::installEighteenTypes();
  const auto views = zanto_bench::dashingViews();
  zanto::StaminaTracker tracker;
  zanto::StaminaTracker::TypeArray ours{};
  zanto::StaminaTracker::TypeArray theirs{};
  for (int unum = 2; unum <= 11; ++unum) {
    ours[unum - 1] = unum;
    theirs[unum - 1] = -1;
  }
  zanto::StaminaTracker::Evidence evidence;
  for (zanto::TypeEvidence &player : evidence) {
    player.clearTypes(18);
  }
  const std::string log = "/tmp/zanto_stamina_bench_" + std::to_string(::getpid()) + ".csv";
  if (state.range(0) != 0) {
    tracker.openLog(log);
  }
  long cycle = 0;
  for (auto _ : state) {
    tracker.followTypes(zanto::LEFT, ours, nullptr);
    tracker.followTypes(zanto::RIGHT, theirs, &evidence);
    tracker.observe(SimTime(cycle, 0), views[cycle % zanto_bench::DASHING_VIEWS]);
    tracker.catchUp();
    ++cycle;
  }
  benchmark::DoNotOptimize(tracker.estimate(zanto::LEFT, 9));
  tracker.closeLog();
  std::remove(log.c_str());
  state.SetItemsProcessed(state.iterations());
}
/// The argument opens the CSV log (1) or not (0).
BENCHMARK(BM_StaminaTrackerPerView)->Arg(0)->Arg(1);

/// A whole view through the world model, the type analysis off: merging the
/// players and the stamina model.
void BM_WorldAbsorbDashingView(benchmark::State &state) {
  zanto_bench::installEighteenTypes();
  const auto views = zanto_bench::dashingViews();
  std::vector<CoachVisualSensor> sensors(zanto_bench::DASHING_VIEWS);
  for (int i = 0; i < zanto_bench::DASHING_VIEWS; ++i) {
    sensors[i].parse(seeGlobal(i, views[i]).c_str(), 9.4, SimTime(i, 0));
  }
  CoachWorldModel world;
  world.assignOurSide(zanto::LEFT);
  world.enableTypeAnalysis(state.range(0) != 0);
  zanto::PlayModeState play_on;
  play_on.update("play_on", SimTime(0, 0));
  world.applyPlayMode(play_on, SimTime(0, 0));
  for (int unum = 2; unum <= 11; ++unum) {
    world.recordPlayerType(zanto::LEFT, unum, unum);
    world.recordPlayerType(zanto::RIGHT, unum, -1);
  }
  long cycle = 0;
  for (auto _ : state) {
    world.absorbVisual(sensors[cycle % zanto_bench::DASHING_VIEWS], SimTime(cycle, 0));
    ++cycle;
  }
  benchmark::DoNotOptimize(world.stamina().estimate(zanto::LEFT, 9));
  state.SetItemsProcessed(state.iterations());
}
/// The argument switches the type analysis off (0) or on (1).
BENCHMARK(BM_WorldAbsorbDashingView)->Arg(0)->Arg(1);

} // namespace
