#ifndef ZANTO_TESTS_WORLD_MATCH_REPLAY_H
#define ZANTO_TESTS_WORLD_MATCH_REPLAY_H

#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/coach_world_model.h"

#include <string>
#include <vector>

namespace zanto {
namespace test {

/// Feeds a recorded match to a world model the way the coach agent does:
/// parameters and types first, then views, referee modes and substitutions,
/// with the time standing still (and counting stopped views) in stopped
/// modes. The recording coach was TeamA's, on the left. The messages
/// replace the process-wide parameter sets, so replays belong in a child
/// process.
class MatchReplay {
public:
  MatchReplay(double version, bool motion_analysis);

  void feed(const std::string &line);

  const CoachWorldModel &world() const { return world_; }
  /// What the analyzer found out, one line per event: "[41, 0] determined
  /// opponent 4 type = 3" or "[41, 0] no player type for opponent 4".
  const std::string &announced() const { return announced_; }

private:
  void seeGlobal(const char *text);
  void hear(const char *text);

  double version_;
  CoachWorldModel world_;
  CoachVisualSensor sensor_;
  std::string announced_;
  PlayModeState mode_;
  SimTime now_;
  bool stopped_ = true;
};

} // namespace test
} // namespace zanto

#endif
