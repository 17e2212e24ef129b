/*
 * Prints one seen player on a single line: side letter, number and goalie mark, then position,
 * velocity, body and face, and the arm and tackle counts only when they are positive.
 */
#include "zanto/visual/seen_player.h"

#include <ostream>

namespace zanto {

std::ostream &operator<<(std::ostream &os, const SeenPlayer &player) {
  os << "Player (" << (player.side == LEFT ? "l " : "r ") << player.unum
     << (player.goalie ? " g) " : ") ") << player.pos << ' ' << player.vel << ' ' << player.body
     << ' ' << player.face;
  if (player.pointing_count > 0) {
    os << " arm:cycle=" << player.pointing_count << "dir=" << player.pointing_dir;
  }
  if (player.tackle_count > 0) {
    os << " tackle=" << player.tackle_count;
  }
  return os;
}

} // namespace zanto
