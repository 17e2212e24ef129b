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
/// parameters and types first (each noted as come), then views, referee
/// modes and substitutions, on the model's own clock. The recording coach
/// was TeamA's, on the left, and registered before the first message, so it
/// expects the parameter messages. The messages replace the process-wide
/// parameter sets, so replays belong in a child process.
class MatchReplay {
public:
  MatchReplay(double version, bool motion_analysis);

  void feed(const std::string &line);
  /// Works out both teams' formations from now on, and writes their
  /// updates to the CSV file at `log_path`.
  void analyzeFormations(const std::string &log_path) {
    world_.enableFormationAnalysis(true);
    world_.openFormationLog(log_path);
  }
  /// Where the world model reports from now on.
  void setReporter(const Reporter &reporter) { world_.setReporter(reporter); }

  const CoachWorldModel &world() const { return world_; }
  /// What the analyzer found out, one line per event: "[41, 0] determined
  /// opponent 4 type = 3", "[41, 0] no player type for opponent 4" or "[41,
  /// 0] opponent 4 moves unlike type 3".
  const std::string &announced() const { return announced_; }

private:
  void seeGlobal(const char *text);
  void hear(const char *text);

  double version_;
  CoachWorldModel world_;
  CoachVisualSensor sensor_;
  std::string announced_;
};

} // namespace test
} // namespace zanto

#endif
