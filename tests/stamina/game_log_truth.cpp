/*
 * Builds a per-cycle table of every player's true stamina values from the lines of a server game
 * log. The constructor hands each show line to readShow. readShow keeps only the last show of each
 * cycle, because a later show of the same cycle overwrites the earlier one. It also turns the
 * log's running command counts into per-step counts by subtracting the counts of the previous show
 * read, held in counts_. cycle() answers any cycle outside the table with absent_, whose shown is
 * false.
 */
#include "stamina/game_log_truth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zanto {
namespace test {

GameLogTruth::GameLogTruth(const std::vector<std::string> &lines) {
  for (const std::string &line : lines) {
    if (line.compare(0, 6, "(show ") == 0) {
      readShow(line);
    }
  }
}

const TrueCycle &GameLogTruth::cycle(long cycle) const {
  // A negative cycle or one past the last show read gets the shared empty entry rather than an
  // index into cycles_.
  return cycle >= 0 && cycle < static_cast<long>(cycles_.size()) ? cycles_[cycle] : absent_;
}

// A player reads "((l 7) TYPE STATE x y vx vy body neck ... (s stamina effort
// recovery capacity) ...)"; the goalie's state carries the bit 0x8.
void GameLogTruth::readShow(const std::string &line) {
  const long time = std::strtol(line.c_str() + 6, nullptr, 10);
  // Times outside 0..100000 are dropped, which bounds how far cycles_ can be resized.
  if (time < 0 || time > 100000) {
    return;
  }
  if (static_cast<long>(cycles_.size()) <= time) {
    cycles_.resize(time + 1);
  }
  TrueCycle &shown = cycles_[time];
  // Resetting makes a second show of the same cycle replace the first entirely; players missing
  // from it stay absent.
  shown = TrueCycle();
  shown.shown = true;
  ++show_count_;
  const char *text = line.c_str();
  // Each "((" opens one player entry; searching from at + 2 moves past the entry just read.
  for (const char *at = std::strstr(text, "(("); at != nullptr; at = std::strstr(at + 2, "((")) {
    char side = 0;
    int unum = 0;
    int type = 0;
    unsigned state = 0;
    if (std::sscanf(at, "((%c %d) %d %x", &side, &unum, &type, &state) != 4 ||
        (side != 'l' && side != 'r') || unum < 1 || unum > 11) {
      continue;
    }
    const char *numbers = std::strstr(at, "(s ");
    TruePlayer player;
    std::sscanf(at, "((%*c %*d) %*d %*x %lf %lf %lf %lf", &player.x, &player.y, &player.vx,
                &player.vy);
    player.state = state;
    const char *counts = std::strstr(at, "(c ");
    int kicks = 0;
    int dashes = 0;
    int turns = 0;
    // With counts 5 12 3 in one show and 5 13 3 in the next, this player's dashes is 1; counts_
    // moves on even when the stamina part below is missing.
    if (counts != nullptr && std::sscanf(counts, "(c %d %d %d", &kicks, &dashes, &turns) == 3) {
      std::array<int, 3> &before = counts_[side == 'l' ? 0 : 1][unum - 1];
      player.kicks = kicks - before[0];
      player.dashes = dashes - before[1];
      player.turns = turns - before[2];
      before = {kicks, dashes, turns};
    }
    // A player without a readable (s ...) group is left absent in this cycle.
    if (numbers == nullptr ||
        std::sscanf(numbers, "(s %lf %lf %lf %lf)", &player.stamina, &player.effort,
                    &player.recovery, &player.capacity) != 4) {
      continue;
    }
    player.present = true;
    player.type = type;
    player.goalie = (state & 0x8) != 0;
    shown.players[side == 'l' ? 0 : 1][unum - 1] = player;
  }
}

} // namespace test
} // namespace zanto
