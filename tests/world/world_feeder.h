#ifndef ZANTO_TESTS_WORLD_WORLD_FEEDER_H
#define ZANTO_TESTS_WORLD_WORLD_FEEDER_H

#include "support/recording_sink.h"
#include "world/scenario_builder.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/coach_world_model.h"

#include <functional>
#include <string>
#include <vector>

namespace zanto {
namespace test {

/// The hand-made player types every world test runs with (ids 0 to 6).
/// Type 0 is the server's default: decay 0.4, kickable radius 1.085.
struct TestType {
  int id;
  double decay;
  double kickable_radius;
};
extern const TestType TEST_TYPES[7];

/// Adds the hand-made types to the process-wide type set; safe to call often.
void installTestTypes();

/// Drives a world model the way the coach agent does: referee texts become
/// play modes, scenario states become see_global texts parsed by the sensor.
/// What the model and the sensor report, and the events of the views, are
/// kept for the test.
class WorldFeeder {
public:
  explicit WorldFeeder(Side our_side = LEFT);

  void referee(const std::string &text, const SimTime &time);
  /// Parses the scene as the view of the given time and hands it to the model.
  void see(const SimTime &time);
  /// Moves the scene one cycle on (players by the given decay) and shows it.
  void driftAndSee(const SimTime &time, double player_decay);

  zanto_test::RecordingSink reports;
  std::vector<GameEvent> events;
  CoachWorldModel world;
  CoachVisualSensor sensor;
  PlayModeState mode;
  ScenarioBuilder scene;
};

/// Play on from cycle 1 with every player placed apart; then our opponent 7,
/// substituted, turns in the views of cycles 3 and 4, its speed falling by
/// 0.49 and then by 0.47: only type 2 (decay 0.48) fits both, and the
/// analysis names it in the view of cycle 4. `before_view` may change the
/// scene before each of those two views. Returns the events of the two.
std::vector<GameEvent>
turnSubstituteSevenTwice(WorldFeeder &feeder,
                         const std::function<void(long cycle)> &before_view = nullptr);

} // namespace test
} // namespace zanto

#endif
