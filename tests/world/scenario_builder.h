#ifndef ZANTO_TESTS_WORLD_SCENARIO_BUILDER_H
#define ZANTO_TESTS_WORLD_SCENARIO_BUILDER_H

#include "zanto/game/side.h"

#include <map>
#include <string>
#include <utility>

namespace zanto {
namespace test {

/// One player as the server would show it in a global view.
struct PlayerState {
  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  double body = 0.0;
  double neck = 0.0;
  bool goalie = false;
  bool pointing = false;
  double point_dir = 0.0;
  bool tackling = false;
};

/// Writes see_global texts of the current protocol from ball and player
/// states, so tests can drive the visual sensor with what the server sends.
class ScenarioBuilder {
public:
  explicit ScenarioBuilder(const std::string &left_team = "Ours",
                           const std::string &right_team = "Theirs");

  /// The state of a player, added at the centre at rest if not yet present.
  PlayerState &player(Side side, int unum);
  void removePlayer(Side side, int unum);
  void setBall(double x, double y, double vx = 0.0, double vy = 0.0);

  /// Places all 22 players far from each other, from the ball at the centre
  /// and from the goal posts, at rest; goalies are number 1.
  void placeLineUp();

  /// Lets every player and the ball drift one cycle: position plus velocity,
  /// velocity times the given decays. Bodies stay.
  void drift(double player_decay, double ball_decay);

  std::string seeGlobal(long cycle) const;

private:
  std::string team_name_[2];
  double ball_[4] = {0.0, 0.0, 0.0, 0.0};
  std::map<std::pair<int, int>, PlayerState> players_; ///< key: (0 left / 1 right, unum)
};

} // namespace test
} // namespace zanto

#endif
