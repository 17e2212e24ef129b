#ifndef PRACTICE_SIMULATION_TEAM_NAMES_H
#define PRACTICE_SIMULATION_TEAM_NAMES_H

#include "zanto/game/side.h"

#include <string>

namespace practice {

/// The two team names as they appear in messages.
struct TeamNames {
  std::string left;
  std::string right;

  const std::string &of(zanto::Side side) const { return side == zanto::LEFT ? left : right; }
};

} // namespace practice

#endif
