/*
 * Builds a team logo as a map of 8 x 8 XPM tiles, either from a whole XPM image or one tile at a
 * time from server text. buildFromXpm checks the values line, the size and every line before it
 * changes any member. It then cuts the pixel lines into tiles and gives each tile the color lines
 * its pixels use. readTileMessage parses one tile's quoted XPM text and looks each color line up
 * in colors_ through sharedColor, so the graphic and its tiles share the same color strings.
 * Failures go to reporter_ and return false.
 */
#include "zanto/graphic/team_graphic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zanto {

namespace {

// Buffer size for one quoted string; the %8191 width in readQuoted leaves room for the terminating
// null.
const int QUOTED_LINE_MAX = 8192;

bool isSupportedSize(int width, int height, int nr_colors, int cpp) {
  // Callers check for positive values first. A 256 x 64 image passes, 260 x 64 fails as not a
  // multiple of 8, and 264 x 64 fails as wider than 256.
  return width % TeamGraphic::TILE_SIZE == 0 && width <= TeamGraphic::MAX_WIDTH &&
         height % TeamGraphic::TILE_SIZE == 0 && height <= TeamGraphic::MAX_HEIGHT &&
         nr_colors <= TeamGraphic::MAX_COLOR && cpp == 1;
}

/// Reads one double-quoted string starting at text; returns the number of
/// characters consumed (trailing blanks included), 0 when none could be read.
int readQuoted(const char *text, std::string &out) {
  char buf[QUOTED_LINE_MAX];
  int n_read = 0;
  // %n is only reached after the closing quote, so a missing quote or a string longer than 8191
  // characters leaves n_read at 0. An empty "" fails because %[ needs at least one character.
  if (std::sscanf(text, " \"%8191[^\"]\" %n ", buf, &n_read) != 1 || n_read == 0) {
    return 0;
  }
  out = buf;
  return n_read;
}

} // namespace

// Defined here too: a report takes the limits by reference.
const int TeamGraphic::TILE_SIZE;
const int TeamGraphic::MAX_WIDTH;
const int TeamGraphic::MAX_HEIGHT;
const int TeamGraphic::MAX_COLOR;

TeamGraphic::TeamGraphic() : width_(0), height_(0), cpp_(1) {}

bool TeamGraphic::buildFromXpm(const char *const *xpm) {
  int width = 0, height = 0, nr_colors = 0, cpp = 0;
  const char *header = (xpm ? xpm[0] : nullptr);
  if (!header || std::sscanf(header, " %d %d %d %d ", &width, &height, &nr_colors, &cpp) != 4 ||
      width <= 0 || height <= 0 || nr_colors <= 0 || cpp <= 0) {
    reporter_.error() << "Illegal xpm header line [" << (header ? header : "") << "]";
    return false;
  }
  if (!isSupportedSize(width, height, nr_colors, cpp)) {
    reportUnsupportedSize(width, height, nr_colors, cpp);
    return false;
  }
  // Only after this check are xpm[1] up to the last pixel line known to be non-null, so the loops
  // below may index them.
  if (!checkXpmLines(xpm, height, width, nr_colors)) {
    return false;
  }

  // Members change only from here on, so every earlier return leaves the previous graphic as it
  // was.
  width_ = width;
  height_ = height;
  cpp_ = 1;
  colors_.clear();
  tiles_.clear();
  for (int i = 1; i <= nr_colors; ++i) {
    colors_.push_back(ColorPtr(new std::string(xpm[i])));
  }
  // Pixel lines follow the values line and the color lines: with 2 colors they start at xpm[3].
  cutIntoTiles(xpm + 1 + nr_colors);
  assignTileColors();
  return true;
}

void TeamGraphic::reportUnsupportedSize(int width, int height, int nr_colors, int cpp) const {
  reporter_.error() << "Unsupported xpm data. \n"
                    << "  width=" << width << " height=" << height << " nr_colors=" << nr_colors
                    << " cpp=" << cpp << "\n  Width must be " << TeamGraphic::TILE_SIZE
                    << " x N and less then equal " << TeamGraphic::MAX_WIDTH
                    << "\n  Height must be " << TeamGraphic::TILE_SIZE
                    << " x N and less then equel " << TeamGraphic::MAX_HEIGHT
                    << "\n  The number of color must be less than equal " << TeamGraphic::MAX_COLOR
                    << "\n  And, characters per pixel must be 1.";
}

bool TeamGraphic::checkXpmLines(const char *const *xpm, int height, int width,
                                int nr_colors) const {
  // Stops at the first null pointer, so an array shorter than announced is never read past its
  // terminator.
  for (int i = 1; i <= nr_colors; ++i) {
    if (!xpm[i]) {
      reporter_.error() << "Illegal xpm data. The number of color is not valid.";
      return false;
    }
  }
  const char *const *pixel_lines = xpm + 1 + nr_colors;
  for (int row = 0; row < height; ++row) {
    if (!pixel_lines[row] || std::strlen(pixel_lines[row]) != static_cast<size_t>(width)) {
      reporter_.error() << "Illegal xpm data format.";
      return false;
    }
  }
  return true;
}

