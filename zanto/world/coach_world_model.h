#ifndef ZANTO_WORLD_COACH_WORLD_MODEL_H
#define ZANTO_WORLD_COACH_WORLD_MODEL_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/rules/parameter_inventory.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/game_clock.h"
#include "zanto/world/game_event.h"
#include "zanto/world/play_mode_inference.h"
#include "zanto/world/player_type_analyzer.h"
#include "zanto/world/stamina_tracker.h"
#include "zanto/world/view_filter.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

namespace zanto {

class AudioMemory;

/// The coach's picture of the match: time, sides and names, play mode, the
/// ball and players of the last global view, every player's type and the
/// freeform allowance. It keeps the coach's one clock and one play mode.
class CoachWorldModel {
public:
  /// Records persist across views, so references into the list stay valid
  /// for as long as their player keeps being seen.
  using PlayerList = std::list<SeenPlayer>;
  using PlayerRefs = std::vector<const SeenPlayer *>;
  using TypeArray = std::array<int, 11>;
  using Events = std::vector<GameEvent>;

  CoachWorldModel();
  // The side sequences point into this object.
  CoachWorldModel(const CoachWorldModel &) = delete;
  CoachWorldModel &operator=(const CoachWorldModel &) = delete;

  /// Where the model, its clock and its analyzer report problems.
  void setReporter(const Reporter &reporter);

  void attachAudioMemory(const boost::shared_ptr<AudioMemory> &memory);
  void assignOurSide(Side side);
  void storeTeamName(Side side, const std::string &name);
  /// Type -1 means the player was substituted and its type is not known.
  /// False, with a report, when the side, number or type cannot be taken.
  bool recordPlayerType(Side side, int unum, int type);
  /// The referee's word: it always wins over what the views suggested, but
  /// not over a later word of the referee (a call of an earlier cycle that
  /// arrives after it is ignored).
  void applyPlayMode(const PlayModeState &mode, const SimTime &time);
  /// Moves the clock to a message of `cycle`; it stands still in the play
  /// modes that stop the server's clock, and in a stop only the views showed.
  void advanceClock(long cycle, bool by_see_global);
  /// Whether advanceClock with the same arguments would make a new time.
  bool clockMovesOn(long cycle, bool by_see_global) const;
  /// Merges the view and lets the analyzer judge it; returns what the
  /// analyzer found out in it. A view older than the last one is ignored, and
  /// so is the same view again; a different view of the same time while the
  /// clock should run is a further step of a stop nobody told of, and is
  /// taken at the next stopped count. Before the analyzer judges the view,
  /// the play mode is mended where the view contradicts it.
  Events absorbVisual(const CoachVisualSensor &sensor, const SimTime &current);
  /// Counts a view of a cycle before the last view's, which a datagram held
  /// back on the way brought late; nothing else changes.
  void passOverOlderView(const SimTime &time);
  /// Off: the views are no longer analysed for opponent types, so a
  /// substituted opponent stays of unknown type. On by default.
  void enableTypeAnalysis(bool on) { type_analysis_ = on; }
  /// Lets the analyzer also judge the unknown opponents by how they move.
  void useMotionAnalysis(bool on) { analyzer_.useMotionAnalysis(on); }

  /// The server's parameters arrived: the stamina model follows their rules.
  void useServerStaminaRules();
  /// Writes every stamina estimate of every view to a CSV file from now on;
  /// false (and one report) when the file cannot be written.
  bool openStaminaLog(const std::string &path);
  /// Writes out and closes the CSV file.
  void closeStaminaLog();
  /// Own players' stamina and recovery reports in the audio memory correct
  /// their estimates as of the time they were said.
  void takeHeardStamina();
  /// The server acknowledged our change of player `unum` to `type`: the
  /// player comes on fully rested.
  void refreshChangedPlayer(int unum, int type);
  /// A player's stamina, effort, recovery and capacity left as the coach
  /// estimates them after the last global view.
  const StaminaEstimate &staminaOf(Side side, int unum) const {
    return stamina_.estimate(side, unum);
  }
  const StaminaTracker &stamina() const { return stamina_; }
  /// Does the work the last view left for later: its players' stamina is
  /// followed when first asked for, or here.
  void catchUp() { stamina_.catchUp(); }

  void resetFreeformAllowance();
  /// A freeform message may go now: our side is known (the server took the
  /// coach), the allowance is not spent and the play mode's window is open.
  bool freeformAllowedNow() const;
  void countFreeformSent();

