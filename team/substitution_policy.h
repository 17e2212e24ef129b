#ifndef ZANTO_TEAM_SUBSTITUTION_POLICY_H
#define ZANTO_TEAM_SUBSTITUTION_POLICY_H

#include "team/substitution_budget.h"
#include "team/substitution_ledger.h"
#include "team/substitution_rule.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The team's substitutions during a match: when the server accepts a change
/// and the budget allows one, the rules are asked in their order for the
/// changes they want; what became of every change is kept in one ledger that
/// all rules read.
class SubstitutionPolicy {
public:
  explicit SubstitutionPolicy(const SubstitutionBudget &budget) : budget_(budget) {}

  void addRule(std::unique_ptr<SubstitutionRule> rule) { rules_.push_back(std::move(rule)); }

  /// The changes to send now: none in play on, before the first kick-off, at
  /// a break or after normal time, nor once the server said none are left.
  std::vector<PlannedSubstitution> plan(const zanto::CoachWorldModel &world);

  /// A planned change went out at `time`.
  void sent(const PlannedSubstitution &change, const zanto::SimTime &time) {
    ledger_.sent(change, time);
  }
  /// The server changed our player `unum` to `type` (any change, those of
  /// the kick-off included: each counts against the type's limit).
  void typeChanged(int unum, int type) { ledger_.typeChanged(unum, type); }
  /// The server refused the oldest unanswered change for `reason`; returns
  /// it, or nothing when no change of ours was waiting.
  std::optional<PlannedSubstitution> refused(const std::string &reason) {
    return ledger_.refused(reason);
  }

  const SubstitutionLedger &ledger() const { return ledger_; }

  /// Whether the server takes a change of type in this play mode.
  static bool acceptsChangeIn(int play_mode_kind);

private:
  SubstitutionBudget budget_;
  SubstitutionLedger ledger_;
  std::vector<std::unique_ptr<SubstitutionRule>> rules_;
};

#endif
