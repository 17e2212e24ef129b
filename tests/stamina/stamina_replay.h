#ifndef ZANTO_TESTS_STAMINA_STAMINA_REPLAY_H
#define ZANTO_TESTS_STAMINA_STAMINA_REPLAY_H

#include "stamina/game_log_truth.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"
#include "zanto/stamina/stamina_model.h"
#include "zanto/visual/coach_visual_sensor.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zanto {
namespace test {

/// A player's type as the evaluation is told it.
struct KnownType {
  Side side;
  int unum;
  int type;
};

/// What the replay is told beyond the coach's messages: the opponents'
/// types from the first kick-off, and the types of the opponents it sees
/// substituted (by '(change_player_type U)') during the game.
struct ReplayPlan {
  std::vector<KnownType> kick_off_types;
  std::vector<KnownType> substitutions;
};

/// How many of the compared player-cycles were within the tolerance.
struct Share {
  long hits = 0;
  long total = 0;
  void count(bool hit) {
    hits += hit ? 1 : 0;
    ++total;
  }
  double ratio() const { return total > 0 ? static_cast<double>(hits) / total : 0.0; }
};

/// The estimates after the last view of each cycle against the game log:
/// stamina within 10% of stamina_max, recovery within 0.05, capacity within
/// 5% of stamina_capacity, over the field players (goalies left out).
struct ReplayFigures {
  Share stamina;
  Share recovery;
  Share capacity;
  Share effort; ///< within 0.05, for the report only
  std::array<Share, 2> stamina_by_half;
  /// Player-cycles whose estimate rests on a guessed step, and their stamina hits.
  Share stamina_after_guess;

  /// A few lines for people: every share as a percentage.
  std::string table() const;
};

/// Feeds a recorded coach's messages (the coach of the left team) to a
/// stamina model the way the coach agent would, and keeps each cycle's
/// estimates after its last view. Owns its own parameter set, so it leaves
/// the process-wide one alone.
class StaminaReplay {
public:
  explicit StaminaReplay(const ReplayPlan &plan);

  void feed(const std::string &line);

  /// Compares the kept estimates with the truth of every cycle both have.
  ReplayFigures compare(const GameLogTruth &truth) const;

  const StaminaModel *model() const { return model_.get(); }
  int views() const { return views_; }

private:
  using Snapshot = std::array<std::array<StaminaEstimate, 11>, 2>;

  void seeGlobal(const char *text);
  void referee(const char *text);
  void changeType(const char *text);
  void startHalf();
  const PlayerType *typeOf(int id) const;

  ReplayPlan plan_;
  ServerParam server_param_;
  std::map<int, PlayerType> types_;
  std::unique_ptr<StaminaModel> model_;
  CoachVisualSensor sensor_;
  PlayModeState mode_;
  SimTime now_;
  bool kicked_off_ = false;
  int views_ = 0;
  std::vector<Snapshot> snapshots_;
  std::vector<bool> snapped_;
};

} // namespace test
} // namespace zanto

#endif
