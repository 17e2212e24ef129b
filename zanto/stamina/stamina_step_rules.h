#ifndef ZANTO_STAMINA_STAMINA_STEP_RULES_H
#define ZANTO_STAMINA_STAMINA_STEP_RULES_H

#include "zanto/stamina/stamina_estimate.h"
#include "zanto/stamina/stamina_rules.h"

namespace zanto {

/// The server's stamina model for one player and one step: what a dash
/// costs, what every step after the commands does to stamina, effort,
/// recovery and capacity, and the refreshes. Each function keeps every value
/// within its range whatever it is given.
class StaminaStepRules {
public:
  explicit StaminaStepRules(const StaminaRules &rules);

  const StaminaRules &rules() const { return rules_; }

  /// A player as the server makes it at a kick-off or a substitution.
  StaminaEstimate refreshed(const TypeRules &type) const;
  /// Only the capacity back to its start, as at the kick-off of an extra half.
  void refreshCapacity(StaminaEstimate &estimate) const;

  /// A dash of `power` (negative: backwards) as the server takes it: the
  /// power is capped at stamina plus the type's extra stamina, a negative
  /// one costs twice its magnitude. Returns the power the dash used.
  double spend(StaminaEstimate &estimate, const TypeRules &type, double power) const;

  /// Everything the server does after the commands of a step: recovery and
  /// effort by their thresholds, then the stamina regained, capped by what
  /// is left of the capacity.
  void recover(StaminaEstimate &estimate, const TypeRules &type) const;

  /// Puts each value back within its range; not-a-number values become the
  /// refreshed ones.
  void clamp(StaminaEstimate &estimate, const TypeRules &type) const;

  /// The share of the power a dash pushes with at `dir` degrees from the
  /// body: 1 ahead, side_dash_rate at 90 degrees, back_dash_rate behind.
  double dirRate(double dir) const;

private:
  StaminaRules rules_;
};

} // namespace zanto

#endif
