// The play mode mended from the global views when a referee message was
// lost, and views that are repeated, late or steps of an unannounced stop.
#include "support/game_event_print.h"
#include "support/recording_sink.h"
#include "world/world_feeder.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zanto {
namespace test {
namespace {

using Guess = PlayModeInference::Guess;
using Strings = std::vector<std::string>;

const double BALL_DECAY = 0.94;

/// A match whose referee last said `mode` at cycle 1; every player stands
/// apart, the ball rests at the centre, and opponent 7 was substituted.
class ViewedMode : public testing::Test {
protected:
  void start(const std::string &mode) {
    feeder_.world.useMotionAnalysis(true);
    feeder_.scene.placeLineUp();
    feeder_.see({0, 0});
    feeder_.referee(mode, {1, 0});
    feeder_.see({1, 0});
    feeder_.world.recordPlayerType(RIGHT, 7, -1);
    feeder_.reports.reports.clear();
  }

  /// The ball, at rest at `from` in the last view, was kicked and shows
  /// its first free move in the view of `cycle`.
  void kick(long cycle, Vec2D from, Vec2D move) {
    feeder_.scene.setBall(from.x + move.x, from.y + move.y, move.x * BALL_DECAY,
                          move.y * BALL_DECAY);
    feeder_.see({cycle, 0});
  }

  /// The ball rolls on by its velocity in the view of `cycle`.
  void roll(long cycle) {
    feeder_.scene.drift(1.0, BALL_DECAY);
    feeder_.see({cycle, 0});
  }

  /// Opponent 7 runs freely at decay 0.48 (type 2) in the view of `cycle`.
  void run7(long cycle) {
    PlayerState &state = feeder_.scene.player(RIGHT, 7);
    state.x += 0.6;
    state.vx = 0.6 * 0.48;
    feeder_.see({cycle, 0});
  }

  /// The lines that tell of the play mode, without the gap reports.
  Strings modeLines() const {
    Strings lines;
    for (const std::string &line : feeder_.reports.lines()) {
      if (line.find("play mode") != std::string::npos) {
        lines.push_back(line);
      }
    }
    return lines;
  }
  const CoachWorldModel &world() const { return feeder_.world; }

