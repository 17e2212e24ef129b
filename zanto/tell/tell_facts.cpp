/*
 * Converts the coach's formation, defensive line and stamina estimates into tell item values.
 * Positions become whole metres of the listener's frame, mirrored for a team on the right and
 * clamped so the encoder's position field always accepts them. Stamina becomes one of
 * STAMINA_STEPS steps with a recovery flag.
 */
#include "zanto/tell/tell_facts.h"

#include <algorithm>
#include <cmath>

namespace zanto {
namespace tell {

namespace {

/// Below this much under recover_init the estimate's recovery has fallen,
/// not just wobbled in the last printed digit.
const double RECOVERY_FALL_MARGIN = 0.001;

} // namespace

int Facts::metres(double coordinate, Side our_side) {
  // For the right side 30.4 becomes -30.4, then rounds to -30.
  const double ours = our_side == RIGHT ? -coordinate : coordinate;
  // Clamping to ±60 keeps every value within the two-digit position field after its offset.
  const double bounded =
      std::max<double>(-POSITION_OFFSET, std::min<double>(POSITION_OFFSET, std::round(ours)));
  return static_cast<int>(bounded);
}

FormationItem Facts::formation(const Formation &formation, Team team, Side our_side) {
  FormationItem item;
  item.team = team;
  // An unknown or partial formation yields empty lines and roles, which the encoder accepts.
  if (!formation.known || formation.lines.empty() || formation.roles.empty()) {
    return item;
  }
  item.lines = formation.lines;
  for (const FormationRole &role : formation.roles) {
    RoleEntry entry;
    entry.unum = role.unum;
    entry.line = role.line;
    entry.place = role.place;
    entry.x = metres(role.home.x, our_side);
    entry.y = metres(role.home.y, our_side);
    item.roles.push_back(entry);
  }
  // Sorting by uniform number makes the text independent of the order of the roles given.
  std::sort(item.roles.begin(), item.roles.end(),
            [](const RoleEntry &a, const RoleEntry &b) { return a.unum < b.unum; });
  return item;
}

std::optional<DefensiveLineItem> Facts::defensiveLine(const Formation &formation, Team team,
                                                      Side our_side) {
  if (!formation.defensive_line_known) {
    return std::nullopt;
  }
  DefensiveLineItem item;
  item.team = team;
  item.x = metres(formation.usual_defensive_line_x, our_side);
  return item;
}

PlayerCondition Facts::condition(const StaminaEstimate &estimate, double stamina_max,
                                 double recover_init) {
  PlayerCondition condition;
  // A non-positive stamina_max marks the player unknown and avoids dividing by it.
  condition.known = stamina_max > 0.0;
  if (!condition.known) {
    return condition;
  }
  // Stamina 5000 of 8000 gives floor(5) = 5; full stamina gives 8, kept at the top step 7 below.
  const int step = static_cast<int>(std::floor(estimate.stamina / stamina_max * STAMINA_STEPS));
  condition.stamina_step = std::max(0, std::min(STAMINA_STEPS - 1, step));
  // Recovery counts as fallen only when it is more than the margin below recover_init, so a value
  // just under it does not set the flag.
  condition.recovery_fallen = estimate.recovery < recover_init - RECOVERY_FALL_MARGIN;
  return condition;
}

} // namespace tell
} // namespace zanto
