#ifndef ZANTO_WORLD_STAMINA_TRACKER_H
#define ZANTO_WORLD_STAMINA_TRACKER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/game/uniform_number.h"
#include "zanto/stamina/stamina_model.h"
#include "zanto/visual/seen_player.h"
#include "zanto/world/match_periods.h"
#include "zanto/world/stamina_log.h"
#include "zanto/world/type_evidence.h"
#include "zanto/world/view_analysis.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zanto {

class AudioMemory;
class PlayerTypeAnalyzer;
class ServerParam;

/// Keeps the stamina model in step with the coach's picture of the match:
/// every global view (stopped steps included) is followed, the halves'
/// kick-offs and the substitutions refresh, the types the world model knows
/// (or the candidates of an unnamed opponent) drive each player's estimate,
/// and own players' heard reports correct it. Writes the estimates to the
/// debug log and, when asked, to a CSV file.
///
/// A view is followed lazily: observe keeps it, and the tracker follows it
/// when asked anything next, or at catchUp. A coach in a synchronous match
/// thus answers the server first and follows the players after, unless its
/// decision asks for an estimate. While the debug log takes world records
/// the view is followed at once, so that its records keep their place.
///
/// As an analysis of the world model it follows every step, the types
/// recorded and the play modes; it finds nothing to tell.
class StaminaTracker : public ViewAnalysis {
public:
  using TypeArray = std::array<int, PLAYERS_PER_TEAM>;
  using Evidence = std::array<TypeEvidence, PLAYERS_PER_TEAM>;

  /// Follows the rules of the process's server parameters as they are now.
  StaminaTracker();
  StaminaTracker(const StaminaTracker &) = delete;
  StaminaTracker &operator=(const StaminaTracker &) = delete;
  /// Follows a view still kept, so that the log has its rows.
  ~StaminaTracker() override;

  /// The types of an unnamed opponent are the candidates `analyzer` has not
  /// ruled out while it judges the views; null: all of them.
  void followAnalysis(const PlayerTypeAnalyzer *analyzer) { analyzer_ = analyzer; }
  /// Follows the step with the types of both teams.
  void stepSeen(const SeenStep &step) override;
  void typeRecorded(Side side, int unum, int type, Side our_side) override;
  void analyze(const AnalyzedView &view, Findings &findings) override;

  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

  /// Starts over on the rules of `sp` (the server's parameters arrived); the
  /// types are given to the new model again at the next view.
  void useRules(const ServerParam &sp);

  /// Writes the estimates of every view to the CSV file at `path` from now
  /// on. A file that cannot be written is reported in one line; the game
  /// goes on without it.
  bool openLog(const std::string &path);
  bool logOpen() const { return log_.isOpen(); }
  void closeLog();

  /// Gives the model the types of one side: the id the world model knows,
  /// or for -1 the types `evidence` has not ruled out (all of them when
  /// there is no evidence). Only changes reach the model.
  void followTypes(Side side, const TypeArray &types, const Evidence *evidence);

  /// Follows the players of a global view taken at `time`, now or lazily.
  void observe(const SimTime &time, const std::vector<SeenPlayer> &players);
  /// Follows the view observe kept, if any.
  void catchUp() const;

  /// A new play mode at `cycle`: the kick-off of a normal half refreshes
  /// everyone, that of an extra half only the capacities.
  void playModeChanged(PlayModeKind before, PlayModeKind after, long cycle) override;

  /// The server changed a player to `type` (-1: an opponent, type not
  /// told): it comes on fully rested.
  void substituted(Side side, int unum, int type);

  /// Own players' stamina and recovery reports in `memory` not taken yet.
  void hear(const AudioMemory &memory, Side our_side);

  const StaminaEstimate &estimate(Side side, int unum) const;
  /// The type id the estimate of the player follows; -1 for candidates.
  int typeOf(Side side, int unum) const;
  const StaminaModel &model() const;

private:
  /// What the model was last told of a player's type.
  struct AppliedType {
    int id = 0;
    std::vector<int> ruled_out; ///< of the candidates, while id is -1
  };

  void applyType(Side side, int unum, int type, const TypeEvidence *evidence);
  void applyCandidates(Side side, int unum, const TypeEvidence *evidence);
  void follow(const SimTime &time, const std::vector<SeenPlayer> &players,
              bool debug_records) const;
  void record(const SimTime &time, const std::vector<SeenPlayer> &players,
              bool debug_records) const;
  /// Hands the reports of `said` not taken yet to `take`.
  template <typename Report, typename Take>
  static void takeReports(const std::vector<Report> &reports, const SimTime &said,
                          SimTime &taken_time, std::size_t &taken, Take take);
  static int sideIndex(Side side) { return side == LEFT ? 0 : 1; }

  Reporter reporter_;
  const PlayerTypeAnalyzer *analyzer_ = nullptr;
  std::unique_ptr<StaminaModel> model_;
  MatchPeriods periods_;
  std::array<std::array<AppliedType, 11>, 2> applied_;
  /// Reused for every change of an opponent's candidates, so that following
  /// the analysis costs no allocation per view.
  std::vector<const PlayerType *> candidates_;
  // What following a view changes; the followed view is part of the
  // tracker's answers, whenever it is followed.
  mutable StaminaLog log_;
  mutable long view_cycle_ = -1;
  mutable long views_in_cycle_ = 0;
  /// The view observe kept and nothing has followed yet.
  mutable bool view_kept_ = false;
  mutable SimTime kept_time_;
  mutable std::vector<SeenPlayer> kept_players_;
  long last_half_start_ = -1;
  /// The reports of the memory's latest times already taken.
  SimTime stamina_taken_time_{-1, 0};
  std::size_t stamina_taken_ = 0;
  SimTime recovery_taken_time_{-1, 0};
  std::size_t recovery_taken_ = 0;
};

} // namespace zanto

#endif
