#ifndef ZANTO_GRAPHIC_XPM_TILE_H
#define ZANTO_GRAPHIC_XPM_TILE_H

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

/// One small piece of a team graphic with its own XPM data: the color lines
/// its pixels use and its pixel rows.
class XpmTile {
public:
  typedef boost::shared_ptr<std::string> ColorPtr;

  XpmTile(int width, int height, int cpp);

  int width() const { return width_; }
  int height() const { return height_; }
  int cpp() const { return cpp_; }
  /// The color lines, shared with the graphic the tile belongs to.
  const std::vector<ColorPtr> &colors() const { return colors_; }
  const std::vector<std::string> &rows() const { return rows_; }

  void addColor(const ColorPtr &color) { colors_.push_back(color); }
  void addRow(const std::string &row) { rows_.push_back(row); }

  /// Writes the quoted XPM lines the team_graphic command carries:
  /// "W H N CPP" "color"... "row"...
  std::ostream &print(std::ostream &os) const;

private:
  int width_;
  int height_;
  int cpp_;
  std::vector<ColorPtr> colors_;
  std::vector<std::string> rows_;
};

std::ostream &operator<<(std::ostream &os, const XpmTile &tile);

} // namespace zanto

#endif
