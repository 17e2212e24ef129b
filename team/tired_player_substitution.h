#ifndef ZANTO_TEAM_TIRED_PLAYER_SUBSTITUTION_H
#define ZANTO_TEAM_TIRED_PLAYER_SUBSTITUTION_H

#include "team/substitution_planner.h"
#include "zanto/game/sim_time.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zanto {
class CoachWorldModel;
}

/// One substitution the coach decided on: the player, why, and its new type.
struct PlannedSubstitution {
  TiredPlayer player;
  int type = -1;
  /// When it was sent (for a pending one).
  zanto::SimTime sent;
};

/// The team coach's substitutions of exhausted own players during a match:
/// when the server accepts a change, who is due and with which type, and
/// what became of each change sent (the server's answers come in the order
/// of the commands).
class TiredPlayerSubstitution {
public:
  explicit TiredPlayerSubstitution(const SubstitutionSettings &settings) : planner_(settings) {}

  /// The changes to send now, the most exhausted player first: none in play
  /// on, before the first kick-off, at a break or after normal time; never
  /// the goalie, nor a player whose change is still unanswered.
  std::vector<PlannedSubstitution> plan(const zanto::CoachWorldModel &world);

  /// A planned change went out at `time`.
  void sent(PlannedSubstitution change, const zanto::SimTime &time);
  /// The server changed our player `unum` to `type` (any change, those of
  /// the kick-off included: each counts against the type's limit).
  void typeChanged(int unum, int type);
  /// The server refused the oldest unanswered change for `reason`; returns
  /// it, or nothing when no change of ours was waiting.
  std::optional<PlannedSubstitution> refused(const std::string &reason);

  int changesMade() const { return changes_made_; }
  bool subsExhausted() const { return subs_exhausted_; }

  /// Whether the server takes a change of type in this play mode.
  static bool acceptsChangeIn(int play_mode_kind);

private:
  std::vector<PlayerCondition> conditionsOf(const zanto::CoachWorldModel &world);
  bool isPending(int unum) const;
  int chooseType(const zanto::CoachWorldModel &world, int unum,
                 const std::vector<PlannedSubstitution> &planned) const;
  void forgetUnanswered(const zanto::SimTime &now);

  SubstitutionPlanner planner_;
  std::deque<PlannedSubstitution> pending_;
  /// Changes to each type the server accepted so far, by type id.
  std::vector<int> used_in_changes_;
  /// Types the server said are used up, for every player.
  std::set<int> used_up_types_;
  /// Our players ever shown as the goalie.
  std::set<int> goalies_;
  int changes_made_ = 0;
  bool subs_exhausted_ = false;
};

#endif
