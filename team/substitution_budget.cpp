/*
 * Gives zero outside the normal halves or near a half's end; otherwise the ration, capped by
 * subs_max, before the last half, else subs_max, minus changes made, floored at zero.
 */
#include "team/substitution_budget.h"

#include <algorithm>

int SubstitutionBudget::changesAllowedNow(const SubstitutionMoment &moment) const {
  if (moment.half < 1 || moment.half > moment.normal_halves ||
      moment.cycles_left_in_half < min_cycles_left_) {
    return 0;
  }
  const int budget = moment.half < moment.normal_halves
                         ? std::min(first_half_changes_, moment.subs_max)
                         : moment.subs_max;
  return std::max(0, budget - moment.changes_made);
}
