/*
 * Decides which type changes the team sends at one coach decision. After handing the current time
 * to the ledger, it returns nothing when the ledger's changes are exhausted, when the play mode
 * takes no change, or when the cycle is zero or past normal time. Otherwise it builds a
 * SubstitutionMoment, asks the budget how many changes may go now, and lets the rules fill one
 * shared list in their order.
 */
#include "team/substitution_policy.h"

#include "zanto/rules/player_param.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"
#include "zanto/world/match_periods.h"

#include <algorithm>
#include <climits>

using namespace zanto;

namespace {

// Clamps a long into int range, so a cycle count beyond INT_MAX becomes INT_MAX instead of
// wrapping to a negative number.
int withinInt(long value) {
  return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, value)));
}

} // namespace

bool SubstitutionPolicy::acceptsChangeIn(int play_mode_kind) {
  switch (play_mode_kind) {
  case PlayOn:
  case BeforeKickOff:
  case TimeOver:
  case HalfTime:
  case TimeExtended:
  case PenaltySetup:
  case PenaltyReady:
  case PenaltyTaken:
  case PenaltyMiss:
  case PenaltyScore:
  case PenaltyOnfield:
  case PenaltyFoul:
  case NoMode:
    return false;
  default:
    return true;
  }
}

std::vector<PlannedSubstitution> SubstitutionPolicy::plan(const CoachWorldModel &world) {
  std::vector<PlannedSubstitution> planned;
  const SimTime &now = world.time();
  ledger_.forgetUnanswered(now);
  if (ledger_.subsExhausted() || !acceptsChangeIn(world.playMode().kind())) {
    return planned;
  }
  // A break's changes are undone by the kick-off's refresh; after normal time
  // the server takes none.
  const MatchPeriods periods = MatchPeriods::fromServerParam(ServerParam::instance());
  if (now.cycle <= 0 || now.cycle >= periods.normalTimeEnd()) {
    return planned;
  }
  SubstitutionMoment moment;
  moment.half = periods.halfOf(now.cycle);
  moment.normal_halves = periods.normalHalves();
  moment.cycles_left_in_half = withinInt(periods.cyclesLeftInHalf(now.cycle));
  moment.changes_made = ledger_.changesSpent();
  moment.subs_max = PlayerParam::instance().subs_max();
  const int allowed = budget_.changesAllowedNow(moment);
  for (const std::unique_ptr<SubstitutionRule> &rule : rules_) {
    // Once earlier rules have filled the allowance, the later rules are not asked. Each rule that
    // is asked also gets the allowance as its own limit.
    if (static_cast<int>(planned.size()) >= allowed) {
      break;
    }
    rule->plan(world, moment, ledger_, planned, static_cast<std::size_t>(allowed));
  }
  return planned;
}
