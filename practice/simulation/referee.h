#ifndef PRACTICE_SIMULATION_REFEREE_H
#define PRACTICE_SIMULATION_REFEREE_H

#include "practice/simulation/world.h"

#include <string>
#include <vector>

namespace practice {

/// The referee's settings, in cycles and steps.
struct RefereeSettings {
  long half_cycles = 3000;
  int halves = 2;
  /// Played when the score is level after the normal halves.
  int extra_halves = 0;
  long extra_half_cycles = 1000;
  int kick_off_wait = 50; // steps before each kick-off, clock standing
  int goal_wait = 30;     // steps after a goal, clock standing
  long drop_ball_time = 100;
};

/// The clock and the play modes. Before each kick-off and after a goal the
/// clock stands while the steps go on; otherwise each step is one cycle. The
/// referee announces kick-offs, the end of set plays, balls out of play
/// (kick-in, corner kick, goal kick), goals, half time and the end of the game
/// in the server's own words. A level score after the normal halves brings the
/// extra halves ("time_extended"). The kick-off of each normal half refreshes
/// every player's stamina; that of an extra half only the capacity.
class Referee {
public:
  enum class Mode {
    BeforeKickOff,
    KickOff,
    PlayOn,
    KickIn,
    CornerKick,
    GoalKick,
    AfterGoal,
    TimeOver
  };

  explicit Referee(const RefereeSettings &settings) : settings_(settings) {}

  /// Starts the countdown to the first kick-off.
  void begin();
  bool begun() const { return begun_; }

  /// True while steps pass without the cycle moving on.
  bool clockStands() const;
  /// One step with the clock standing; counts down to the next kick-off.
  void standStep(World &world, std::vector<std::string> &texts);
  /// After a step with a running clock: the cycle moves on and the referee
  /// judges what happened (kicks are the indexes of the players who kicked).
  void judgeStep(World &world, const std::vector<int> &kickers, std::vector<std::string> &texts);

  long cycle() const { return cycle_; }
  Mode mode() const { return mode_; }
  zanto::Side modeSide() const { return mode_side_; }
  bool isPlayOn() const { return mode_ == Mode::PlayOn; }
  bool isSetPlay() const;
  long playOnStart() const { return play_on_start_; }
  bool kickedOff() const { return kicked_off_; }
  bool over() const { return mode_ == Mode::TimeOver; }
  /// 1 and 2 for the normal halves of a default match, then the extra halves.
  int half() const { return half_; }
  int score(zanto::Side side) const { return side == zanto::LEFT ? score_left_ : score_right_; }
  /// Index of the player who takes the current set play, -1 outside set plays.
  int taker() const { return taker_; }
  /// Whether that player may touch the ball now.
  bool mayKick(int index) const;

private:
  void kickOff(World &world, std::vector<std::string> &texts);
  void startSetPlay(Mode mode, zanto::Side side, World &world);
  void playOn(const std::string &text, std::vector<std::string> &texts);
  bool judgeClock(World &world, std::vector<std::string> &texts);
  long halfEnd() const;
  bool anotherHalf() const;
  void judgeBall(World &world, std::vector<std::string> &texts);
  static std::string sideText(const std::string &word, zanto::Side side);

  RefereeSettings settings_;
  bool begun_ = false;
  bool kicked_off_ = false;
  long cycle_ = 0;
  Mode mode_ = Mode::BeforeKickOff;
  zanto::Side mode_side_ = zanto::NEUTRAL;
  int stand_steps_ = 0;
  zanto::Side next_kick_off_ = zanto::LEFT;
  int half_ = 1;
  int score_left_ = 0;
  int score_right_ = 0;
  long play_on_start_ = 0;
  long set_play_start_ = 0;
  int taker_ = -1;
  zanto::Side last_touch_ = zanto::LEFT;
};

} // namespace practice

#endif
