#ifndef ZANTO_SUPPORT_GLOBAL_VIEW_H
#define ZANTO_SUPPORT_GLOBAL_VIEW_H

#include "zanto/game/side.h"

#include <string>
#include <vector>

namespace zanto {
namespace support {

/// One player as a global view shows it.
struct ViewPlayer {
  Side side = LEFT;
  int unum = 0;
  bool goalie = false;
  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  double body = 0.0;
  double neck = 0.0;
};

/// A whole field as the server's global view shows it, written as the
/// server's see_global text (the grammar of protocol version 7 and later).
class GlobalView {
public:
  /// Both teams lined up in their own halves at rest, the goalies marked,
  /// the ball at rest on the centre spot; no two players near each other.
  GlobalView(const std::string &left_team, const std::string &right_team);

  void setBall(double x, double y, double vx, double vy);
  /// Only numbers 1 to `count` of the side are on the field; the text leaves out the others.
  void fieldPlayers(Side side, int count) { (side == LEFT ? left_count_ : right_count_) = count; }
  /// The player of that side and number; every 1 to 11 of both sides exists.
  ViewPlayer &player(Side side, int unum);

  /// "(see_global CYCLE ((g r) ...) ((g l) ...) ((b) ...) ((p "TEAM" U) ...)...)",
  /// the left team's players first, as the server lists them.
  std::string text(long cycle) const;

private:
  std::string left_team_;
  std::string right_team_;
  double ball_[4];
  std::vector<ViewPlayer> players_;
  int left_count_ = 11;
  int right_count_ = 11;
};

} // namespace support
} // namespace zanto

#endif
