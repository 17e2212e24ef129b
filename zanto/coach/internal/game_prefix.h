#ifndef ZANTO_COACH_INTERNAL_GAME_PREFIX_H
#define ZANTO_COACH_INTERNAL_GAME_PREFIX_H

#include <iosfwd>

namespace zanto {

class CoachConfig;
class CoachWorldModel;

/// The start of the coach's game diagnostics: the team name, " coach: " and
/// the world model's time.
struct GamePrefix {
  const CoachConfig &config;
  const CoachWorldModel &world;
};

std::ostream &operator<<(std::ostream &os, const GamePrefix &prefix);

} // namespace zanto

#endif
