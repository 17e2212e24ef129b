#ifndef PRACTICE_SIMULATION_PLAYER_POLICY_H
#define PRACTICE_SIMULATION_PLAYER_POLICY_H

#include "practice/simulation/action.h"
#include "practice/simulation/formation_schedule.h"
#include "practice/simulation/random_source.h"
#include "practice/simulation/referee.h"
#include "practice/simulation/world.h"

#include <vector>

namespace practice {

/// Decides what the 22 simulated players do in a step: a seeded random
/// mixture of turns, dashes and pauses, pulled toward the ball and the
/// players' places in the formation, with kicks whenever the ball is within
/// reach and the referee allows it. Every player turns often with some speed
/// left, which is what lets an observer judge its type's speed decay.
/// Players that tire dash at full power whatever their stamina, as simple
/// players of the real simulator do, and run out of breath; the others never
/// dash harder than their stamina recovers once it runs low.
class PlayerPolicy {
public:
  explicit PlayerPolicy(unsigned seed, bool players_tire = false)
      : random_(seed), players_tire_(players_tire) {}

  /// The teams that play a formation of the book stand by `formations`.
  void useFormations(const FormationSchedule *formations) { formations_ = formations; }

  /// One action per player, in the world's player order.
  std::vector<Action> decide(const World &world, const Referee &referee);

private:
  Action decideFor(const World &world, const Referee &referee, int index,
                   const std::vector<int> &chasers);
  Action kickBall(const World &world, const PlayerState &player);
  /// Turns toward the target unless already heading within reach of it,
  /// otherwise dashes.
  Action approach(const PlayerState &player, const Vec2 &target, double inertia, double reach);
  Action wander(const PlayerState &player, const Vec2 &home, double inertia);
  /// The power of a dash the player would make with a power from lo to hi.
  double dashPower(double lo, double hi);
  Vec2 homeOf(const World &world, const PlayerState &player) const;
  Vec2 ballAhead(const World &world, const PlayerState &player) const;
  std::vector<int> chasersOf(const World &world, const Referee &referee) const;

  RandomSource random_;
  bool players_tire_;
  double power_cap_ = 100.0; // of the player being decided for
  const FormationSchedule *formations_ = nullptr;
  long cycle_ = 0;
};

} // namespace practice

#endif
