#ifndef ZANTO_WORLD_TYPE_EVIDENCE_H
#define ZANTO_WORLD_TYPE_EVIDENCE_H

#include "zanto/geometry/vec2d.h"

#include <vector>

namespace zanto {

/// What the type analyzer has gathered about one player: the flags of the
/// current cycle, the state at the previous snapshot and the types that
/// observations have contradicted so far.
struct TypeEvidence {
  /// The body direction of a player that has never been snapshotted.
  static constexpr double NEVER_SEEN_BODY = -360.0;

  bool turned = false;
  bool excluded = false;
  bool collided = false;
  bool kicked = false;
  Vec2D prev_pos = INVALID_VECTOR;
  Vec2D prev_vel;
  double prev_body = NEVER_SEEN_BODY;
  std::vector<int> ruled_out; ///< 1 at index t when type t is ruled out
  int type = 0;               ///< -1 while the type is being found out
  /// Views whose move contradicted type t, at index t (motion analysis).
  std::vector<int> motion_misses;
  /// The analyzer's snapshot count when prev_pos was stored alone, that is
  /// by the one record of that number in its view; -1 when it was not.
  long snapshot = -1;
  /// Views whose move contradicted the known type (motion analysis).
  int known_type_misses = 0;
  /// Moves judged by the movement law since the evidence was last cleared.
  int judged_moves = 0;

  /// Forgets every contradiction, for a set of type_count types.
  void clearTypes(int type_count) {
    ruled_out.assign(type_count, 0);
    motion_misses.assign(type_count, 0);
    known_type_misses = 0;
    judged_moves = 0;
  }
  /// Follows a type set that grew or shrank, keeping what is known.
  void resizeTypes(int type_count) {
    ruled_out.resize(type_count, 0);
    motion_misses.resize(type_count, 0);
  }
};

} // namespace zanto

#endif
