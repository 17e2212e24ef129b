// Cost of merging one full global view into the coach world model: the views
// of a whole real game in turn, and made-up views with the opponent type
// analyzer judging ten substituted opponents every cycle.
#include "counting/allocation_counter.h"
#include "support/eighteen_types.h"
#include "support/real_game.h"
#include "support/restarting_game.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/coach_world_model.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

/// Plays on with every opponent but the goalie hidden, and lets the world
/// absorb the views in turn, one per iteration.
template <std::size_t N>
void absorbInPlay(benchmark::State &state, CoachWorldModel &world,
                  const std::array<CoachVisualSensor, N> &sensors) {
  PlayModeState play_on;
  play_on.update("play_on", SimTime(0, 0));
  world.applyPlayMode(play_on, SimTime(0, 0));
  for (int unum = 2; unum <= 11; ++unum) {
    world.recordPlayerType(zanto::RIGHT, unum, -1);
  }
  long cycle = 0;
  for (auto _ : state) {
    world.absorbVisual(sensors[static_cast<std::size_t>(cycle) % N], SimTime(cycle, 0));
    world.catchUp(); // the players' stamina, which the coach follows after answering
    benchmark::DoNotOptimize(world.players().size());
    ++cycle;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_AbsorbFullView(benchmark::State &state) {
  std::array<CoachVisualSensor, 4> sensors;
  for (std::size_t i = 0; i < sensors.size(); ++i) {
    sensors[i].parse(globalView(static_cast<long>(i), PHASES[i]).c_str(), 9.4,
                     SimTime(static_cast<long>(i), 0));
  }

  CoachWorldModel world;
  world.assignOurSide(zanto::LEFT);
  absorbInPlay(state, world, sensors);
}
BENCHMARK(BM_AbsorbFullView);

} // namespace

namespace {

// Motion analysis at its most expensive: every hidden opponent runs to and
// fro, always moving as a player of decay 0.4 does, and all eighteen types
// share that decay, so no type is ever ruled out and every view judges each
// opponent against every type.
std::string toAndFroView(long cycle) {
  const bool out = cycle % 2 == 1;
  std::ostringstream text;
  text << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)";
  for (const char *team : {"\"Ours\"", "\"Theirs\""}) {
    const double sign = team[1] == 'O' ? -1.0 : 1.0;
    for (int unum = 1; unum <= 11; ++unum) {
      text << " ((p " << team << ' ' << unum << (unum == 1 ? " goalie" : "") << ") "
           << sign * (10.0 + 3.0 * unum) + (out ? 0.8 : 0.0) << ' ' << -25.0 + 4.5 * unum << ' '
           << (out ? 0.32 : -0.32) << " 0 0 0)";
    }
  }
  text << ')';
  return text.str();
}

/// The argument switches motion analysis off (0) or on (1).
void BM_AbsorbFullViewWithEighteenTypes(benchmark::State &state) {
  zanto_bench::installEighteenTypes();
  std::array<CoachVisualSensor, 2> sensors;
  for (std::size_t i = 0; i < sensors.size(); ++i) {
    sensors[i].parse(toAndFroView(static_cast<long>(i)).c_str(), 9.4,
                     SimTime(static_cast<long>(i), 0));
  }

  CoachWorldModel world;
  world.assignOurSide(zanto::LEFT);
  world.useMotionAnalysis(state.range(0) != 0);
  absorbInPlay(state, world, sensors);
}
BENCHMARK(BM_AbsorbFullViewWithEighteenTypes)->Arg(0)->Arg(1);

} // namespace

namespace {

/// The real game's views, each read once, with the play modes and type
/// changes the coach learnt between them; the world is fresh at each start.
class RealGameAbsorption {
public:
  explicit RealGameAbsorption(const std::vector<zanto_bench::RealView> &views) : views_(views) {
    sensors_.resize(views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
      sensors_[i].parseAfterTime(views[i].message->c_str() + views[i].after_time, 19.0,
                                 views[i].time);
    }
    restart();
  }

  bool atStart() const { return next_ == 0; }

  void restart() {
    world_.reset(new CoachWorldModel());
    world_->setReporter(zanto::Reporter(reports_));
    world_->assignOurSide(zanto::LEFT);
    next_ = 0;
  }

  /// Absorbs the next view as the coach's reader does after its time; the
  /// number of events the world told.
  std::size_t absorbNext() {
    const zanto_bench::RealView &view = views_[next_];
    for (const zanto_bench::TypeChange &change : view.type_changes) {
      world_->recordPlayerType(change.side, change.unum, change.type);
    }
    if (view.mode_called) {
      world_->applyPlayMode(view.mode, view.time);
    }
    world_->advanceClock(view.cycle, true);
    const std::size_t events = world_->absorbVisual(sensors_[next_], view.time).size();
    world_->catchUp(); // the players' stamina, which the coach follows after answering
    next_ = next_ + 1 == views_.size() ? 0 : next_ + 1;
    return events;
  }

private:
  const std::vector<zanto_bench::RealView> &views_;
  std::vector<CoachVisualSensor> sensors_;
  zanto::NullReportSink reports_;
  std::unique_ptr<CoachWorldModel> world_;
  std::size_t next_ = 0;
};

// The absorb stage of a step, on every view of the real game in turn.
void BM_AbsorbView(benchmark::State &state) {
  const std::vector<zanto_bench::RealView> &views = zanto_bench::realGameViews();
  if (views.empty()) {
    state.SkipWithError("the real game's views could not be read");
    return;
  }
  RealGameAbsorption game(views);
  zanto_bench::runRestartingGame(
      state, game, [](RealGameAbsorption &absorption) { return absorption.absorbNext(); }, "events",
      "view");
}
BENCHMARK(BM_AbsorbView);

} // namespace
