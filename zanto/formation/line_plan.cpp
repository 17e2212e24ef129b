/*
 * Turns a team's field-player homes into numbered lines and places, names a plan by its line sizes
 * joined with dashes, and compares plans. split sorts the players by depth, starts a new line at
 * each gap wider than the limit, then orders each line across the pitch; the sizes, line numbers
 * and places it fills are what operator== compares.
 */
#include "zanto/formation/line_plan.h"

#include <algorithm>

namespace zanto {

std::string LinePlan::name() const {
  if (lines.empty()) {
    return "unknown";
  }
  std::string text;
  for (const int count : lines) {
    if (!text.empty()) {
      text += '-';
    }
    text += std::to_string(count);
  }
  return text;
}

LinePlan LinePlan::split(const std::array<Vec2D, PLAYERS_PER_TEAM> &homes, double gap) {
  std::array<int, PLAYERS_PER_TEAM> order{};
  int count = 0;
  for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
    if (homes[index].isValid()) {
      order[count++] = index;
    }
  }
  LinePlan plan;
  if (count == 0) {
    return plan;
  }
  const auto by_depth = [&homes](int a, int b) {
    return homes[a].x != homes[b].x ? homes[a].x < homes[b].x : a < b;
  };
  std::sort(order.begin(), order.begin() + count, by_depth);
  int first = 0;
  // The loop runs one past the last player so the final line closes too. Gaps are measured between
  // neighbours, so with gap 5 the depths -30, -28 and -10 give lines of 2 and 1.
  for (int next = 1; next <= count; ++next) {
    if (next < count && homes[order[next]].x - homes[order[next - 1]].x <= gap) {
      continue;
    }
    const auto across = [&homes](int a, int b) {
      return homes[a].y != homes[b].y ? homes[a].y < homes[b].y : a < b;
    };
    std::sort(order.begin() + first, order.begin() + next, across);
    plan.lines.push_back(next - first);
    const int line = static_cast<int>(plan.lines.size());
    for (int at = first; at < next; ++at) {
      plan.line[order[at]] = line;
      plan.place[order[at]] = at - first + 1;
    }
    first = next;
  }
  return plan;
}

bool operator==(const LinePlan &a, const LinePlan &b) {
  return a.lines == b.lines && a.line == b.line && a.place == b.place;
}

bool operator!=(const LinePlan &a, const LinePlan &b) {
  return !(a == b);
}

} // namespace zanto
