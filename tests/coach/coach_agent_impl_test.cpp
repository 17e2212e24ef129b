/*
 * Tests how CoachAgentImpl keeps its clock. advanceTime takes a cycle and whether it came from a
 * global view, and currentTime pairs that cycle with a count of the global views seen while the
 * server cycle is stopped. The stopped state follows the play mode, which a test must update and
 * then apply with refreshStoppedState.
 */
#include "zanto/coach/internal/coach_agent_impl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;
using zanto::CoachAgentImpl;
using zanto::SimTime;

namespace {

// One input to advanceTime and the time expected right after it.
struct Step {
  long cycle;
  bool by_see_global;
  SimTime expected;
};

// Feeds the steps in order, checking the time after each.
void expectTimes(CoachAgentImpl &impl, const std::vector<Step> &steps) {
  for (const Step &step : steps) {
    impl.advanceTime(step.cycle, step.by_see_global);
    EXPECT_EQ(step.expected, impl.currentTime())
        << "after cycle " << step.cycle << (step.by_see_global ? " (see_global)" : " (hear)");
  }
}

// The mode string must be accepted by the play mode, and refreshStoppedState then recomputes
// serverCycleStopped from it, which the tests read straight after.
void applyReferee(CoachAgentImpl &impl, const std::string &mode) {
  ASSERT_TRUE(impl.playMode().update(mode, impl.currentTime()));
  impl.refreshStoppedState();
}

TEST(CoachAgentImplTest, StartsStoppedBeforeKickOffAtCycleZero) {
  CoachAgentImpl impl;
  EXPECT_TRUE(impl.serverCycleStopped());
  EXPECT_EQ(SimTime(0, 0), impl.currentTime());
  EXPECT_EQ(SimTime(-1, 0), impl.lastDecisionTime());
  EXPECT_FALSE(impl.thinkReceived());
}

// While stopped, each global view of the same cycle raises the second part by one, a heard message
// leaves it unchanged, and a new cycle resets it to 0.
TEST(CoachAgentImplTest, StoppedClockCountsUpOnlyGlobalViewsOfTheSameCycle) {
  CoachAgentImpl impl;
  expectTimes(impl, {
                        {0, true, SimTime(0, 1)},
                        {0, true, SimTime(0, 2)},
                        {0, false, SimTime(0, 2)}, // heard: same moment
                        {0, true, SimTime(0, 3)},
                        {1, true, SimTime(1, 0)}, // return from the stop
                        {1, true, SimTime(1, 1)}, // still stopped until the referee says
                    });
}

// Once running, the second part stays 0 and the cycle simply follows the input, even backwards
// from 9 to 7.
TEST(CoachAgentImplTest, RunningClockTakesEveryCycleAsItComes) {
  CoachAgentImpl impl;
  applyReferee(impl, "play_on");
  ASSERT_FALSE(impl.serverCycleStopped());
  expectTimes(impl, {
                        {5, true, SimTime(5, 0)},
                        {5, true, SimTime(5, 0)},
                        {5, false, SimTime(5, 0)},
                        {9, false, SimTime(9, 0)},
                        {7, true, SimTime(7, 0)},
                    });
}

// A goal mode stops the clock so views count up at cycle 120, and a kick-off restarts it, putting
// the second part back to 0 at the same cycle.
TEST(CoachAgentImplTest, StopAfterAGoalAndReturnToTheRunningClock) {
  CoachAgentImpl impl;
  applyReferee(impl, "play_on");
  impl.advanceTime(120, true);
  applyReferee(impl, "goal_l_1");
  EXPECT_TRUE(impl.serverCycleStopped());
  expectTimes(impl, {{120, true, SimTime(120, 1)}, {120, true, SimTime(120, 2)}});
  applyReferee(impl, "kick_off_r");
  EXPECT_FALSE(impl.serverCycleStopped());
  expectTimes(impl, {{120, true, SimTime(120, 0)}, {121, true, SimTime(121, 0)}});
}

// Leaving a stop by more than one cycle prints this warning with the old time to stderr but still
// takes the new cycle.
TEST(CoachAgentImplTest, JumpOutOfAStopIsReportedAndTaken) {
  CoachAgentImpl impl;
  impl.advanceTime(0, true);
  testing::internal::CaptureStderr();
  impl.advanceTime(3, true);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ("coach: server cycle stopped mode: previous server time is incorrect?? [0, 1] -> 3\n",
            err);
  EXPECT_EQ(SimTime(3, 0), impl.currentTime());
}

TEST(CoachAgentImplTest, NextCycleOutOfAStopIsNotReported) {
  CoachAgentImpl impl;
  impl.advanceTime(0, true);
  testing::internal::CaptureStderr();
  impl.advanceTime(1, true);
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

// As the table shows, goals, offsides, back passes, faults and fouls stop the cycle, while
// play_on, kick_in, free_kick and time_over leave it running.
TEST(CoachAgentImplTest, StoppedStateFollowsThePlayModes) {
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
  CoachAgentImpl impl;
  for (const Case &c : cases) {
    applyReferee(impl, c.mode);
    EXPECT_EQ(c.stopped, impl.serverCycleStopped()) << c.mode;
  }
}

// The count restarts at 1 when advanceTime moves to a new time, here (0, 1), and a heard message
// that leaves the time unchanged keeps counting.
TEST(CoachAgentImplTest, TileSendsAreCountedPerTime) {
  CoachAgentImpl impl;
  EXPECT_EQ(1, impl.countTileSend());
  EXPECT_EQ(2, impl.countTileSend());
  impl.advanceTime(0, true);
  EXPECT_EQ(1, impl.countTileSend());
  impl.advanceTime(0, false); // same moment
  EXPECT_EQ(2, impl.countTileSend());
}

} // namespace
