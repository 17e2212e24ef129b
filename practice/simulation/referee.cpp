/*
 * Runs the match clock and the play modes. begin starts a countdown, standStep counts it down
 * while the clock stands, and judgeStep moves the cycle on and judges each running step.
 * judgeClock ends halves first. Then a set play becomes play on once its taker kicks or once it
 * lasts too long. In play on, judgeBall turns a ball past a line into a goal, kick-in, corner kick
 * or goal kick. Each set play names one taker, the only player mayKick allows, and each change
 * pushes a text onto the caller's list.
 */
#include "practice/simulation/referee.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

// Where the ball waits for a goal kick: the corner of the goal area.
constexpr double GOAL_KICK_X = 47.0;
constexpr double GOAL_KICK_Y = 9.16;

} // namespace

std::string Referee::sideText(const std::string &word, zanto::Side side) {
  return word + (side == zanto::LEFT ? "_l" : "_r");
}

// A second call does nothing, so the countdown starts only once.
void Referee::begin() {
  if (begun_) {
    return;
  }
  begun_ = true;
  mode_ = Mode::BeforeKickOff;
  stand_steps_ = settings_.kick_off_wait;
}

bool Referee::clockStands() const {
  return mode_ == Mode::BeforeKickOff || mode_ == Mode::AfterGoal || mode_ == Mode::TimeOver;
}

bool Referee::isSetPlay() const {
  return mode_ == Mode::KickOff || mode_ == Mode::KickIn || mode_ == Mode::CornerKick ||
         mode_ == Mode::GoalKick;
}

// In the standing modes (before kick-off, after a goal, time over) nobody may kick.
bool Referee::mayKick(int index) const {
  if (mode_ == Mode::PlayOn) {
    return true;
  }
  return isSetPlay() && index == taker_;
}

void Referee::standStep(World &world, std::vector<std::string> &texts) {
  if (mode_ == Mode::TimeOver) {
    return;
  }
  // The count falls before the test, so a kick_off_wait of 50 kicks off on the 50th stand step,
  // and a wait of 0 or 1 kicks off on the first.
  if (--stand_steps_ > 0) {
    return;
  }
  kickOff(world, texts);
}

void Referee::kickOff(World &world, std::vector<std::string> &texts) {
  const zanto::Side side = next_kick_off_;
  world.lineUp(side);
  // A kick-off before kick-off starts a half; the others follow goals.
  if (mode_ == Mode::BeforeKickOff) {
    // Only kick-offs out of BeforeKickOff refresh anything, so a kick-off after a goal (mode
    // AfterGoal) leaves stamina and capacity as they are.
    if (half_ <= settings_.halves) {
      world.refreshStamina();
    } else {
      world.refreshCapacity();
    }
  }
  kicked_off_ = true;
  startSetPlay(Mode::KickOff, side, world);
  texts.push_back(sideText("kick_off", side));
}

void Referee::startSetPlay(Mode mode, zanto::Side side, World &world) {
  mode_ = mode;
  mode_side_ = side;
  set_play_start_ = cycle_;
  taker_ = -1;
  double best = 0.0;
  for (int unum = 1; unum <= world.playersPerTeam(); ++unum) {
    const PlayerState &player = world.player(side, unum);
    // The goalie only takes goal kicks; field players take the rest.
    if (player.goalie() != (mode == Mode::GoalKick)) {
      continue;
    }
    const double distance = player.pos.distance(world.ball().pos);
    // The nearest eligible player takes it, and the strict comparison keeps the lower number on a
    // tie. With no eligible player, as for a kick-in by a team of one goalie, taker_ stays -1 and
    // nobody may kick. Only drop_ball_time then ends the set play.
    if (taker_ < 0 || distance < best) {
      best = distance;
      taker_ = World::indexOf(side, unum);
    }
  }
}

void Referee::playOn(const std::string &text, std::vector<std::string> &texts) {
  mode_ = Mode::PlayOn;
  mode_side_ = zanto::NEUTRAL;
  play_on_start_ = cycle_;
  taker_ = -1;
  texts.push_back(text);
}

void Referee::judgeStep(World &world, const std::vector<int> &kickers,
                        std::vector<std::string> &texts) {
  ++cycle_;
  if (!kickers.empty()) {
    // When several players kick, the last index in the list counts as the last touch.
    last_touch_ = world.players()[kickers.back()].side;
  }
  // The clock comes first, so a step that ends a half skips the set-play and ball checks.
  if (judgeClock(world, texts)) {
    return;
  }
  if (isSetPlay()) {
    if (std::find(kickers.begin(), kickers.end(), taker_) != kickers.end()) {
      playOn("play_on", texts);
    } else if (cycle_ - set_play_start_ >= settings_.drop_ball_time) {
      playOn("drop_ball", texts);
    }
  }
  // This also covers a set play that has just become play on, so the ball is judged in that same
  // step.
  if (mode_ == Mode::PlayOn) {
    judgeBall(world, texts);
  }
}

