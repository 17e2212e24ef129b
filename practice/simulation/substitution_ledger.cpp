/*
 * Keeps per-team counts, slot 0 for the left side and slot 1 otherwise. record adds a use for
 * every accepted change, and a substitution only when flagged.
 */
#include "practice/simulation/substitution_ledger.h"

namespace practice {

void SubstitutionLedger::record(zanto::Side side, int type, bool substitution) {
  Team &team = of(side);
  ++team.uses[type];
  if (substitution) {
    ++team.substitutions;
  }
}

int SubstitutionLedger::uses(zanto::Side side, int type) const {
  const Team &team = of(side);
  // The lookup uses find, so asking about an unused type returns 0 without adding an entry.
  const auto it = team.uses.find(type);
  return it == team.uses.end() ? 0 : it->second;
}

} // namespace practice
