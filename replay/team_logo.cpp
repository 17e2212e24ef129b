/*
 * Reads the team_graphic texts of a game log into tiles. addTile checks the prefix with sideOf,
 * reads the tile index, then the quoted "8 8 N 1" values, N colour lines and eight pixel rows. The
 * tile is added only after every part has been read. The logo's size grows to cover the furthest
 * tile, and a tile at an index already held is dropped. Any failure returns a message and leaves
 * the logo unchanged.
 */
#include "replay/team_logo.h"

#include "replay/line_scanner.h"

#include <algorithm>

namespace replay {

namespace {

// Printable ASCII, except the quote and the backslash, which would end or escape the quoted
// string.
bool isPixelCharacter(char c) {
  return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isColorName(std::string_view color) {
  return !color.empty() && std::all_of(color.begin(), color.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// "#rgb" to "#rrrrggggbbbb", or a plain colour name.
bool isColor(std::string_view color) {
  // After '#' there must be 3, 6 or 12 hex digits. Otherwise the colour must be 1 to 30 letters or
  // digits, so "None" passes and "light blue" does not.
  if (!color.empty() && color[0] == '#') {
    const std::string_view digits = color.substr(1);
    return (digits.size() == 3 || digits.size() == 6 || digits.size() == 12) &&
           std::all_of(digits.begin(), digits.end(), isHex);
  }
  return isColorName(color) && color.size() <= 30;
}

// "C c COLOR": the pixel character, the colour key and the colour.
std::string readColor(std::string_view line, TeamLogo::Tile &tile) {
  // Five characters is the shortest valid line: the pixel character, " c ", and a one-character
  // colour.
  if (line.size() < 5 || !isPixelCharacter(line[0]) || line.substr(1, 3) != " c ") {
    return "a colour line \"" + printable(line) + "\" is not \"C c COLOR\"";
  }
  const std::string_view color = line.substr(4);
  if (!isColor(color)) {
    return "the colour \"" + printable(color) + "\" is neither #RRGGBB nor a colour name";
  }
  tile.colors.emplace_back(line[0], std::string(color));
  return std::string();
}

// "8 8 COLOURS 1": an 8 x 8 tile, one character per pixel.
bool readTileValues(std::string_view values, long &colors) {
  LineScanner numbers(values);
  long width = 0, height = 0, cpp = 0;
  // colors is capped at 256, and cpp must be 1 because each pixel is a single character.
  return numbers.integer(width) && numbers.integer(height) && numbers.integer(colors) &&
         numbers.integer(cpp) && numbers.atEnd() && width == TeamLogo::TILE_SIZE &&
         height == TeamLogo::TILE_SIZE && cpp == 1 && colors >= 1 && colors <= 256;
}

} // namespace

char TeamLogo::sideOf(std::string_view text) {
  const std::string_view head = "(team_graphic_";
  if (text.substr(0, head.size()) != head || text.size() <= head.size()) {
    return '\0';
  }
  const char side = text[head.size()];
  return side == 'l' || side == 'r' ? side : '\0';
}

std::string TeamLogo::addTile(std::string_view text) {
  LineScanner scan(text);
  long x = -1;
  long y = -1;
  // Once sideOf has confirmed the prefix, take skips its 15 characters: "(team_graphic_" plus the
  // side letter.
  if (sideOf(text) == '\0' || !scan.take(text.substr(0, 15)) || !scan.take('(') ||
      !scan.integer(x) || !scan.integer(y)) {
    return "a team_graphic text does not start with \"(team_graphic_l (X Y\"";
  }
  // Accepts x from 0 to 31 and y from 0 to 7.
  if (x < 0 || y < 0 || x >= MAX_TILES_ACROSS || y >= MAX_TILES_DOWN) {
    return "the tile index (" + std::to_string(x) + ", " + std::to_string(y) +
           ") is outside a 256 x 64 logo";
  }
  std::string_view values;
  long colors = 0;
  if (!scan.quoted(values) || !readTileValues(values, colors)) {
    return "the tile's values \"" + printable(values) + "\" are not \"8 8 COLOURS 1\"";
  }
  Tile tile;
  tile.x = static_cast<int>(x);
  tile.y = static_cast<int>(y);
  for (long c = 0; c < colors; ++c) {
    std::string_view line;
    if (!scan.quoted(line)) {
      return "the tile has fewer colour lines than its values say";
    }
    const std::string wrong = readColor(line, tile);
    if (!wrong.empty()) {
      return wrong;
    }
  }
  for (std::string &row : tile.rows) {
    std::string_view line;
    if (!scan.quoted(line) || line.size() != TILE_SIZE ||
        !std::all_of(line.begin(), line.end(), isPixelCharacter)) {
      return "the tile's pixel rows are not eight rows of eight characters";
    }
    row = std::string(line);
  }
  // The game log writes a tile it recorded without the text's last parenthesis.
  if (!scan.take(')') || (scan.take(')'), !scan.atEnd())) {
    return "the tile does not end with \"))\" after its eighth row";
  }
  if (!has(tile.x, tile.y)) {
    // A tile at (3, 1) widens the logo to at least 32 pixels and makes it at least 16 pixels high.
    width_ = std::max(width_, TILE_SIZE * (tile.x + 1));
    height_ = std::max(height_, TILE_SIZE * (tile.y + 1));
    tiles_.push_back(std::move(tile));
  }
  return std::string();
}

bool TeamLogo::has(int x, int y) const {
  return std::any_of(tiles_.begin(), tiles_.end(),
                     [x, y](const Tile &tile) { return tile.x == x && tile.y == y; });
}

} // namespace replay
