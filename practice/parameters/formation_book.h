#ifndef PRACTICE_PARAMETERS_FORMATION_BOOK_H
#define PRACTICE_PARAMETERS_FORMATION_BOOK_H

#include "zanto/geometry/vec2d.h"

#include <array>
#include <string>
#include <vector>

namespace practice {

/// One formation the simulated teams can play: each field player's home with
/// the ball on the centre spot, in the team's own frame (its goal at x =
/// -52.5). Numbers 2 upwards fill the lines from the back, each line from
/// y < 0 to y > 0.
struct FormationSpots {
  std::string name;
  /// By uniform number less one; the goalie's entry is unused.
  std::array<zanto::Vec2D, 11> homes;
  /// Each field player's line from the back and place in it from y < 0.
  std::array<int, 11> line{};
  std::array<int, 11> place{};
};

/// The formations the practice server knows.
class FormationBook {
public:
  /// The formation named `name`, such as "4-4-2"; null for none.
  static const FormationSpots *find(const std::string &name);
  /// Their names, for the help text.
  static std::string names();

private:
  static const std::vector<FormationSpots> &all();
};

} // namespace practice

#endif
