#ifndef ZANTO_WORLD_COACH_WORLD_MODEL_H
#define ZANTO_WORLD_COACH_WORLD_MODEL_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/rules/parameter_inventory.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/formation_tracker.h"
#include "zanto/world/freeform_window.h"
#include "zanto/world/game_clock.h"
#include "zanto/world/game_event.h"
#include "zanto/world/play_mode_inference.h"
#include "zanto/world/player_type_analyzer.h"
#include "zanto/world/stamina_tracker.h"
#include "zanto/world/team_state.h"
#include "zanto/world/type_change_requests.h"
#include "zanto/world/view_analysis.h"
#include "zanto/world/view_filter.h"

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace zanto {

class AudioMemory;

/// The coach's picture of the match: time, sides, play mode, the ball and
/// players of the last global view, one TeamState per side and the freeform
/// window. It keeps the coach's one clock and one play mode, and feeds each
/// view to its analyses in order.
class CoachWorldModel {
public:
  /// Records persist across views, so references into the list stay valid
  /// for as long as their player keeps being seen.
  using PlayerList = std::list<SeenPlayer>;
  using Events = std::vector<GameEvent>;

  CoachWorldModel();
  // The teams' player sequences point into this object.
  CoachWorldModel(const CoachWorldModel &) = delete;
  CoachWorldModel &operator=(const CoachWorldModel &) = delete;

  /// Where the model, its clock and its analyses report problems.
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
  /// Merges the view and lets the analyses judge it; returns what they found
  /// out in it, in their order. A view older than the last one is ignored,
  /// and so is the same view again; a different view of the same time while
  /// the clock should run is a further step of a stop nobody told of, and is
  /// taken at the next stopped count. Before the analyses judge the view,
  /// the play mode is mended where the view contradicts it.
  Events absorbVisual(const CoachVisualSensor &sensor, const SimTime &current);
  /// Counts a view of a cycle before the last view's, which a datagram held
  /// back on the way brought late; nothing else changes.
  void passOverOlderView(const SimTime &time);
  /// Adds an analysis after those already there; from the next view on it
  /// judges every view, and its findings are returned with the others'.
  void addAnalysis(std::shared_ptr<ViewAnalysis> analysis);
  /// Off: the views are no longer analysed for opponent types, so a
  /// substituted opponent stays of unknown type. On by default.
  void enableTypeAnalysis(bool on) { analyzer_.enable(on); }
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
  /// request is answered, and the player comes on fully rested.
  void refreshChangedPlayer(int unum, int type);
  /// Every player's stamina, effort, recovery and capacity left as the coach
  /// estimates them after the last global view.
  const StaminaTracker &stamina() const { return stamina_; }
  /// Does the work the last view left for later: its players' stamina is
  /// followed when first asked for, or here.
  void catchUp() { stamina_.catchUp(); }

  /// On: each team's plan is worked out from the views of play, told as
  /// FormationChanged events and read with formationOf. Off by default.
  void enableFormationAnalysis(bool on) { formation_.enable(on); }
  /// Writes every update of both teams' plans to a CSV file from now on;
  /// false (and one report) when the file cannot be written.
  bool openFormationLog(const std::string &path) { return formation_.openLog(path); }
  void closeFormationLog() { formation_.closeLog(); }
  /// The plan of the team on `side` as the views of play show it: "not yet
  /// known" until enough play was seen, and always with the analysis off.
  const Formation &formationOf(Side side) const { return formation_.formationOf(side); }

  /// The allowance of the server's parameters counts from now on.
  void resetFreeformAllowance() { freeform_.resetAllowance(); }
  /// A freeform message may go now: our side is known (the server took the
  /// coach), the allowance is not spent and the play mode's window is open.
  bool freeformAllowedNow() const;
  void countFreeformSent() { freeform_.countSent(); }
  const FreeformWindow &freeform() const { return freeform_; }

  /// The coach's type changes the server has not answered yet.
  TypeChangeRequests &typeChangeRequests() { return type_change_requests_; }
  const TypeChangeRequests &typeChangeRequests() const { return type_change_requests_; }

  /// The type id of a player, -1 when unknown or when the arguments are bad.
  int playerTypeOf(Side side, int unum) const;

  /// What of the server's parameters has come; the coach notes each
  /// parameter message here.
  ParameterInventory &parameters() { return parameters_; }
  const ParameterInventory &parameters() const { return parameters_; }
  /// How the play mode was mended from the views since the referee spoke.
  const PlayModeInference &playModeInference() const { return inference_; }
  /// The views ignored: older than the last one, or the last one again.
  const ViewFilter &viewFilter() const { return view_filter_; }

  const boost::shared_ptr<AudioMemory> &audioMemory() const { return audio_memory_; }
  /// The time of the last play mode or global view handed in: the time the
  /// model's contents belong to, which the coach's diagnostics print.
  const SimTime &time() const { return time_; }
  /// The running time of the messages: ahead of time() while a message of a
  /// new cycle came before its view.
  const GameClock &clock() const { return clock_; }
  const SimTime &seeTime() const { return see_time_; }
  Side ourSide() const { return our_side_; }
  /// The team on `side`: the left one for LEFT, the right one otherwise.
  const TeamState &team(Side side) const { return side == LEFT ? left_ : right_; }
  /// Our team (the right one until our side is known) and the other one.
  const TeamState &ourTeam() const { return team(our_side_); }
  const TeamState &theirTeam() const { return our_side_ == LEFT ? right_ : left_; }
  const PlayModeState &playMode() const { return play_mode_; }
  const SeenBall &ball() const { return ball_; }
  const PlayerList &players() const { return players_; }
  const PlayerTypeAnalyzer &analyzer() const { return analyzer_; }

  /// Multi-line diagnostic dump of the time, the ball and every player.
  std::ostream &print(std::ostream &os) const;

private:
  TeamState &teamOn(Side side) { return side == LEFT ? left_ : right_; }
  TeamState &theirs() { return our_side_ == LEFT ? right_ : left_; }
  void reportMissedView(const SimTime &current) const;
  void takePlayMode(const PlayModeState &mode, const SimTime &time);
  void correctPlayMode(const PlayModeInference::Correction &correction);
  void reportMissingParameters();
  /// Whether the server's clock stands still: in the play modes that stop
  /// it, and in a stop only the views showed.
  bool clockStandsStill() const;
  Events analyze();
  AnalyzedView analyzedView() const;
  void mergePlayers(const std::vector<SeenPlayer> &seen);
  void splitBySide();
  void copyOpponentTypes();

  Reporter reporter_;
  boost::shared_ptr<AudioMemory> audio_memory_;
  GameClock clock_;
  SimTime time_;
  SimTime see_time_;
  Side our_side_;
  PlayModeState play_mode_;
  SeenBall ball_;
  PlayerList players_;
  TeamState left_;
  TeamState right_;
  FreeformWindow freeform_;
  TypeChangeRequests type_change_requests_;
  PlayerTypeAnalyzer analyzer_;
  StaminaTracker stamina_;
  FormationTracker formation_;
  /// Every analysis in the order they judge a view: the three above, then
  /// those added.
  std::vector<ViewAnalysis *> analyses_;
  std::vector<std::shared_ptr<ViewAnalysis>> added_analyses_;
  ParameterInventory parameters_;
  bool parameters_reported_ = false;
  PlayModeInference inference_;
  ViewFilter view_filter_;
};

std::ostream &operator<<(std::ostream &os, const CoachWorldModel &world);

} // namespace zanto

#endif