  WorldFeeder feeder_;
};

// The kick-off's play_on was lost: the ball running freely from cycle 2 to 3
// and on to 4 tells that play went on at cycle 2, and the analysis judges
// again.
TEST_F(ViewedMode, BallRunningFreelyAfterTheKickOffMeansPlayOn) {
  start("kick_off_l");
  feeder_.see({2, 0});
  kick(3, Vec2D(0, 0), Vec2D(1.5, 0.3));
  EXPECT_EQ(KickOff, world().playMode().kind());
  roll(4);
  EXPECT_EQ(PlayOn, world().playMode().kind());
  EXPECT_EQ(Guess::PlayOn, world().playModeInference().guess());
  EXPECT_EQ(2, world().freeform().playOnStart());
  EXPECT_EQ(2, world().freeform().playOnEarliestStart());
  EXPECT_EQ(Strings{"coach: [4, 0] play mode from the view: play_on since cycle 2 (the ball moves "
                    "freely)"},
            modeLines());

  run7(5);
  run7(6);
  EXPECT_EQ(2, world().playerTypeOf(RIGHT, 7));
}

// Views lost around the kick leave a range of cycles the play on may have
// started at; a freeform message waits for a window open for all of them.
TEST_F(ViewedMode, StartOfPlayOnSeenLateIsARangeOfCycles) {
  start("kick_in_l");
  feeder_.scene.setBall(10.0, 34.0);
  feeder_.see({2, 0});
  kick(5, Vec2D(10.0, 34.0), Vec2D(0.0, -1.0)); // cycles 3 and 4 were lost
  roll(6);
  EXPECT_EQ(KickIn, world().playMode().kind());
  roll(7);
  EXPECT_EQ(PlayOn, world().playMode().kind());
  EXPECT_EQ(4, world().freeform().playOnStart());
  EXPECT_EQ(2, world().freeform().playOnEarliestStart());
  EXPECT_EQ(Strings{"coach: [7, 0] play mode from the view: play_on since cycle 4 or earlier, "
                    "not before 2 (the ball moves freely)"},
            modeLines());
}

TEST_F(ViewedMode, GoalKickGoesOnWhileTheBallRunsInsideThePenaltyArea) {
  start("goal_kick_r");
  feeder_.scene.setBall(47.0, 9.16);
  feeder_.see({2, 0});
  kick(3, Vec2D(47.0, 9.16), Vec2D(-2.0, 0.5));
  roll(4);
  EXPECT_EQ(GoalKick, world().playMode().kind());
  for (long cycle = 5; world().playMode().kind() == GoalKick && cycle < 20; ++cycle) {
    roll(cycle);
  }
  EXPECT_EQ(PlayOn, world().playMode().kind());
  EXPECT_LT(std::fabs(world().ball().pos.x), 0.5 * 105.0 - 16.5 - 1.0);
}

class StandingWord : public ViewedMode, public testing::WithParamInterface<const char *> {};

// Penalty kicks and the end of the game let the ball run as it may.
TEST_P(StandingWord, StandsWhateverTheBallDoes) {
  start(GetParam());
  kick(2, Vec2D(0, 0), Vec2D(1.5, 0.0));
  roll(3);
  EXPECT_EQ(Guess::None, world().playModeInference().guess());
  EXPECT_EQ(Strings{}, modeLines());
}

INSTANTIATE_TEST_SUITE_P(Words, StandingWord, testing::Values("penalty_taken_l", "time_over"));

// A kick-in whose call was lost: the ball, moving in play on, is found at
// rest; nothing is judged until it runs freely again.
TEST_F(ViewedMode, BallStoppedDeadInPlayOnMeansASetPlay) {
  start("play_on");
  feeder_.scene.setBall(5.0, 30.0, 0.5, 0.5);
  feeder_.see({2, 0});
  feeder_.scene.setBall(5.2, 34.0);
  feeder_.see({3, 0});
  EXPECT_EQ(NoMode, world().playMode().kind());
  EXPECT_EQ(Guess::SetPlay, world().playModeInference().guess());
  EXPECT_EQ(
      Strings{"coach: [3, 0] play mode from the view: a set play (the ball was stopped dead)"},
      modeLines());

  run7(4);
  run7(5);
  EXPECT_EQ(std::vector<int>(7, 0), world().analyzer().opponents()[6].motion_misses);

  kick(6, Vec2D(5.2, 34.0), Vec2D(1.0, -1.0));
  roll(7);
  EXPECT_EQ(PlayOn, world().playMode().kind());
}

// The ball was never seen moving after the play_on: a kick-out and the
// placing fell between two views. The touch line tells the placing apart
// from a ball nobody kicked.
TEST_F(ViewedMode, BallMovedToRestOntoASetPlaySpotMeansASetPlay) {
  start("play_on");
  feeder_.scene.setBall(10.0, 20.0);
  feeder_.see({2, 0});
  EXPECT_EQ(Guess::None, world().playModeInference().guess());
  feeder_.scene.setBall(9.0, -34.0);
  feeder_.see({3, 0});
  EXPECT_EQ(Guess::SetPlay, world().playModeInference().guess());
}

TEST_F(ViewedMode, TheRefereesWordWinsAndOnlyViewsAfterItCount) {
  start("kick_off_l");
  kick(2, Vec2D(0, 0), Vec2D(1.5, 0.0));
  roll(3);
  ASSERT_EQ(PlayOn, world().playMode().kind());

  // The kick-in is called at cycle 4; the ball still rolled into that view
  // and the next.
  feeder_.referee("kick_in_r", {4, 0});
  roll(4);
  roll(5);
  EXPECT_EQ(KickIn, world().playMode().kind());
  EXPECT_EQ(Guess::None, world().playModeInference().guess());

  // A call of an earlier cycle held back on the way changes nothing.
  feeder_.referee("play_on", {3, 0});
  EXPECT_EQ(KickIn, world().playMode().kind());
}

// Without a stop call the clock seems to run, but a second, different view
// of cycle 5 is the next step of a standing clock.
TEST_F(ViewedMode, DifferentViewOfTheSameCycleIsAStepOfAStop) {
  start("play_on");
  feeder_.see({5, 0});
  feeder_.scene.player(LEFT, 3).x += 0.4;
  feeder_.see({5, 0});
  EXPECT_EQ(SimTime(5, 1), world().seeTime());
  EXPECT_EQ(Guess::Stopped, world().playModeInference().guess());
  EXPECT_EQ(NoMode, world().playMode().kind());
  EXPECT_EQ(Strings{"coach: [5, 1] play mode from the view: a stop of play (the clock stands at "
                    "cycle 5)"},
            modeLines());

  // The clock then stands in this mode, until the cycle moves on.
  feeder_.world.advanceClock(5, true);
  feeder_.world.advanceClock(5, true);
  EXPECT_EQ(SimTime(5, 1), world().clock().now());
  feeder_.see({6, 0});
  EXPECT_EQ(Guess::SetPlay, world().playModeInference().guess());
  EXPECT_EQ(1u, modeLines().size());
}

TEST_F(ViewedMode, RepeatedAndLateViewsAreIgnoredAndCounted) {
  start("play_on");
  feeder_.scene.setBall(1.0, 2.0, 0.5, 0.0);
  feeder_.see({5, 0});
  feeder_.see({5, 0});
  feeder_.see({4, 0});
  EXPECT_EQ(1, world().viewFilter().repeatedViews());
  EXPECT_EQ(1, world().viewFilter().olderViews());
  EXPECT_EQ(SimTime(5, 0), world().seeTime());
  EXPECT_EQ(SimTime(5, 0), world().time());
  EXPECT_EQ(Guess::None, world().playModeInference().guess());
  // One gap report for the jump from cycle 1 to 5, nothing for the rest.
  EXPECT_EQ(1u, feeder_.reports.reports.size());
}

} // namespace
} // namespace test
} // namespace zanto
