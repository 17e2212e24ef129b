/*
 * Tests the coach's game clock, which advanceClock moves by a cycle number and whether that cycle
 * came from a see_global view; clock().now() returns a SimTime of cycle and stopped count. While
 * the play mode stops the server's clock, each further global view of the same cycle raises the
 * stopped count. While play runs, only a later cycle moves the clock. The referee's mode therefore
 * has to be applied, through applyReferee, before the clock steps whose outcome it decides.
 * Reports about cycle jumps go to a RecordingSink set as the model's reporter.
 */
#include "support/recording_sink.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/world/coach_world_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zanto::CoachWorldModel;
using zanto::PlayModeState;
using zanto::Reporter;
using zanto::SimTime;

namespace {

// One clock step: the cycle fed, its source (see_global or hear), and the SimTime the clock must
// show afterwards.
struct Step {
  long cycle;
  bool by_see_global;
  SimTime expected;
};

// Feeds the steps in order, checking the clock after each.
void expectTimes(CoachWorldModel &world, const std::vector<Step> &steps) {
  // Order matters: each step's expected time depends on the clock state the earlier steps left
  // behind.
  for (const Step &step : steps) {
    world.advanceClock(step.cycle, step.by_see_global);
    EXPECT_EQ(step.expected, world.clock().now())
        << "after cycle " << step.cycle << (step.by_see_global ? " (see_global)" : " (hear)");
  }
}

// Runs a referee string through a copy of the model's PlayModeState and applies the updated copy
// at the clock's current time. update must accept the mode, or the helper fails the test.
void applyReferee(CoachWorldModel &world, const std::string &mode) {
  PlayModeState state = world.playMode();
  ASSERT_TRUE(state.update(mode, world.clock().now()));
  world.applyPlayMode(state, world.clock().now());
}

TEST(GameClockTest, StartsStandingStillBeforeKickOffAtCycleZero) {
  CoachWorldModel world;
  EXPECT_EQ(SimTime(0, 0), world.clock().now());
  // before_kick_off is a cycle-stopped mode, so the first views of cycle 0 count up the stopped
  // part.
  EXPECT_TRUE(world.playMode().isCycleStoppedMode());
  // The model's own time waits for the first view or play mode.
  EXPECT_EQ(SimTime(-1, 0), world.time());
}

TEST(GameClockTest, StoppedClockCountsUpOnlyGlobalViewsOfTheSameCycle) {
  CoachWorldModel world;
  // Trace: three global views of cycle 0 give [0, 1], [0, 2] and [0, 3]. A heard 0 between them
  // leaves [0, 2]. Cycle 1 resets the stopped part to 0.
  expectTimes(world, {
                         {0, true, SimTime(0, 1)},
                         {0, true, SimTime(0, 2)},
                         {0, false, SimTime(0, 2)}, // heard: same moment
                         {0, true, SimTime(0, 3)},
                         {1, true, SimTime(1, 0)}, // return from the stop
                         {1, true, SimTime(1, 1)}, // still stopped until the referee says
                     });
}

TEST(GameClockTest, RunningClockTakesEveryLaterCycleAsItComes) {
  CoachWorldModel world;
  applyReferee(world, "play_on");
  // Trace: a heard 9 moves the clock to 9. A later view of cycle 7 does not set it back.
  expectTimes(world, {
                         {5, true, SimTime(5, 0)},
                         {5, true, SimTime(5, 0)},
                         {5, false, SimTime(5, 0)},
                         {9, false, SimTime(9, 0)},
                         {7, true, SimTime(9, 0)}, // held back on the way: the clock stays
                         {10, true, SimTime(10, 0)},
                     });
}

TEST(GameClockTest, StopAfterAGoalAndReturnToTheRunningClock) {
  CoachWorldModel world;
  applyReferee(world, "play_on");
  world.advanceClock(120, true);
  // The goal stops the clock, so the repeated views of cycle 120 count the stopped part up to 1
  // and then 2.
  applyReferee(world, "goal_l_1");
  expectTimes(world, {{120, true, SimTime(120, 1)}, {120, true, SimTime(120, 2)}});
  // After kick_off_r, the next view of 120 shows [120, 0] and cycle 121 is taken as it comes.
  applyReferee(world, "kick_off_r");
  expectTimes(world, {{120, true, SimTime(120, 0)}, {121, true, SimTime(121, 0)}});
}

TEST(GameClockTest, JumpOutOfAStopIsReportedAndTaken) {
  CoachWorldModel world;
  zanto_test::RecordingSink sink;
  world.setReporter(Reporter(sink));
  world.advanceClock(0, true);
  // From [0, 1], cycle 3 skips cycles 1 and 2. This gives exactly one Error report, and the clock
  // still takes 3.
  world.advanceClock(3, true);
  ASSERT_EQ(1u, sink.reports.size());
  EXPECT_EQ(zanto::Severity::Error, sink.reports[0].severity);
  EXPECT_EQ("coach: server cycle stopped mode: previous server time is incorrect?? [0, 1] -> 3",
            sink.lines()[0]);
  EXPECT_EQ(SimTime(3, 0), world.clock().now());
}

TEST(GameClockTest, NextCycleOutOfAStopIsNotReported) {
  CoachWorldModel world;
  zanto_test::RecordingSink sink;
  world.setReporter(Reporter(sink));
  world.advanceClock(0, true);
  // Cycle 1 directly after a stop at cycle 0 is the expected next cycle, so nothing is reported.
  world.advanceClock(1, true);
  EXPECT_TRUE(sink.reports.empty());
}

// Stands still exactly in the play modes that stop the server's clock: a
// second view of the same cycle counts up the stopped part only then.
TEST(GameClockTest, StandsStillInThePlayModesThatStopTheServersClock) {
  struct Case {
    const char *mode;
    bool stopped;
  };
  const Case cases[] = {
      {"before_kick_off", true}, {"play_on", false},          {"goal_r_2", true},
      {"kick_in_l", false},      {"offside_l", true},         {"back_pass_r", true},
      {"free_kick_l", false},    {"free_kick_fault_l", true}, {"catch_fault_r", true},
      {"foul_charge_l", true},   {"time_over", false},
  };
  CoachWorldModel world;
  zanto_test::RecordingSink sink; // a before_kick_off past cycle 0 may report the allowance
  world.setReporter(Reporter(sink));
  // Each case first moves to a fresh cycle, applies the mode, then sends a second view of that
  // cycle. The stopped part ends at 1 only if the mode stands the clock still.
  long cycle = 10;
  for (const Case &c : cases) {
    world.advanceClock(++cycle, true);
    applyReferee(world, c.mode);
    world.advanceClock(cycle, true);
    EXPECT_EQ(c.stopped ? 1 : 0, world.clock().now().stopped) << c.mode;
  }
}

} // namespace
