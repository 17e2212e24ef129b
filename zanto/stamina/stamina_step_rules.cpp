/*
 * Implements the server's per-step stamina model over a sanitized copy of StaminaRules held by
 * value; each call takes the player's TypeRules and changes a StaminaEstimate in place. A player
 * starts from refreshed, each dash goes through spend, and recover runs once after the step's
 * commands; clamp restores ranges. A capacity of -1 marks rules without capacity.
 */
#include "zanto/stamina/stamina_step_rules.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

// A non-finite value takes the fallback; any other is clamped to low..high.
double clampTo(double value, double low, double high, double fallback) {
  if (!std::isfinite(value)) {
    return fallback;
  }
  return std::min(std::max(value, low), high);
}

} // namespace

// Sanitizing once here means every later method reads only finite, ordered values.
StaminaStepRules::StaminaStepRules(const StaminaRules &rules) : rules_(rules.sanitized()) {}

StaminaEstimate StaminaStepRules::refreshed(const TypeRules &type) const {
  StaminaEstimate estimate;
  estimate.stamina = rules_.stamina_max;
  estimate.effort = type.effort_max;
  estimate.recovery = rules_.recover_init;
  // The -1 matches the hasCapacity test, and recover reads capacity only when the rules have one.
  estimate.capacity = rules_.hasCapacity() ? rules_.stamina_capacity : -1.0;
  return estimate;
}

void StaminaStepRules::refreshCapacity(StaminaEstimate &estimate) const {
  estimate.capacity = rules_.hasCapacity() ? rules_.stamina_capacity : -1.0;
}

double StaminaStepRules::spend(StaminaEstimate &estimate, const TypeRules &type,
                               double power) const {
  // A non-finite power costs nothing and leaves stamina unchanged.
  if (!std::isfinite(power)) {
    return 0.0;
  }
  const bool backwards = power < 0.0;
  const double available = estimate.stamina + type.extra_stamina;
  // Extra stamina lets a dash use more than the stamina left, though stamina stops at zero. Power
  // -50 with stamina 20 and extra 50: need min(100, 70) = 70, stamina 0, result -35.
  const double need = std::min(backwards ? -2.0 * power : power, available);
  estimate.stamina = std::max(0.0, estimate.stamina - need);
  return backwards ? -0.5 * need : need;
}

void StaminaStepRules::recover(StaminaEstimate &estimate, const TypeRules &type) const {
  const double stamina_max = rules_.stamina_max;
  if (estimate.stamina <= rules_.recover_dec_thr * stamina_max &&
      estimate.recovery > rules_.recover_min) {
    estimate.recovery = std::max(rules_.recover_min, estimate.recovery - rules_.recover_dec);
  }
  if (estimate.stamina <= rules_.effort_dec_thr * stamina_max &&
      estimate.effort > type.effort_min) {
    estimate.effort = std::max(type.effort_min, estimate.effort - rules_.effort_dec);
  }
  if (estimate.stamina >= rules_.effort_inc_thr * stamina_max &&
      estimate.effort < type.effort_max) {
    estimate.effort = std::min(type.effort_max, estimate.effort + rules_.effort_inc);
  }
  // The thresholds above read the stamina before this step's regain. With recovery 1,
  // stamina_inc_max 45 and stamina 7990 of 8000: min(45, 10) = 10; the max with zero covers
  // stamina above its maximum.
  double inc = std::min(estimate.recovery * type.stamina_inc_max, stamina_max - estimate.stamina);
  inc = std::max(inc, 0.0);
  if (rules_.hasCapacity()) {
    // A negative capacity counts as none left. Capacity 30 with inc 45: inc becomes 30 and
    // capacity 0.
    inc = std::min(inc, std::max(estimate.capacity, 0.0));
    estimate.capacity = std::max(0.0, estimate.capacity - inc);
  }
  estimate.stamina = std::min(stamina_max, estimate.stamina + inc);
}

void StaminaStepRules::clamp(StaminaEstimate &estimate, const TypeRules &type) const {
  // A value that is not a number falls back to the refreshed one.
  estimate.stamina = clampTo(estimate.stamina, 0.0, rules_.stamina_max, rules_.stamina_max);
  estimate.effort = clampTo(estimate.effort, type.effort_min, type.effort_max, type.effort_max);
  estimate.recovery =
      clampTo(estimate.recovery, rules_.recover_min, rules_.recover_init, rules_.recover_init);
  if (rules_.hasCapacity()) {
    estimate.capacity =
        clampTo(estimate.capacity, 0.0, rules_.stamina_capacity, rules_.stamina_capacity);
  } else {
    estimate.capacity = -1.0;
  }
}

double StaminaStepRules::dirRate(double dir) const {
  // Within a half turn the remainder is the direction itself: most
  // directions come from atan2 and need no division.
  double angle = 0.0;
  // Non-finite directions keep angle 0 and so a rate of 1.
  if (std::fabs(dir) <= 180.0) {
    angle = std::fabs(dir);
  } else if (std::isfinite(dir)) {
    // Example: 270 gives remainder -90, angle 90.
    angle = std::fabs(std::remainder(dir, 360.0));
  }
  if (angle > 90.0) {
    // Angle 135 with side 0.4 and back 0.7: past_side 0.5, rate 0.55; angle 45 below gives 1 - 0.6
    // * 0.5 = 0.7.
    const double past_side = (angle - 90.0) / 90.0;
    return rules_.side_dash_rate + (rules_.back_dash_rate - rules_.side_dash_rate) * past_side;
  }
  return 1.0 + (rules_.side_dash_rate - 1.0) * (angle / 90.0);
}

} // namespace zanto