  /// The type id of a player, -1 when unknown or when the arguments are bad.
  int playerTypeOf(Side side, int unum) const;

  /// What of the server's parameters has come; the coach notes each
  /// parameter message here.
  ParameterInventory &parameters() { return parameters_; }
  const ParameterInventory &parameters() const { return parameters_; }
  /// How the play mode was mended from the views since the referee spoke.
  PlayModeInference::Guess playModeGuess() const { return inference_.guess(); }
  /// Views ignored: older than the last one, or the last one again.
  long olderViews() const { return view_filter_.olderViews(); }
  long repeatedViews() const { return view_filter_.repeatedViews(); }

  const boost::shared_ptr<AudioMemory> &audioMemory() const { return audio_memory_; }
  /// The time of the last play mode or global view handed in: the time the
  /// model's contents belong to, which the coach's diagnostics print.
  const SimTime &time() const { return time_; }
  /// The running time of the messages: ahead of time() while a message of a
  /// new cycle came before its view.
  const GameClock &clock() const { return clock_; }
  const SimTime &seeTime() const { return see_time_; }
  Side ourSide() const { return our_side_; }
  const std::string &leftTeamName() const { return left_team_name_; }
  const std::string &rightTeamName() const { return right_team_name_; }
  const std::string &ourTeamName() const;
  const PlayModeState &playMode() const { return play_mode_; }
  const SeenBall &ball() const { return ball_; }
  const PlayerList &players() const { return players_; }
  const PlayerRefs &leftPlayers() const { return left_players_; }
  const PlayerRefs &rightPlayers() const { return right_players_; }
  const PlayerTypeAnalyzer &analyzer() const { return analyzer_; }
  int leftTypeChanges() const { return left_type_changes_; }
  int rightTypeChanges() const { return right_type_changes_; }
  const TypeArray &leftTypes() const { return left_types_; }
  const TypeArray &rightTypes() const { return right_types_; }
  const std::vector<int> &leftTypeCounts() const { return left_type_counts_; }
  const std::vector<int> &rightTypeCounts() const { return right_type_counts_; }
  int playOnStart() const { return play_on_start_; }
  /// The earliest cycle play on may have begun at: playOnStart() unless
  /// the views told of play on after its announcement was lost.
  int playOnEarliestStart() const { return play_on_earliest_start_; }
  int freeformAllowance() const { return freeform_allowance_; }
  int freeformSent() const { return freeform_sent_; }

  /// Multi-line diagnostic dump of the time, the ball and every player.
  std::ostream &print(std::ostream &os) const;

private:
  void reportMissedView(const SimTime &current) const;
  void followStamina(const std::vector<SeenPlayer> &seen, const SimTime &current);
  void takePlayMode(const PlayModeState &mode, const SimTime &time);
  void correctPlayMode(const PlayModeInference::Correction &correction);
  void reportMissingParameters();
  bool playOnWindowOpen() const;
  /// Whether the server's clock stands still: in the play modes that stop
  /// it, and in a stop only the views showed.
  bool clockStandsStill() const;
  bool playOnWindowOpenSince(long start) const;
  AnalyzedView analyzedView() const;
  void mergePlayers(const std::vector<SeenPlayer> &seen);
  void splitBySide();
  void copyOpponentTypes();
  static void recountTypes(const TypeArray &types, std::vector<int> &counts);

  Reporter reporter_;
  boost::shared_ptr<AudioMemory> audio_memory_;
  GameClock clock_;
  SimTime time_;
  SimTime see_time_;
  Side our_side_;
  std::string left_team_name_;
  std::string right_team_name_;
  PlayModeState play_mode_;
  SeenBall ball_;
  PlayerList players_;
  PlayerRefs left_players_;
  PlayerRefs right_players_;
  PlayerTypeAnalyzer analyzer_;
  int left_type_changes_;
  int right_type_changes_;
  TypeArray left_types_;
  TypeArray right_types_;
  std::vector<int> left_type_counts_;
  std::vector<int> right_type_counts_;
  int play_on_start_;
  int play_on_earliest_start_ = 0;
  int freeform_allowance_;
  int freeform_sent_;
  bool type_analysis_ = true;
  StaminaTracker stamina_;
  ParameterInventory parameters_;
  bool parameters_reported_ = false;
  PlayModeInference inference_;
  ViewFilter view_filter_;
};

std::ostream &operator<<(std::ostream &os, const CoachWorldModel &world);

} // namespace zanto

#endif
