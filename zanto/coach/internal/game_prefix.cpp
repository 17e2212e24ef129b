/*
 * Writes the diagnostic prefix: the configured team name, then " coach: ", then the world model's
 * time.
 */
#include "zanto/coach/internal/game_prefix.h"

#include "zanto/param/coach_config.h"
#include "zanto/world/coach_world_model.h"

#include <ostream>

namespace zanto {

std::ostream &operator<<(std::ostream &os, const GamePrefix &prefix) {
  return os << prefix.config.team_name() << " coach: " << prefix.world.time();
}

} // namespace zanto
