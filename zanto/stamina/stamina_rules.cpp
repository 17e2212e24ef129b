/*
 * Builds the stamina rules shared by all players and the rules of one player type, from the server
 * parameters or from a player type. The builders copy values unchecked. sanitized() keeps each
 * value that is a finite number within its range and otherwise puts back the value of a
 * default-built struct or a fixed fallback. Some ranges depend on values already sanitized, so the
 * order of the assignments matters.
 */
#include "zanto/stamina/stamina_rules.h"

#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <cmath>

namespace zanto {

StaminaRules StaminaRules::fromServerParam(const ServerParam &sp) {
  StaminaRules rules;
  rules.stamina_max = sp.stamina_max();
  rules.stamina_capacity = sp.stamina_capacity();
  rules.recover_init = sp.recover_init();
  rules.recover_dec_thr = sp.recover_dec_thr();
  rules.recover_dec = sp.recover_dec();
  rules.recover_min = sp.recover_min();
  rules.effort_dec_thr = sp.effort_dec_thr();
  rules.effort_dec = sp.effort_dec();
  rules.effort_inc_thr = sp.effort_inc_thr();
  rules.effort_inc = sp.effort_inc();
  rules.max_dash_power = sp.max_dash_power();
  rules.min_dash_power = sp.min_dash_power();
  rules.side_dash_rate = sp.side_dash_rate();
  rules.back_dash_rate = sp.back_dash_rate();
  rules.slowness_on_top_left = sp.slowness_on_top_for_left_team();
  rules.slowness_on_top_right = sp.slowness_on_top_for_right_team();
  rules.player_rand = sp.player_rand();
  return rules;
}

namespace {

/// The value when it is a finite number within [low, high], else the fallback.
double within(double value, double low, double high, double fallback) {
  // Bounds are inclusive, and NaN or infinity always takes the fallback.
  return std::isfinite(value) && value >= low && value <= high ? value : fallback;
}

const double HUGE_VALUE = 1e9;

} // namespace

StaminaRules StaminaRules::sanitized() const {
  const StaminaRules defaults;
  StaminaRules rules;
  rules.stamina_max = within(stamina_max, 1.0, HUGE_VALUE, defaults.stamina_max);
  // There is no lower bound, so a capacity of -1 (no capacity kept) passes unchanged. An infinite
  // capacity takes the default, and a large one is cut to 1e9.
  rules.stamina_capacity = std::isfinite(stamina_capacity) ? std::min(stamina_capacity, HUGE_VALUE)
                                                           : defaults.stamina_capacity;
  rules.recover_init = within(recover_init, 0.0, 10.0, defaults.recover_init);
  // The upper bound is the already sanitized recover_init, so recover_init must be set first. The
  // fallback is capped by it as well: with recover_init 0.5 and recover_min 0.8, the result is
  // min(default recover_min, 0.5).
  rules.recover_min = within(recover_min, 0.0, rules.recover_init,
                             std::min(defaults.recover_min, rules.recover_init));
  rules.recover_dec_thr = within(recover_dec_thr, 0.0, 1.0, defaults.recover_dec_thr);
  rules.recover_dec = within(recover_dec, 0.0, 10.0, defaults.recover_dec);
  rules.effort_dec_thr = within(effort_dec_thr, 0.0, 1.0, defaults.effort_dec_thr);
  rules.effort_dec = within(effort_dec, 0.0, 10.0, defaults.effort_dec);
  rules.effort_inc_thr = within(effort_inc_thr, 0.0, 1.0, defaults.effort_inc_thr);
  rules.effort_inc = within(effort_inc, 0.0, 10.0, defaults.effort_inc);
  rules.max_dash_power = within(max_dash_power, 1e-6, HUGE_VALUE, defaults.max_dash_power);
  // This depends on the sanitized max_dash_power. The fallback is 0, not the default: with max
  // 100, a min of -150 becomes 0.
  rules.min_dash_power = within(min_dash_power, -rules.max_dash_power, 0.0, 0.0);
  rules.side_dash_rate = within(side_dash_rate, 0.0, 1.0, defaults.side_dash_rate);
  rules.back_dash_rate = within(back_dash_rate, 0.0, 1.0, defaults.back_dash_rate);
  // A fallback of 1.0 leaves the push unscaled where the dash reader multiplies by the slowness.
  rules.slowness_on_top_left = within(slowness_on_top_left, 1e-3, 1e3, 1.0);
  rules.slowness_on_top_right = within(slowness_on_top_right, 1e-3, 1e3, 1.0);
  rules.player_rand = within(player_rand, 0.0, 1.0, defaults.player_rand);
  return rules;
}

TypeRules TypeRules::fromServerParam(const ServerParam &sp) {
  TypeRules rules;
  rules.dash_power_rate = sp.dash_power_rate();
  rules.stamina_inc_max = sp.stamina_inc_max();
  rules.extra_stamina = sp.extra_stamina();
  // The default type's highest effort is the server's effort_init.
  rules.effort_max = sp.effort_init();
  rules.effort_min = sp.effort_min();
  rules.player_decay = sp.player_decay();
  rules.player_speed_max = sp.player_speed_max();
  return rules;
}

TypeRules TypeRules::sanitized() const {
  const TypeRules defaults;
  TypeRules rules;
  // The dash reader divides the push by this rate, so the lower bound keeps it above zero.
  rules.dash_power_rate = within(dash_power_rate, 1e-9, 1.0, defaults.dash_power_rate);
  rules.stamina_inc_max = within(stamina_inc_max, 0.0, HUGE_VALUE, defaults.stamina_inc_max);
  rules.extra_stamina = within(extra_stamina, 0.0, HUGE_VALUE, defaults.extra_stamina);
  rules.effort_max = within(effort_max, 1e-3, 10.0, defaults.effort_max);
  // This follows the same pattern as recover_min: bounded by, and falling back no higher than, the
  // sanitized effort_max.
  rules.effort_min =
      within(effort_min, 1e-3, rules.effort_max, std::min(defaults.effort_min, rules.effort_max));
  // The dash reader divides the shown velocity by the decay, so zero is excluded.
  rules.player_decay = within(player_decay, 1e-3, 1.0, defaults.player_decay);
  rules.player_speed_max = within(player_speed_max, 1e-3, HUGE_VALUE, defaults.player_speed_max);
  return rules;
}

TypeRules TypeRules::fromPlayerType(const PlayerType &type) {
  TypeRules rules;
  rules.dash_power_rate = type.dash_power_rate();
  rules.stamina_inc_max = type.stamina_inc_max();
  rules.extra_stamina = type.extra_stamina();
  rules.effort_max = type.effort_max();
  rules.effort_min = type.effort_min();
  rules.player_decay = type.player_decay();
  rules.player_speed_max = type.player_speed_max();
  return rules;
}

} // namespace zanto
