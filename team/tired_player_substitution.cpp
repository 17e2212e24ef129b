/*
 * Plans substitutions for our field players the coach judges exhausted. conditionsOf gathers the
 * stamina estimates of each eligible player. tiredPlayers keeps those whose recovery fell below
 * the threshold or whose capacity cannot cover the rest of the half, most exhausted first. plan
 * then gives each the best open type until the limit is reached. conditionsOf also remembers,
 * across calls, every player ever shown as goalie.
 */
#include "team/tired_player_substitution.h"

#include "team/substitution_ledger.h"
#include "team/type_candidates.h"
#include "zanto/game/uniform_number.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <tuple>

using namespace zanto;

namespace {

bool isPlanned(const std::vector<PlannedSubstitution> &planned, int unum) {
  // A player already in planned is not given a second change.
  return std::any_of(planned.begin(), planned.end(),
                     [unum](const PlannedSubstitution &change) { return change.unum == unum; });
}

// The kick-off ranking among the types still open to the player.
int bestOpenType(const CoachWorldModel &world, const SubstitutionLedger &ledger, int unum,
                 const std::vector<PlannedSubstitution> &planned) {
  // Each open type is added once; takeBest returns -1 when no open type is described, and plan
  // then skips the player.
  TypeCandidates candidates(ServerParam::instance());
  for (const int type : ledger.openTypes(world, unum, planned)) {
    if (const PlayerType *known = PlayerTypeSet::instance().describedType(type)) {
      candidates.add(*known, 1);
    }
  }
  return candidates.takeBest();
}

} // namespace

const char *exhaustionName(Exhaustion reason) {
  switch (reason) {
  case Exhaustion::RecoveryFallen:
    return "recovery fallen";
  case Exhaustion::CapacityShort:
    return "capacity short";
  case Exhaustion::None:
    break;
  }
  // None leaves the switch and returns "rested", and the return after the switch also covers any
  // value outside the enum.
  return "rested";
}

void TiredPlayerSubstitution::plan(const CoachWorldModel &world, const SubstitutionMoment &moment,
                                   const SubstitutionLedger &ledger,
                                   std::vector<PlannedSubstitution> &planned, std::size_t limit) {
  for (const TiredPlayer &tired :
       tiredPlayers(conditionsOf(world, ledger), moment.cycles_left_in_half)) {
    // The limit counts every entry in planned, including those present before this call.
    if (planned.size() >= limit) {
      break;
    }
    const int unum = tired.condition.unum;
    if (isPlanned(planned, unum)) {
      continue;
    }
    const int type = bestOpenType(world, ledger, unum, planned);
    if (type >= 0) {
      planned.push_back(PlannedSubstitution{unum, type, describe(tired), world.time()});
    }
  }
}

Exhaustion TiredPlayerSubstitution::exhaustionOf(const PlayerCondition &player,
                                                 int cycles_left_in_half) const {
  // Recovery is checked first, so a player who is short on both counts reports RecoveryFallen.
  if (player.recovery < settings_.recovery_below) {
    return Exhaustion::RecoveryFallen;
  }
  const double needed =
      settings_.capacity_share * cycles_left_in_half * player.stamina_inc_max * player.recovery;
  if (player.capacity >= 0.0 && player.capacity < needed) {
    return Exhaustion::CapacityShort;
  }
  return Exhaustion::None;
}

// Most exhausted first: the lowest recovery, since it stays low for the rest
// of the half; then the least capacity left; then the least stamina.
std::vector<TiredPlayer>
TiredPlayerSubstitution::tiredPlayers(const std::vector<PlayerCondition> &players,
                                      int cycles_left_in_half) const {
  std::vector<TiredPlayer> tired;
  for (const PlayerCondition &player : players) {
    const Exhaustion reason = exhaustionOf(player, cycles_left_in_half);
    if (reason != Exhaustion::None) {
      tired.push_back({player, reason});
    }
  }
  std::stable_sort(tired.begin(), tired.end(), [](const TiredPlayer &a, const TiredPlayer &b) {
    // The comparison is lexicographic: recovery 0.9 sorts before 0.95 whatever the capacity, and
    // capacity decides only among equal recoveries.
    return std::tie(a.condition.recovery, a.condition.capacity, a.condition.stamina) <
           std::tie(b.condition.recovery, b.condition.capacity, b.condition.stamina);
  });
  return tired;
}

std::string TiredPlayerSubstitution::describe(const TiredPlayer &player) {
  const PlayerCondition &condition = player.condition;
  std::ostringstream text;
  // Recovery is printed with three decimals; stamina and capacity are printed without decimals,
  // because precision 0 stays in effect.
  text << std::fixed << "recovery " << std::setprecision(3) << condition.recovery << ", stamina "
       << std::setprecision(0) << condition.stamina << ", capacity " << condition.capacity << ": "
       << exhaustionName(player.reason);
  return text.str();
}

// Our field players on the field with what the coach believes of them. The
// goalie is whoever a view ever showed as one, number 1 until a view did.
std::vector<PlayerCondition>
TiredPlayerSubstitution::conditionsOf(const CoachWorldModel &world,
                                      const SubstitutionLedger &ledger) {
  const Side ours = world.ourSide();
  std::vector<PlayerCondition> conditions;
  if (ours != LEFT && ours != RIGHT) {
    return conditions;
  }
  const TeamState::PlayerRefs &players = world.team(ours).players();
  for (const SeenPlayer *player : players) {
    // Goalies are collected before the loop below, so a goalie shown in this view is already
    // excluded.
    if (player->goalie) {
      goalies_.insert(player->unum);
    }
  }
  for (const SeenPlayer *player : players) {
    const int unum = player->unum;
    const bool goalie = goalies_.count(unum) != 0 || (goalies_.empty() && unum == 1);
    // The loop skips the goalie, invalid numbers and any player the ledger reports as pending.
    if (goalie || !isUnum(unum) || ledger.isPending(unum)) {
      continue;
    }
    const StaminaEstimate &estimate = world.stamina().estimate(ours, unum);
    // Non-finite values would break the exhaustion tests and the sort's ordering, so those players
    // are left out.
    if (!std::isfinite(estimate.stamina) || !std::isfinite(estimate.recovery) ||
        !std::isfinite(estimate.capacity)) {
      continue;
    }
    PlayerCondition condition;
    condition.unum = unum;
    condition.stamina = estimate.stamina;
    condition.recovery = estimate.recovery;
    condition.capacity = estimate.capacity;
    const PlayerType *type =
        PlayerTypeSet::instance().describedType(world.playerTypeOf(ours, unum));
    // Without a described type, the server's stamina_inc_max is used.
    condition.stamina_inc_max =
        type != nullptr ? type->stamina_inc_max() : ServerParam::instance().stamina_inc_max();
    conditions.push_back(condition);
  }
  return conditions;
}
