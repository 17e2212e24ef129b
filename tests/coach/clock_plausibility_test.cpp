#include "zanto/coach/clock_plausibility.h"

#include <gtest/gtest.h>

#include <chrono>

namespace zanto {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// A plausibility judged against a clock the test moves by hand.
class JudgedClock {
public:
  JudgedClock() : judge_([this] { return now_; }) {}

  void wait(int msec) { now_ += milliseconds(msec); }
  /// A message of `cycle` arrives while the coach's clock is at `clock`; it
  /// is taken when plausible.
  bool arrive(long clock, long cycle, bool is_view = false, int step_msec = 100) {
    judge_.messageArrived();
    if (!judge_.plausible(clock, cycle, is_view, step_msec)) {
      judge_.refused(cycle);
      return false;
    }
    judge_.taken(clock, cycle);
    return true;
  }
  void think() { judge_.thinkArrived(); }

private:
  Clock::time_point now_{};
  ClockPlausibility judge_;
};

TEST(ClockPlausibilityTest, AMessageRunsAheadOnlyAsFarAsTheTimeSinceTheLastOneAllows) {
  struct Case {
    const char *what;
    int waited_msec;
    int step_msec;
    long ahead;
    bool taken;
  };
  const Case cases[] = {
      {"the next cycle at once", 0, 100, 1, true},
      {"one view lost on the way", 0, 100, 2, true},
      {"two cycles lost with no time passed", 0, 100, 3, false},
      {"a whole step waited: two more", 100, 100, 4, true},
      {"a whole step waited, and more than two", 100, 100, 5, false},
      {"a second of silence at a 100 ms step", 1000, 100, 22, true},
      {"beyond what a second allows", 1000, 100, 23, false},
      {"a short step runs the clock faster", 1000, 20, 102, true},
      {"a step of 0 read as 1 ms", 10, 0, 22, true},
      {"the near future of a forged hear", 0, 100, 232, false},
      {"the far future of a forged view", 5000, 100, 999999999, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    JudgedClock clock;
    ASSERT_TRUE(clock.arrive(0, 100)) << "the first message sets where the game stands";
    clock.wait(c.waited_msec);
    EXPECT_EQ(c.taken, clock.arrive(100, 100 + c.ahead, false, c.step_msec));
  }
}

TEST(ClockPlausibilityTest, TheFirstMessageAndMessagesOfNoLaterCycleAreAlwaysTaken) {
  JudgedClock clock;
  EXPECT_TRUE(clock.arrive(0, 4000)) << "a coach may join a game late";
  EXPECT_TRUE(clock.arrive(4000, 4000));
  EXPECT_TRUE(clock.arrive(4000, 3990)) << "held back on the way";
  EXPECT_FALSE(clock.arrive(4000, 4232));
}

// Synchronous mode steps as soon as every client is done: one cycle for each
// think, however little time passed.
TEST(ClockPlausibilityTest, EachThinkLetsTheClockStepOnceMore) {
  JudgedClock clock;
  ASSERT_TRUE(clock.arrive(0, 10));
  clock.think();
  clock.think();
  EXPECT_TRUE(clock.arrive(10, 14));
  clock.think();
  EXPECT_FALSE(clock.arrive(14, 18)) << "the thinks before the last message are spent";
}

TEST(ClockPlausibilityTest, AJumpIsTakenWhenALaterViewConfirmsIt) {
  JudgedClock clock;
  ASSERT_TRUE(clock.arrive(0, 100));
  ASSERT_FALSE(clock.arrive(100, 150, true)) << "a view after a long loss";
  EXPECT_FALSE(clock.arrive(100, 151, false)) << "a heard message confirms nothing";
  EXPECT_FALSE(clock.arrive(100, 150, true)) << "the refused jump is now 151";
  EXPECT_TRUE(clock.arrive(100, 151, true)) << "the next view";
  EXPECT_TRUE(clock.arrive(151, 152, true));
}

// A forged jump refused, real messages go on from the clock: the jump no
// longer waits, so no later message can confirm it.
TEST(ClockPlausibilityTest, ARefusedJumpLapsesOnceTheClockMovesOn) {
  JudgedClock clock;
  ASSERT_TRUE(clock.arrive(0, 100));
  ASSERT_FALSE(clock.arrive(100, 332, true));
  ASSERT_TRUE(clock.arrive(100, 101, true));
  EXPECT_FALSE(clock.arrive(101, 332, true)) << "the same forged view once more";
}

} // namespace
} // namespace zanto
