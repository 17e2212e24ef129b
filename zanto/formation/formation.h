#ifndef ZANTO_FORMATION_FORMATION_H
#define ZANTO_FORMATION_FORMATION_H

#include "zanto/geometry/vec2d.h"

#include <string>
#include <vector>

namespace zanto {

/// One field player's part in its team's plan.
struct FormationRole {
  int unum = 0;
  /// 1 for the line nearest the team's own goal.
  int line = 0;
  /// 1 for the end of the line on the team's right as it faces the other
  /// goal (y < 0 in the team's own frame), counting across to its left.
  int place = 0;
  /// Where the player stands with the ball on the centre spot, in the
  /// server's pitch coordinates.
  Vec2D home;
};

/// What the coach sees of one team's plan. Until enough play has been seen
/// the plan is not known, and nothing but `known` and the defensive line's
/// last depth carries meaning.
struct Formation {
  bool known = false;
  /// Field players per line from the team's own goal, such as "4-4-2";
  /// "unknown" while the plan is not known.
  std::string name = "unknown";
  /// Field players in each line, from the team's own goal.
  std::vector<int> lines;
  /// One per field player placed, by uniform number.
  std::vector<FormationRole> roles;
  /// The pitch x of the team's deepest field player in the last view of
  /// play; 0 before any.
  double defensive_line_x = 0.0;
  /// Its usual height over the recent play, as a pitch x; meaningful once
  /// `defensive_line_known`.
  double usual_defensive_line_x = 0.0;
  bool defensive_line_known = false;
  /// The cycle the plan last changed (name, a line or a role); -1 before.
  long changed_at = -1;
  /// The cycle of the last update of the homes; -1 before any.
  long updated_at = -1;
  /// How far the team's field players follow the ball: the shift of their
  /// positions per metre the ball moves, along the pitch's length (x) and
  /// across it (y).
  Vec2D follow{0.5, 0.2};
};

} // namespace zanto

#endif
