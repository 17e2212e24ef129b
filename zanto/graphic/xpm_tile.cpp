/*
 * Writes a tile as the quoted XPM strings the team_graphic command carries. The values line counts
 * colors_ itself, so it always matches the color lines written after it.
 */
#include "zanto/graphic/xpm_tile.h"

#include <ostream>

namespace zanto {

XpmTile::XpmTile(int width, int height, int cpp) : width_(width), height_(height), cpp_(cpp) {}

std::ostream &XpmTile::print(std::ostream &os) const {
  os << '"' << width_ << ' ' << height_ << ' ' << colors_.size() << ' ' << cpp_ << '"';
  for (const ColorPtr &color : colors_) {
    os << " \"" << *color << '"';
  }
  for (const std::string &row : rows_) {
    os << " \"" << row << '"';
  }
  return os;
}

std::ostream &operator<<(std::ostream &os, const XpmTile &tile) {
  return tile.print(os);
}

} // namespace zanto
