#ifndef PRACTICE_SIMULATION_SUBSTITUTION_H
#define PRACTICE_SIMULATION_SUBSTITUTION_H

#include "zanto/game/side.h"

namespace practice {

/// A change of a player's type after the first kick-off, with the player's
/// true stamina, recovery and capacity just before it refreshed the player.
struct Substitution {
  long cycle = 0;
  zanto::Side side = zanto::LEFT;
  int unum = 0;
  int from_type = 0;
  int to_type = 0;
  double stamina = 0.0;
  double recovery = 0.0;
  double capacity = 0.0;
};

} // namespace practice

#endif
