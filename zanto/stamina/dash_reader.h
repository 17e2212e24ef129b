#ifndef ZANTO_STAMINA_DASH_READER_H
#define ZANTO_STAMINA_DASH_READER_H

#include "zanto/game/side.h"
#include "zanto/geometry/vec2d.h"
#include "zanto/stamina/stamina_step_rules.h"

#include <optional>

namespace zanto {

/// One player as a global view shows it, all the dash reading needs.
struct PlayerMotion {
  Vec2D pos;
  Vec2D vel;
  double body = 0.0; ///< degrees
};

/// How much of a step's dash the views showed.
enum class DashSight {
  Seen,       ///< the move shows the push
  Collided,   ///< the player bumped into someone; the push is read back from the bounce
  AtTopSpeed, ///< the speed cap may have swallowed part of the push
  Hidden,     ///< the referee placed the player, or the views make no sense
};

struct DashReading {
  DashSight sight = DashSight::Hidden;
  /// Effort times power: the push divided by the type's dash_power_rate and
  /// by the direction's rate. The reader does not know the effort.
  double effort_power = 0.0;
};

/// Reads the push of a step's dash from two consecutive views of a player.
/// The server moves a player by its velocity plus the push plus a noise of
/// up to player_rand times the speed on each coordinate, then shows that
/// move times the type's decay as the new velocity. A collision turns the
/// velocity back to -0.1 of itself once per round of the server's collision
/// loop, which the reader undoes; a player the referee put elsewhere shows a
/// zero velocity, and so does one bounced more often than the view prints.
class DashReader {
public:
  explicit DashReader(const StaminaStepRules &rules) : rules_(rules) {}

  DashReading read(const PlayerMotion &before, const PlayerMotion &after, const TypeRules &type,
                   Side side) const;

private:
  /// The push of a step whose move, before the decay, was `moved`, of
  /// length `moved_length`.
  DashReading fromMove(const Vec2D &moved, double moved_length, const PlayerMotion &before,
                       const TypeRules &type, Side side) const;

  /// The move before the collisions of a step, from the velocity they left
  /// and the move seen; nothing when no number of rounds fits.
  std::optional<Vec2D> bounceUndone(const Vec2D &moved, const Vec2D &vel,
                                    const TypeRules &type) const;

  const StaminaStepRules &rules_;
};

} // namespace zanto

#endif
