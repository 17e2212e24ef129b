#ifndef ZANTO_TEAM_SUBSTITUTION_RULE_H
#define ZANTO_TEAM_SUBSTITUTION_RULE_H

#include "team/substitution_budget.h"
#include "zanto/game/sim_time.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zanto {
class CoachWorldModel;
}

class SubstitutionLedger;

/// One change of a player's type that a rule asks for.
struct PlannedSubstitution {
  int unum = 0;
  int type = -1;
  /// Why the rule asks for it, as the coach tells it between parentheses.
  std::string reason;
  /// When it was sent (for a pending one).
  zanto::SimTime sent;
};

/// One reason to substitute a player during a match (tiredness, a match-up, a
/// formation). A rule only says whom it would change and to which type; when
/// a change may be spent at all, and how many, is the policy's, and what became
/// of the changes sent is in the ledger every rule reads.
class SubstitutionRule {
public:
  virtual ~SubstitutionRule() = default;

  /// Adds the changes this rule asks for at `moment` to `planned`, the most wanted
  /// first, until `planned` holds `limit` changes. `planned` may hold changes
  /// of earlier rules already; the ledger counts neither them nor its own
  /// pending changes as free to plan again.
  virtual void plan(const zanto::CoachWorldModel &world, const SubstitutionMoment &moment,
                    const SubstitutionLedger &ledger, std::vector<PlannedSubstitution> &planned,
                    std::size_t limit) = 0;
};

#endif
