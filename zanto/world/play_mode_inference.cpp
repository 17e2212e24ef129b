#include "zanto/world/play_mode_inference.h"

#include "zanto/rules/server_param.h"
#include "zanto/world/internal/pitch.h"
#include "zanto/world/motion_law.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

/// A placed ball shows exactly zero; a ball in play never decays to it.
bool atRest(const SeenBall &ball) {
  return ball.vel.x == 0.0 && ball.vel.y == 0.0;
}

/// A goal kick goes on until the ball has left the penalty area; the
/// margin keeps the referee's own reading of the line on the safe side.
bool clearOfPenaltyAreas(const Vec2D &pos) {
  const double margin = 1.0;
  const double area_front = PITCH_HALF_LENGTH - PENALTY_AREA_LENGTH - margin;
  const double area_side = PENALTY_AREA_HALF_WIDTH + margin;
  return std::fabs(pos.x) < area_front || std::fabs(pos.y) > area_side;
}

/// Where the referee puts the ball for a kick-in (on a touch line), a corner
/// kick, a goal kick (a corner of the goal area) or a kick-off. The server
/// places it on these numbers exactly.
bool onSetPlaySpot(const Vec2D &pos) {
  const double x = std::fabs(pos.x);
  const double y = std::fabs(pos.y);
  const double corner_margin = ServerParam::instance().ckick_margin();
  return y == PITCH_HALF_WIDTH ||
         (x == PITCH_HALF_LENGTH - corner_margin && y == PITCH_HALF_WIDTH - corner_margin) ||
         (x == PITCH_HALF_LENGTH - GOAL_AREA_LENGTH && y == GOAL_AREA_HALF_WIDTH) ||
         (x == 0.0 && y == 0.0);
}

} // namespace

void PlayModeInference::heardReferee(const PlayModeState &mode) {
  referee_mode_ = mode;
  word_time_ = mode.time();
  guess_ = Guess::None;
  last_rest_cycle_ = -1;
  moved_since_word_ = false;
  first_free_step_.reset();
}

std::optional<PlayModeInference::Correction>
PlayModeInference::sawStandingClock(const PlayModeState &current) {
  if (guess_ == Guess::Stopped || current.isCycleStoppedMode()) {
    return std::nullopt;
  }
  guess_ = Guess::Stopped;
  Correction stop;
  stop.guess = Guess::Stopped;
  return stop;
}

std::optional<PlayModeInference::Correction>
PlayModeInference::observe(const SimTime &time, const SeenBall &ball,
                           const PlayModeState &current) {
  std::optional<Correction> correction;
  if (seen_ && guess_ == Guess::Stopped && time.cycle > last_time_.cycle) {
    // The clock runs again; the set play that follows a stop holds the ball
    // until someone kicks it.
    guess_ = Guess::SetPlay;
  }
  const bool next_cycle = seen_ && time.cycle == last_time_.cycle + 1 && time.stopped == 0;
  if (next_cycle && afterTheWord(last_time_) && current.kind() != PlayOn &&
      mayHaveGoneOn(current.kind(), ball) && movesFreely(last_ball_, ball)) {
    if (first_free_step_ && first_free_step_end_ == last_time_) {
      correction = first_free_step_;
      guess_ = Guess::PlayOn;
      moved_since_word_ = true;
      first_free_step_.reset();
    } else {
      first_free_step_ = playWentOn(last_time_);
      first_free_step_end_ = time;
    }
  } else if (afterTheWord(time) && current.kind() == PlayOn && placed(ball)) {
    correction = Correction();
    correction->guess = Guess::SetPlay;
    guess_ = Guess::SetPlay;
  }
  if (afterTheWord(time)) {
    if (atRest(ball)) {
      last_rest_cycle_ = time.cycle;
    } else {
      moved_since_word_ = true;
    }
  }
  seen_ = true;
  last_time_ = time;
  last_ball_ = ball;
  return correction;
}

bool PlayModeInference::afterTheWord(const SimTime &earlier) const {
  return !(earlier < word_time_);
}

// Penalty kicks let the ball run outside play on, and a game that is over
// stays over: those words stand whatever the ball does.
bool PlayModeInference::mayHaveGoneOn(PlayModeKind kind, const SeenBall &ball) {
  switch (kind) {
  case GoalKick:
    return clearOfPenaltyAreas(ball.pos);
  case BeforeKickOff:
  case KickOff:
  case KickIn:
  case FreeKick:
  case CornerKick:
  case AfterGoal:
  case OffSide:
  case HalfTime:
  case Mode14:
  case Mode15:
  case BackPass:
  case FreeKickFault:
  case CatchFault:
  case IndirectFreeKick:
  case GoalieCatch:
  case NoMode:
    return true;
  default:
    return false;
  }
}

bool PlayModeInference::movesFreely(const SeenBall &before, const SeenBall &after) {
  if (atRest(after)) {
    return false;
  }
  const std::optional<ObservedMove> observed =
      MotionLaw::observe(MotionSample{before.pos, after.pos, after.vel});
  return observed && MotionLaw::followsDecay(ServerParam::instance().ball_decay(), *observed);
}

// A ball in play that once moved never shows an exact zero again, and one
// at rest moves only with a velocity to show for it.
bool PlayModeInference::placed(const SeenBall &ball) const {
  if (!atRest(ball)) {
    return false;
  }
  // The spot of a set play is telling enough to read across the word too: a
  // lost call may have been made right after it.
  return moved_since_word_ || (seen_ && ball.pos != last_ball_.pos && onSetPlaySpot(ball.pos));
}

// The referee announces play on at the cycle whose step carries the kick:
// the last cycle at which the ball was seen at rest, or later, and before
// the first cycle at which it was seen moving.
PlayModeInference::Correction PlayModeInference::playWentOn(const SimTime &previous) const {
  Correction on;
  on.guess = Guess::PlayOn;
  on.play_on_latest = atRest(last_ball_) ? previous.cycle : previous.cycle - 1;
  const long earliest = last_rest_cycle_ >= 0 ? last_rest_cycle_ : word_time_.cycle;
  on.play_on_earliest = std::max(0L, std::min(earliest, on.play_on_latest));
  on.play_on_latest = std::max(on.play_on_earliest, on.play_on_latest);
  return on;
}

} // namespace zanto
