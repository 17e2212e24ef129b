/*
 * Applies the stamina model to one PlayerState at a time: spendOnDash while a step's dashes are
 * carried out, endStep once per player after them, and refresh or refreshCapacity to reset the
 * values.
 */
#include "practice/simulation/stamina_rules.h"

#include <algorithm>

namespace practice {

double StaminaRules::spendOnDash(PlayerState &player, const HeteroType &type, double power) const {
  const double available = player.stamina + type.extra_stamina;
  // Not std::clamp: both bounds come from the command line, and a minimum above
  // the maximum must still give a power (the maximum) rather than no defined one.
  double used = std::min(std::max(power, physics_.min_dash_power), physics_.max_dash_power);
  // A backward dash may use at most half the available stamina because it costs double. Example:
  // stamina 30, no extra stamina and power -40 give -15, which costs all 30.
  used = used >= 0.0 ? std::min(used, available) : std::max(used, -0.5 * available);
  const double cost = used >= 0.0 ? used : -2.0 * used;
  // Extra stamina lets a dash cost more than the stamina held, so stamina stops at 0.
  player.stamina = std::max(0.0, player.stamina - cost);
  return used;
}

void StaminaRules::endStep(PlayerState &player, const HeteroType &type) const {
  const double stamina_max = physics_.stamina_max;
  if (player.stamina <= physics_.recover_dec_thr * stamina_max) {
    player.recovery = std::max(physics_.recover_min, player.recovery - physics_.recover_dec);
  }
  if (player.stamina <= physics_.effort_dec_thr * stamina_max) {
    player.effort = std::max(type.effort_min, player.effort - physics_.effort_dec);
  }
  if (player.stamina >= physics_.effort_inc_thr * stamina_max) {
    player.effort = std::min(type.effort_max, player.effort + physics_.effort_inc);
  }
  // This is floored at 0, so a stamina above stamina_max never shrinks.
  double inc =
      std::max(0.0, std::min(player.recovery * type.stamina_inc_max, stamina_max - player.stamina));
  if (physics_.stamina_capacity >= 0.0) {
    // Example: recovery 0.8 and stamina_inc_max 45 would give 36, but with only 10 capacity left,
    // 10 comes back and capacity reaches 0.
    inc = std::min(inc, std::max(0.0, player.capacity));
    player.capacity -= inc;
  }
  player.stamina += inc;
}

void StaminaRules::refresh(PlayerState &player, const HeteroType &type) const {
  player.stamina = physics_.stamina_max;
  player.recovery = physics_.recover_init;
  player.effort = type.effort_max;
  player.capacity = physics_.stamina_capacity;
}

} // namespace practice
