#ifndef ZANTO_WORLD_MOTION_LAW_H
#define ZANTO_WORLD_MOTION_LAW_H

#include "zanto/geometry/vec2d.h"

#include <optional>

namespace zanto {

class PlayerType;

/// One player's move between two consecutive global views, as the views
/// printed it.
struct MotionSample {
  Vec2D from; ///< position in the earlier view
  Vec2D to;   ///< position in the later view
  Vec2D vel;  ///< velocity in the later view
};

/// A sample ready to be judged: the move and the velocity with the largest
/// rounding error each of their coordinates may carry.
struct ObservedMove {
  Vec2D move;
  Vec2D move_error;
  Vec2D vel;
  Vec2D vel_error;
  double length = 0.0;       ///< of the move
  double length_error = 0.0; ///< the most the rounding may add to it
};

/// The server's movement law for a player nobody bumped into: whatever the
/// dash, the noise and the speed cap did, the velocity it shows is its
/// type's player_decay times the move it just made, and that move is no
/// longer than the type's top speed plus the noise on it. The views print
/// every number with six significant digits, so every comparison allows for
/// the rounding of each number that enters it, and for nothing else.
class MotionLaw {
public:
  /// `player_rand` is the largest noise rate the players may move with.
  explicit MotionLaw(double player_rand);

  /// The sample with its rounding errors, or nothing when it cannot tell
  /// types apart: a number that is not finite, a position off the pitch
  /// (beyond its lines the server may hold a player back) or a move no
  /// larger than the rounding of the positions.
  static std::optional<ObservedMove> observe(const MotionSample &sample);

  /// True when a player of that type, moving freely, cannot have made the
  /// observed move.
  bool contradicts(const PlayerType &type, const ObservedMove &observed) const;

  /// True when the velocity shown is `decay` times the move, up to the
  /// rounding: what any freely moving object shows, a ball as well.
  static bool followsDecay(double decay, const ObservedMove &observed) {
    return !decayContradicts(decay, observed);
  }

  /// True when the velocity shown is some decay between zero and one times
  /// the move, up to the rounding: the move of a player nobody bumped into,
  /// whatever its type. A collision turns the velocity back against the move.
  static bool looksFree(const ObservedMove &observed);

  /// The largest rounding error of a number printed with six significant
  /// digits: half a unit in its sixth digit.
  static double printingError(double printed);

private:
  static bool decayContradicts(double decay, const ObservedMove &observed);
  bool speedContradicts(double speed_max, const ObservedMove &observed) const;

  double noise_rate_;
};

} // namespace zanto

#endif
