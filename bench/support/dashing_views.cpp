/*
 * Builds the loop by stepping 22 players, eleven a side with number 1 in goal, through
 * DASHING_VIEWS cycles of a simple dash model, copying the whole field into each view.
 */
#include "support/dashing_views.h"

#include <cmath>

namespace zanto_bench {

using zanto::SeenPlayer;
using zanto::Vec2D;

std::vector<std::vector<SeenPlayer>> dashingViews() {
  std::vector<std::vector<SeenPlayer>> views(DASHING_VIEWS);
  std::vector<SeenPlayer> players;
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    for (int unum = 1; unum <= 11; ++unum) {
      SeenPlayer player;
      player.side = side;
      player.unum = unum;
      player.goalie = unum == 1;
      player.pos = Vec2D(side == zanto::LEFT ? -5.0 * unum : 5.0 * unum, 3.0 * unum - 18.0);
      player.vel = Vec2D(0.0, 0.0);
      player.body = 20.0 * unum;
      players.push_back(player);
    }
  }
  for (int view = 0; view < DASHING_VIEWS; ++view) {
    for (std::size_t i = 0; i < players.size(); ++i) {
      SeenPlayer &player = players[i];
      // Power depends on the player's place modulo 12: index 0 gives 0.24, index 11 gives 0.57,
      // and index 12, the right side's first player, starts over at 0.24.
      const double push = 0.006 * (40.0 + 5.0 * static_cast<double>(i % 12));
      // Every fifth view the dash goes 60 degrees off the body direction.
      const double angle = (player.body + (view % 5 == 0 ? 60.0 : 0.0)) * M_PI / 180.0;
      const Vec2D moved = player.vel + Vec2D(push * std::cos(angle), push * std::sin(angle));
      player.pos = player.pos + moved;
      player.vel = moved * 0.4;
      // Index and view together pick which players bounce, so each view sees a different set of
      // them reversed to a tenth of their speed.
      if ((view + static_cast<int>(i)) % 8 == 0) {
        player.vel = player.vel * -0.1;
      }
      if (view % 16 == 15) {
        player.body += 90.0;
      }
    }
    views[view] = players;
  }
  return views;
}

} // namespace zanto_bench
