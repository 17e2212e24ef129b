/*
 * Builds a fixed list of named formations from rows of line depths and player widths, and looks
 * formations up by name. The anonymous build turns each row into consecutive uniform slots, so the
 * first row gets the lowest numbers. all creates the whole list once, on its first call. find and
 * names only read that list, so a pointer from find stays valid for the rest of the run.
 */
#include "practice/parameters/formation_book.h"

namespace practice {

namespace {

/// A formation from its lines: their depths and, per line, the players'
/// widths from y < 0, numbers given in order from 2.
FormationSpots build(const std::string &name,
                     const std::vector<std::pair<double, std::vector<double>>> &lines) {
  FormationSpots spots;
  spots.name = name;
  // Every slot starts at (-50, 0) with line and place 0. The goalie's entry and any slot no row
  // reaches keep these values.
  spots.homes.fill(zanto::Vec2D(-50.0, 0.0));
  int index = 1;
  int line = 0;
  for (const auto &[depth, widths] : lines) {
    ++line;
    int place = 0;
    for (const double width : widths) {
      // At most ten field slots are filled. Widths past index 10 are dropped, and any later rows
      // then add nothing.
      if (index >= 11) {
        break;
      }
      spots.homes[index] = zanto::Vec2D(depth, width);
      spots.line[index] = line;
      spots.place[index] = ++place;
      ++index;
    }
  }
  return spots;
}

} // namespace

// Lines some eight metres apart or more, as the league's teams keep them.
const std::vector<FormationSpots> &FormationBook::all() {
  // A function-local static is built once, on the first call, and lives until exit.
  static const std::vector<FormationSpots> BOOK = {
      build("4-4-2", {{-32.0, {-18.0, -6.0, 6.0, 18.0}},
                      {-18.0, {-18.0, -6.0, 6.0, 18.0}},
                      {-4.0, {-7.0, 7.0}}}),
      build("4-3-3", {{-32.0, {-18.0, -6.0, 6.0, 18.0}},
                      {-19.0, {-12.0, 0.0, 12.0}},
                      {-5.0, {-15.0, 0.0, 15.0}}}),
      build("3-5-2", {{-31.0, {-12.0, 0.0, 12.0}},
                      {-18.0, {-22.0, -10.0, 0.0, 10.0, 22.0}},
                      {-4.0, {-7.0, 7.0}}}),
      build("5-3-2", {{-32.0, {-22.0, -11.0, 0.0, 11.0, 22.0}},
                      {-18.0, {-12.0, 0.0, 12.0}},
                      {-4.0, {-7.0, 7.0}}}),
      build("4-2-3-1", {{-33.0, {-18.0, -6.0, 6.0, 18.0}},
                        {-24.0, {-7.0, 7.0}},
                        {-13.0, {-16.0, 0.0, 16.0}},
                        {-2.0, {0.0}}}),
      build("4-1-4-1", {{-31.4, {-16.8, -6.4, 6.4, 16.8}},
                        {-23.8, {0.0}},
                        {-14.4, {-16.0, -5.6, 5.6, 16.0}},
                        {-2.5, {0.0}}}),
      build("3-4-3", {{-29.8, {-12.0, 0.0, 12.0}},
                      {-17.8, {-16.8, -5.6, 5.6, 16.8}},
                      {-5.0, {-13.6, 0.0, 13.6}}}),
  };
  return BOOK;
}

const FormationSpots *FormationBook::find(const std::string &name) {
  for (const FormationSpots &spots : all()) {
    if (spots.name == name) {
      return &spots;
    }
  }
  return nullptr;
}

std::string FormationBook::names() {
  std::string text;
  for (const FormationSpots &spots : all()) {
    // Names are joined in book order with no separator before the first, giving "4-4-2, 4-3-3,
    // 3-5-2, ...".
    text += (text.empty() ? "" : ", ") + spots.name;
  }
  return text;
}

} // namespace practice
