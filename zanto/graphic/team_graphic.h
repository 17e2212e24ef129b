#ifndef ZANTO_GRAPHIC_TEAM_GRAPHIC_H
#define ZANTO_GRAPHIC_TEAM_GRAPHIC_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/graphic/xpm_tile.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zanto {

/// A team logo in XPM form, held as the 8 x 8-pixel tiles the server takes
/// one team_graphic command at a time.
class TeamGraphic {
public:
  typedef zanto::XpmTile XpmTile;
  typedef boost::shared_ptr<std::string> ColorPtr;
  typedef boost::shared_ptr<XpmTile> TilePtr;
  typedef boost::shared_ptr<const XpmTile> ConstTilePtr;
  /// (x, y) tile index; ordered by x, then y.
  typedef std::pair<int, int> Index;
  typedef std::map<Index, TilePtr> TileMap;

  static const int TILE_SIZE = 8;
  static const int MAX_WIDTH = 256;
  static const int MAX_HEIGHT = 64;
  static const int MAX_COLOR = 256;

  TeamGraphic();

  /// Replaces the graphic by a whole XPM image: line 0 the values line, then
  /// the color lines, then the pixel lines. An array shorter than its values
  /// line announces must end with a null pointer, which is where reading
  /// stops. On failure the graphic stays as it was.
  bool buildFromXpm(const char *const *xpm);

  /// Adds one tile from the server's "(team_graphic_<side> (x y ...))" text.
  bool readTileMessage(const char *text);

  /// The tile at (x, y), or an empty pointer.
  ConstTilePtr findTile(int x, int y) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int cpp() const { return cpp_; }
  const std::vector<ColorPtr> &colors() const { return colors_; }
  const TileMap &tiles() const { return tiles_; }

  /// Where an image or a tile that cannot be taken is reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  void reportUnsupportedSize(int width, int height, int nr_colors, int cpp) const;
  bool checkXpmLines(const char *const *xpm, int height, int width, int nr_colors) const;
  void cutIntoTiles(const char *const *pixel_lines);
  void assignTileColors();
  ColorPtr sharedColor(const std::string &line);
  bool readTileBody(const char *text, XpmTile &tile);

  int width_;
  int height_;
  int cpp_;
  std::vector<ColorPtr> colors_;
  TileMap tiles_;
  Reporter reporter_;
};

} // namespace zanto

#endif
