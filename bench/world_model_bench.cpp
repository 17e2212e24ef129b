// Cost of merging one full global view into the coach world model, with the
// opponent type analyzer judging ten substituted opponents every cycle.
#include "zanto/coach/global_visual_sensor.h"
#include "zanto/coach/global_world_model.h"

#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>

namespace {

using zanto::CoachVisualSensor;
using zanto::CoachWorldModel;
using zanto::PlayModeState;
using zanto::SimTime;

// Four views that repeat: every field player dashes, turns, dashes back and
// turns back, always decaying like the default type, so the analyzer runs
// its decay test on each of them without ruling anything out.
struct Phase {
  double shift;
  double speed;
  double body;
};
const std::array<Phase, 4> PHASES = {
    {{0.0, 1.0, 0.0}, {1.0, 0.4, 30.0}, {1.4, 1.0, 30.0}, {2.4, 0.4, 0.0}}};

std::string globalView(long cycle, const Phase &phase) {
  std::ostringstream text;
  text << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)";
  for (const char *team : {"\"Ours\"", "\"Theirs\""}) {
    const double sign = team[1] == 'O' ? -1.0 : 1.0;
    for (int unum = 1; unum <= 11; ++unum) {
      text << " ((p " << team << ' ' << unum << (unum == 1 ? " goalie" : "") << ") "
           << sign * (10.0 + 3.0 * unum) + phase.shift << ' ' << -25.0 + 4.5 * unum << ' '
           << phase.speed << " 0 " << phase.body << " 0)";
    }
  }
  text << ')';
  return text.str();
}

void BM_AbsorbFullView(benchmark::State &state) {
  std::array<CoachVisualSensor, 4> sensors;
  for (std::size_t i = 0; i < sensors.size(); ++i) {
    sensors[i].parse(globalView(static_cast<long>(i), PHASES[i]).c_str(), 9.4,
                     SimTime(static_cast<long>(i), 0));
  }

  CoachWorldModel world;
  world.assignOurSide(zanto::LEFT);
  PlayModeState play_on;
  play_on.update("play_on", SimTime(0, 0));
  world.applyPlayMode(play_on, SimTime(0, 0));
  for (int unum = 2; unum <= 11; ++unum) {
    world.recordPlayerType(zanto::RIGHT, unum, -1);
  }

  long cycle = 0;
  for (auto _ : state) {
    world.absorbVisual(sensors[cycle % 4], SimTime(cycle, 0));
    benchmark::DoNotOptimize(world.players().size());
    ++cycle;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AbsorbFullView);

} // namespace
