#ifndef ZANTO_FORMATION_LINE_PLAN_H
#define ZANTO_FORMATION_LINE_PLAN_H

#include "zanto/game/uniform_number.h"
#include "zanto/geometry/vec2d.h"

#include <array>
#include <string>
#include <vector>

namespace zanto {

/// A team's lines and each field player's place in them: what a change of
/// plan changes, the homes apart.
struct LinePlan {
  /// Field players per line from the team's own goal; empty: no plan.
  std::vector<int> lines;
  /// By uniform number less one; 0 for a player outside the plan.
  std::array<int, PLAYERS_PER_TEAM> line{};
  std::array<int, PLAYERS_PER_TEAM> place{};

  bool empty() const { return lines.empty(); }
  /// The lines' sizes joined by '-', such as "4-4-2"; "unknown" when empty.
  std::string name() const;

  /// Splits homes into lines. `homes` are in the team's own frame (its goal
  /// at x = -52.5), by uniform number less one, INVALID_VECTOR for a player
  /// left out. Sorted by depth, the players form a new line wherever the
  /// next one stands more than `gap` metres further up; within a line,
  /// place 1 is the player of least y.
  static LinePlan split(const std::array<Vec2D, PLAYERS_PER_TEAM> &homes, double gap);
};

bool operator==(const LinePlan &a, const LinePlan &b);
bool operator!=(const LinePlan &a, const LinePlan &b);

} // namespace zanto

#endif
