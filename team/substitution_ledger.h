#ifndef ZANTO_TEAM_SUBSTITUTION_LEDGER_H
#define ZANTO_TEAM_SUBSTITUTION_LEDGER_H

#include "team/substitution_rule.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

/// What every substitution rule needs to know of the changes so far: those
/// sent and not answered yet, the changes the server made to each type (those
/// of the kick-off included), the changes it refused and the limits its
/// refusals revealed. The server answers the changes in the order they were
/// sent.
class SubstitutionLedger {
public:
  /// A planned change went out at `time`.
  void sent(PlannedSubstitution change, const zanto::SimTime &time);
  /// The server changed our player `unum` to `type`.
  void typeChanged(int unum, int type);
  /// The server refused the oldest unanswered change for `reason`; returns
  /// it, or nothing when no change of ours was waiting.
  std::optional<PlannedSubstitution> refused(const std::string &reason);
  /// An answer takes a cycle at most: a change unanswered for long was lost
  /// on the way, and its player may be planned again.
  void forgetUnanswered(const zanto::SimTime &now);

  /// Changes the server accepted.
  int changesMade() const { return changes_made_; }
  /// Changes accepted or still unanswered: what the team has spent.
  int changesSpent() const { return changes_made_ + static_cast<int>(pending_.size()); }
  /// The server said the team has no substitution left.
  bool subsExhausted() const { return subs_exhausted_; }
  /// A change of `unum` was sent and not answered yet.
  bool isPending(int unum) const;
  bool wasRefused(int unum, int type) const { return refused_.count({unum, type}) > 0; }

  /// The types the server would still give our player `unum`, counting the
  /// pending and the `planned` changes as made; without the types it said are
  /// used up, and without those it refused for this player.
  std::vector<int> openTypes(const zanto::CoachWorldModel &world, int unum,
                             const std::vector<PlannedSubstitution> &planned) const;

private:
  std::deque<PlannedSubstitution> pending_;
  /// Changes to each type the server accepted so far, by type id.
  std::vector<int> used_in_changes_;
  /// Types the server said are used up, for every player.
  std::set<int> used_up_types_;
  /// (player, type) changes the server refused.
  std::set<std::pair<int, int>> refused_;
  int changes_made_ = 0;
  bool subs_exhausted_ = false;
};

#endif
