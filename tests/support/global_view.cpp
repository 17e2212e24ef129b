/*
 * Builds a default line-up of both teams and prints it as one see_global message, together with
 * the ball and each side's count of players on the field.
 */
#include "support/global_view.h"

#include <sstream>

namespace zanto {
namespace support {

GlobalView::GlobalView(const std::string &left_team, const std::string &right_team)
    : left_team_(left_team), right_team_(right_team), ball_{0.0, 0.0, 0.0, 0.0} {
  for (const Side side : {LEFT, RIGHT}) {
    const double direction = side == LEFT ? -1.0 : 1.0;
    for (int unum = 1; unum <= 11; ++unum) {
      ViewPlayer player;
      player.side = side;
      player.unum = unum;
      player.goalie = unum == 1;
      // Rows of four, at least five metres apart and away from the ball.
      player.x = direction * (unum == 1 ? 48.0 : 8.0 + 8.0 * ((unum - 2) / 4));
      player.y = unum == 1 ? 0.0 : -15.0 + 10.0 * ((unum - 2) % 4);
      player.body = side == LEFT ? 0.0 : 180.0;
      players_.push_back(player);
    }
  }
}

void GlobalView::setBall(double x, double y, double vx, double vy) {
  ball_[0] = x;
  ball_[1] = y;
  ball_[2] = vx;
  ball_[3] = vy;
}

ViewPlayer &GlobalView::player(Side side, int unum) {
  // Left players sit at indices 0 to 10 and right ones at 11 to 21, so unum must be 1 to 11.
  return players_[(side == LEFT ? 0 : 11) + unum - 1];
}

std::string GlobalView::text(long cycle) const {
  std::ostringstream os;
  os.precision(9);
  os << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) " << ball_[0] << ' '
     << ball_[1] << ' ' << ball_[2] << ' ' << ball_[3] << ')';
  for (const ViewPlayer &player : players_) {
    // All 22 players are always kept; fieldPlayers only hides numbers above a side's count in this
    // text.
    if (player.unum > (player.side == LEFT ? left_count_ : right_count_)) {
      continue;
    }
    os << " ((p \"" << (player.side == LEFT ? left_team_ : right_team_) << "\" " << player.unum
       << (player.goalie ? " goalie" : "") << ") " << player.x << ' ' << player.y << ' '
       << player.vx << ' ' << player.vy << ' ' << player.body << ' ' << player.neck << ')';
  }
  os << ')';
  return os.str();
}

} // namespace support
} // namespace zanto
