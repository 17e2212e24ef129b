#ifndef PRACTICE_PARAMETERS_FORMATION_CHANGE_H
#define PRACTICE_PARAMETERS_FORMATION_CHANGE_H

#include "zanto/game/side.h"

#include <string>

namespace practice {

/// A simulated team takes up formation `name` from `cycle` on.
struct FormationChange {
  long cycle = 0;
  zanto::Side side = zanto::LEFT;
  std::string name;
};

} // namespace practice

#endif
