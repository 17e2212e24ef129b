#ifndef REPLAY_STEP_H
#define REPLAY_STEP_H

#include <array>
#include <string>

namespace replay {

constexpr int TEAM_SIZE = 11;
/// Left 1 to 11, then right 1 to 11: the order of the game log's show lines.
constexpr int PLAYER_COUNT = 2 * TEAM_SIZE;

/// One player as a step shows it.
struct PlayerSample {
  bool on_field = false; // listed in the step and taking part
  double x = 0.0;
  double y = 0.0;
  double body = 0.0; // degrees
  int type = 0;
  double stamina = 0.0;
  double effort = 0.0;
  double recovery = 0.0;
  double capacity = 0.0;
};

/// The pitch after one step of the simulator.
struct Step {
  long cycle = 0;
  std::string play_mode;
  int score_left = 0;
  int score_right = 0;
  double ball_x = 0.0;
  double ball_y = 0.0;
  std::array<PlayerSample, PLAYER_COUNT> players{};
};

} // namespace replay

#endif
