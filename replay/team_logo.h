#ifndef REPLAY_TEAM_LOGO_H
#define REPLAY_TEAM_LOGO_H

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace replay {

/// A team's logo as the 8 x 8-pixel tiles its coach sent, each an XPM
/// piece with colour lines of its own, as the game log recorded them.
class TeamLogo {
public:
  static constexpr int TILE_SIZE = 8;
  static constexpr int MAX_TILES_ACROSS = 32; // 256 pixels
  static constexpr int MAX_TILES_DOWN = 8;    // 64 pixels

  struct Tile {
    int x = 0; // tile column and row
    int y = 0;
    /// Pixel character and its colour: "#rrggbb", a colour name or "None".
    std::vector<std::pair<char, std::string>> colors;
    std::array<std::string, TILE_SIZE> rows;
  };

  /// 'l' or 'r' when text is a "(team_graphic_l ..." or "(team_graphic_r ...", else '\0'.
  static char sideOf(std::string_view text);

  /// Adds the tile of a "(team_graphic_l (X Y "8 8 N 1" "C c COLOR"... "ROW"...))"
  /// text; what is wrong with it when it is malformed (and then nothing is
  /// added). A second tile at one place is ignored, as the server does.
  std::string addTile(std::string_view text);

  bool empty() const { return tiles_.empty(); }
  /// The size in pixels of the smallest image that holds every tile.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Tile> &tiles() const { return tiles_; }

private:
  bool has(int x, int y) const;

  std::vector<Tile> tiles_;
  int width_ = 0;
  int height_ = 0;
};

} // namespace replay

#endif
