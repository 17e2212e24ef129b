#include "zanto/world/formation_log.h"

namespace zanto {

// A row per player every ten views of play: printf's cost is no matter here.
void FormationLog::writeRow(long cycle, Side side, const std::string &formation, int unum, int line,
                            int place, const Vec2D &home) {
  if (!file_.isOpen()) {
    return;
  }
  std::fprintf(file_.stream(), "%ld,%c,%s,%d,%d,%d,%.2f,%.2f\n", cycle, side == LEFT ? 'l' : 'r',
               formation.c_str(), unum, line, place, home.x, home.y);
}

} // namespace zanto
