#ifndef ZANTO_VISUAL_SEEN_PLAYER_H
#define ZANTO_VISUAL_SEEN_PLAYER_H

#include "zanto/game/side.h"
#include "zanto/geometry/vec2d.h"

#include <iosfwd>

namespace zanto {

/// One player as a global view shows it. The world model keeps these records
/// across views and turns the pointing and tackle flags into counts of
/// consecutive cycles.
struct SeenPlayer {
  Side side = NEUTRAL;
  int unum = -1;
  bool goalie = false;
  /// Player type id as far as the view tells: 0 for a goalie, else -1.
  int type = -1;
  Vec2D pos = INVALID_VECTOR;
  Vec2D vel;
  /// Body direction, degrees.
  double body = 0.0;
  /// Head direction (body plus neck), degrees.
  double face = 0.0;
  int pointing_count = 0;
  /// Degrees; meaningful only while pointing_count is positive.
  double pointing_dir = 0.0;
  int tackle_count = 0;
};

/// "Player (l 1 g) (x, y) (vx, vy) body face", then the arm and tackle
/// counts when they are positive.
std::ostream &operator<<(std::ostream &os, const SeenPlayer &player);

} // namespace zanto

#endif
