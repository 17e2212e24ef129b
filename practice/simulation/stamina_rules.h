#ifndef PRACTICE_SIMULATION_STAMINA_RULES_H
#define PRACTICE_SIMULATION_STAMINA_RULES_H

#include "practice/parameters/hetero_type.h"
#include "practice/parameters/physics_params.h"
#include "practice/simulation/player_state.h"

namespace practice {

/// The real server's stamina model. A dash's power is capped at stamina +
/// extra_stamina and spends as much stamina (twice the magnitude of a
/// negative power). Every step after the commands: recovery falls by
/// recover_dec (to recover_min) while stamina is at most recover_dec_thr x
/// stamina_max; effort falls by effort_dec (to the type's effort_min) while
/// stamina is at most effort_dec_thr x stamina_max, and rises by effort_inc
/// (to effort_max) while it is at least effort_inc_thr x stamina_max; then
/// stamina comes back by recovery x stamina_inc_max, up to stamina_max and,
/// unless stamina_capacity is negative, no more than the capacity left,
/// which it uses up.
class StaminaRules {
public:
  explicit StaminaRules(const PhysicsParams &physics) : physics_(physics) {}

  /// Takes the cost of a dash and returns the power it may use.
  double spendOnDash(PlayerState &player, const HeteroType &type, double power) const;
  /// What happens to stamina, effort, recovery and capacity at the end of a step.
  void endStep(PlayerState &player, const HeteroType &type) const;
  /// Stamina, recovery, effort and capacity at their starting values.
  void refresh(PlayerState &player, const HeteroType &type) const;
  void refreshCapacity(PlayerState &player) const { player.capacity = physics_.stamina_capacity; }

private:
  PhysicsParams physics_;
};

} // namespace practice

#endif