long Referee::halfEnd() const {
  // This is the cycle at which the current half ends, counted from the start. With 2 halves of
  // 3000 and extra halves of 1000, half 2 ends at 6000 and half 3 at 2 x 3000 + 1 x 1000 = 7000.
  const long normal = std::min(half_, settings_.halves);
  const long extra = std::max(0, half_ - settings_.halves);
  return normal * settings_.half_cycles + extra * settings_.extra_half_cycles;
}

bool Referee::anotherHalf() const {
  if (half_ < settings_.halves) {
    return true;
  }
  // Example: with 2 halves and 2 extra halves, a level score after half 2 gives half 3, half 3
  // always gives half 4, and after half 4 the game ends.
  if (half_ >= settings_.halves + settings_.extra_halves) {
    return false;
  }
  // Extra time only for a level score; once begun, it is played out.
  return half_ > settings_.halves || score_left_ == score_right_;
}

bool Referee::judgeClock(World &world, std::vector<std::string> &texts) {
  if (cycle_ < halfEnd()) {
    return false;
  }
  if (!anotherHalf()) {
    mode_ = Mode::TimeOver;
    mode_side_ = zanto::NEUTRAL;
    taker_ = -1;
    texts.push_back("time_over");
    return true;
  }
  ++half_;
  // Only the first extra half is announced as time_extended; the later ones are announced as
  // half_time.
  texts.push_back(half_ == settings_.halves + 1 ? "time_extended" : "half_time");
  texts.push_back("before_kick_off");
  mode_ = Mode::BeforeKickOff;
  mode_side_ = zanto::NEUTRAL;
  taker_ = -1;
  stand_steps_ = settings_.kick_off_wait;
  // Halves are kicked off by the two teams in turn.
  next_kick_off_ = half_ % 2 == 0 ? zanto::RIGHT : zanto::LEFT;
  // Players line up now, although the kick-off itself waits kick_off_wait stand steps.
  world.lineUp(next_kick_off_);
  return true;
}

void Referee::judgeBall(World &world, std::vector<std::string> &texts) {
  const PhysicsParams &field = world.physics();
  const Vec2 ball = world.ball().pos;
  const bool over_goal_line = std::fabs(ball.x) > field.pitch_half_length;
  const bool over_side_line = std::fabs(ball.y) > field.pitch_half_width;
  if (!over_goal_line && !over_side_line) {
    return;
  }
  const zanto::Side other_than_last = zanto::oppositeSide(last_touch_);
  // Over a goal line with |y| below half the goal width is a goal; anything else past a line is
  // out of play.
  if (over_goal_line && std::fabs(ball.y) < 0.5 * field.goal_width) {
    // A ball in the right goal is a goal for the left team, and vice versa.
    const zanto::Side scorer = ball.x > 0.0 ? zanto::LEFT : zanto::RIGHT;
    const int score = scorer == zanto::LEFT ? ++score_left_ : ++score_right_;
    texts.push_back(sideText("goal", scorer) + "_" + std::to_string(score));
    world.stopBall();
    mode_ = Mode::AfterGoal;
    mode_side_ = scorer;
    taker_ = -1;
    stand_steps_ = settings_.goal_wait;
    next_kick_off_ = zanto::oppositeSide(scorer);
    return;
  }
  const double sign_y = ball.y < 0.0 ? -1.0 : 1.0;
  // This is tested before the goal line, so a ball out past a corner, beyond both lines, is a
  // kick-in. The ball is placed on the side line at its own x, clamped to the pitch, for the team
  // that did not touch it last.
  if (over_side_line) {
    const double x = std::clamp(ball.x, -field.pitch_half_length, field.pitch_half_length);
    world.placeBall(Vec2(x, sign_y * field.pitch_half_width));
    startSetPlay(Mode::KickIn, other_than_last, world);
    texts.push_back(sideText("kick_in", other_than_last));
    return;
  }
  // Over a goal line beside the goal: the defenders of that end (right end
  // for x > 0) get a goal kick unless they touched the ball last.
  const zanto::Side defenders = ball.x > 0.0 ? zanto::RIGHT : zanto::LEFT;
  const double sign_x = ball.x < 0.0 ? -1.0 : 1.0;
  if (last_touch_ == defenders) {
    const zanto::Side attackers = zanto::oppositeSide(defenders);
    // A corner kick starts at the corner of that end, on the side of the ball's y.
    world.placeBall(Vec2(sign_x * field.pitch_half_length, sign_y * field.pitch_half_width));
    startSetPlay(Mode::CornerKick, attackers, world);
    texts.push_back(sideText("corner_kick", attackers));
  } else {
    // Example: a ball out beside the goal at x = 60, y = -20 after a left-team touch gives the
    // right team a goal kick from (47, -9.16).
    world.placeBall(Vec2(sign_x * GOAL_KICK_X, sign_y * GOAL_KICK_Y));
    startSetPlay(Mode::GoalKick, defenders, world);
    texts.push_back(sideText("goal_kick", defenders));
  }
}

} // namespace practice