void TeamGraphic::cutIntoTiles(const char *const *pixel_lines) {
  // Tile (x, y) covers columns 8x to 8x+7 and rows 8y to 8y+7; a 16 x 8 image gives tiles (0, 0)
  // and (1, 0). Sizes are multiples of 8 here, so the min keeps every tile 8 x 8.
  for (int y = 0; TILE_SIZE * y < height_; ++y) {
    const int top = TILE_SIZE * y;
    const int tile_height = std::min(top + TILE_SIZE, height_) - top;
    for (int x = 0; TILE_SIZE * x < width_; ++x) {
      const int left = TILE_SIZE * x;
      const int tile_width = std::min(left + TILE_SIZE, width_) - left;
      TilePtr tile(new XpmTile(tile_width, tile_height, 1));
      for (int r = 0; r < tile_height; ++r) {
        tile->addRow(std::string(pixel_lines[top + r] + left, tile_width));
      }
      tiles_[Index(x, y)] = tile;
    }
  }
}

void TeamGraphic::assignTileColors() {
  for (const ColorPtr &color : colors_) {
    if (color->empty()) {
      continue;
    }
    // With one character per pixel, the first character of a color line is its pixel character. A
    // tile receives only the colors its rows contain, in colors_ order.
    const char pixel_char = (*color)[0];
    for (TileMap::value_type &entry : tiles_) {
      const std::vector<std::string> &rows = entry.second->rows();
      const bool used = std::any_of(rows.begin(), rows.end(), [pixel_char](const std::string &r) {
        return r.find(pixel_char) != std::string::npos;
      });
      if (used) {
        entry.second->addColor(color);
      }
    }
  }
}

bool TeamGraphic::readTileMessage(const char *text) {
  if (!text) {
    return false;
  }
  char side = 0;
  int x = -1, y = -1, n_read = 0;
  // For "(team_graphic_l (2 1 " this gives side 'l', x 2 and y 1, and n_read then points at the
  // first quoted string of the tile body.
  if (std::sscanf(text, "(team_graphic_%c ( %d %d %n ", &side, &x, &y, &n_read) != 3 ||
      n_read == 0 || (side != 'l' && side != 'r') || x < 0 || y < 0) {
    return false;
  }
  // Compared by division so that a huge index cannot overflow.
  if (x >= MAX_WIDTH / TILE_SIZE || y >= MAX_HEIGHT / TILE_SIZE) {
    // Columns run 0 to 31 (256 / 8) and rows 0 to 7 (64 / 8).
    reporter_.error() << "Unsupported xpm tile index [" << x << "," << y << "]";
    return false;
  }

  TilePtr tile(new XpmTile(TILE_SIZE, TILE_SIZE, 1));
  if (!readTileBody(text + n_read, *tile)) {
    return false;
  }
  // An index already held keeps its first tile.
  tiles_.insert(TileMap::value_type(Index(x, y), tile));
  // The graphic grows to cover the farthest tile: tile (3, 1) makes it at least 32 wide and 16
  // high.
  width_ = std::max(width_, TILE_SIZE * (x + 1));
  height_ = std::max(height_, TILE_SIZE * (y + 1));
  return true;
}

// Expects the quoted values line "8 8 N 1", then N quoted color lines, then eight quoted rows of
// eight characters, and stops at the first one that fails.
bool TeamGraphic::readTileBody(const char *text, XpmTile &tile) {
  int width = 0, height = 0, nr_colors = 0, cpp = 0, n_read = 0;
  if (std::sscanf(text, " \" %d %d %d %d \" %n ", &width, &height, &nr_colors, &cpp, &n_read) !=
          4 ||
      n_read == 0 || width != TILE_SIZE || height != TILE_SIZE || nr_colors < 1 || cpp != 1) {
    reporter_.error() << "Illegal xpm header [" << text << "]";
    return false;
  }
  text += n_read;

  std::string line;
  for (int i = 0; i < nr_colors; ++i) {
    const int n = readQuoted(text, line);
    if (n == 0) {
      return false;
    }
    tile.addColor(sharedColor(line));
    text += n;
  }
  for (int r = 0; r < TILE_SIZE; ++r) {
    const int n = readQuoted(text, line);
    if (n == 0 || line.size() != static_cast<size_t>(TILE_SIZE)) {
      return false;
    }
    tile.addRow(line);
    text += n;
  }
  return true;
}

// Searches colors_ in order by content and reuses the first equal string, so equal color lines
// from different tiles become one string; otherwise the line is appended.
TeamGraphic::ColorPtr TeamGraphic::sharedColor(const std::string &line) {
  for (const ColorPtr &color : colors_) {
    if (*color == line) {
      return color;
    }
  }
  colors_.push_back(ColorPtr(new std::string(line)));
  return colors_.back();
}

TeamGraphic::ConstTilePtr TeamGraphic::findTile(int x, int y) const {
  TileMap::const_iterator it = tiles_.find(Index(x, y));
  if (it == tiles_.end()) {
    return ConstTilePtr();
  }
  return it->second;
}

} // namespace zanto
