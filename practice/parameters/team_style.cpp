/*
 * Converts team styles to their command-line names and back through one shared table, so both
 * directions agree on every spelling.
 */
#include "practice/parameters/team_style.h"

#include <array>
#include <utility>

namespace practice {

namespace {

const std::array<std::pair<TeamStyle, const char *>, 3> NAMES = {
    {{TeamStyle::Spread, "spread"},
     {TeamStyle::Swarm, "swarm"},
     {TeamStyle::Backward, "backward"}}};

} // namespace

std::optional<TeamStyle> teamStyleNamed(const std::string &name) {
  for (const auto &[style, text] : NAMES) {
    if (name == text) {
      return style;
    }
  }
  return std::nullopt;
}

const char *teamStyleName(TeamStyle style) {
  for (const auto &[known, text] : NAMES) {
    if (known == style) {
      return text;
    }
  }
  // A style with no row in the table falls back to the name of Spread.
  return "spread";
}

} // namespace practice
