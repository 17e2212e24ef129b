#ifndef ZANTO_TESTS_STAMINA_GAME_LOG_TRUTH_H
#define ZANTO_TESTS_STAMINA_GAME_LOG_TRUTH_H

#include "zanto/game/side.h"

#include <array>
#include <string>
#include <vector>

namespace zanto {
namespace test {

/// One player's true stamina model as the server's game log shows it.
struct TruePlayer {
  bool present = false;
  int type = -1;
  bool goalie = false;
  double stamina = 0.0;
  double effort = 0.0;
  double recovery = 0.0;
  double capacity = 0.0;
  /// The server's state bits: 0x400 bumped into the ball, 0x800 into a
  /// player, 0x10000 into a goal post in the step to this show.
  unsigned state = 0;
  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  /// Commands the server carried out in the step to this show.
  int kicks = 0;
  int dashes = 0;
  int turns = 0;

  bool collided() const { return (state & (0x400u | 0x800u | 0x10000u)) != 0; }
};

/// Both teams as the last show of one cycle gives them.
struct TrueCycle {
  bool shown = false;
  std::array<std::array<TruePlayer, 11>, 2> players;

  const TruePlayer &player(Side side, int unum) const {
    return players[side == LEFT ? 0 : 1][unum - 1];
  }
};

/// The truth of a game log (format ULG6): for every cycle, the players'
/// `(s stamina effort recovery capacity)` of the last show of that cycle.
class GameLogTruth {
public:
  /// Reads the lines of a game log; lines other than shows are skipped.
  explicit GameLogTruth(const std::vector<std::string> &lines);

  /// The cycle's truth, or one with shown false for a cycle the log lacks.
  const TrueCycle &cycle(long cycle) const;
  long lastCycle() const { return static_cast<long>(cycles_.size()) - 1; }
  int showCount() const { return show_count_; }

private:
  void readShow(const std::string &line);

  std::vector<TrueCycle> cycles_;
  /// The command counts of the previous show, per player.
  std::array<std::array<std::array<int, 3>, 11>, 2> counts_{};
  TrueCycle absent_;
  int show_count_ = 0;
};

} // namespace test
} // namespace zanto

#endif
