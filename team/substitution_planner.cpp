/*
 * Decides who is tired and which types a change may bring. changesAllowedNow caps the changes at a
 * moment, exhaustionOf gives why a player is tired, tiredPlayers keeps the tired players most
 * exhausted first, and allowedTypes lists the types a player may still change to under the type
 * limits.
 */
#include "team/substitution_planner.h"

#include <algorithm>
#include <tuple>

// Same arithmetic as SubstitutionBudget::changesAllowedNow, with both limits read from settings_.
int SubstitutionPlanner::changesAllowedNow(const SubstitutionMoment &moment) const {
  if (moment.half < 1 || moment.half > moment.normal_halves ||
      moment.cycles_left_in_half < settings_.min_cycles_left) {
    return 0;
  }
  const int budget = moment.half < moment.normal_halves
                         ? std::min(settings_.first_half_changes, moment.subs_max)
                         : moment.subs_max;
  return std::max(0, budget - moment.changes_made);
}

Exhaustion SubstitutionPlanner::exhaustionOf(const PlayerCondition &player,
                                             const SubstitutionMoment &moment) const {
  if (player.recovery < settings_.recovery_below) {
    return Exhaustion::RecoveryFallen;
  }
  // needed is a share of what recovery would bring back over the rest of the half: share 0.5, 600
  // cycles left, stamina_inc_max 45 and recovery 1.0 give 13500.
  const double needed = settings_.capacity_share * moment.cycles_left_in_half *
                        player.stamina_inc_max * player.recovery;
  // A negative capacity is never judged short.
  if (player.capacity >= 0.0 && player.capacity < needed) {
    return Exhaustion::CapacityShort;
  }
  return Exhaustion::None;
}

// Most exhausted first: the lowest recovery, since it stays low for the rest
// of the half; then the least capacity left; then the least stamina.
std::vector<TiredPlayer>
SubstitutionPlanner::tiredPlayers(const std::vector<PlayerCondition> &players,
                                  const SubstitutionMoment &moment) const {
  std::vector<TiredPlayer> tired;
  for (const PlayerCondition &player : players) {
    const Exhaustion reason = exhaustionOf(player, moment);
    if (reason != Exhaustion::None) {
      tired.push_back({player, reason});
    }
  }
  // stable_sort keeps the input order among players whose three values tie.
  std::stable_sort(tired.begin(), tired.end(), [](const TiredPlayer &a, const TiredPlayer &b) {
    return std::tie(a.condition.recovery, a.condition.capacity, a.condition.stamina) <
           std::tie(b.condition.recovery, b.condition.capacity, b.condition.stamina);
  });
  return tired;
}

const char *exhaustionName(Exhaustion reason) {
  switch (reason) {
  case Exhaustion::RecoveryFallen:
    return "recovery fallen";
  case Exhaustion::CapacityShort:
    return "capacity short";
  case Exhaustion::None:
    break;
  }
  return "rested";
}

std::vector<int> allowedTypes(const TypeLimits &limits, int current_type) {
  std::vector<int> allowed;
  // Only types present in both count vectors are considered.
  const int types =
      static_cast<int>(std::min(limits.on_field.size(), limits.used_in_changes.size()));
  for (int type = 0; type < types; ++type) {
    const bool use_exempt = type == 0 && limits.allow_mult_default_type;
    // The player's current type does not count against itself: with pt_max 3 and three of type 2
    // on the field including this player, on_field is 2 and type 2 stays open if uses allow; type
    // 0 under allow_mult_default_type skips only the use limit.
    const int on_field = limits.on_field[type] - (type == current_type ? 1 : 0);
    if ((use_exempt || limits.used_in_changes[type] < limits.pt_max) && on_field < limits.pt_max) {
      allowed.push_back(type);
    }
  }
  return allowed;
}
