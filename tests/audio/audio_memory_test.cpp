/*
 * Checks how the audio memory files what it hears. Each kind of item has its own list and its own
 * time. Items set at the same time append in call order, while a setter called with a different
 * time first drops that list's earlier items. Intercepts are split by the heard number into
 * teammate and opponent lists. Each test builds a fresh memory and reads the lists back through
 * their accessors.
 */
#include "zanto/audio/audio_memory.h"

#include <gtest/gtest.h>

namespace zanto {
namespace {

// These have the same cycle but a different stopped-time step, and the tests use the pair to show
// that a change in either part starts a new list.
const SimTime T1(10, 0);
const SimTime T1_STOPPED(10, 1);

// Each of the fourteen lists read here begins empty.
TEST(AudioMemoryTest, StartsEmpty) {
  AudioMemory memory;
  EXPECT_TRUE(memory.ball().empty());
  EXPECT_TRUE(memory.pass().empty());
  EXPECT_TRUE(memory.teammateIntercept().empty());
  EXPECT_TRUE(memory.opponentIntercept().empty());
  EXPECT_TRUE(memory.goalie().empty());
  EXPECT_TRUE(memory.player().empty());
  EXPECT_TRUE(memory.offsideLine().empty());
  EXPECT_TRUE(memory.defenseLine().empty());
  EXPECT_TRUE(memory.waitRequest().empty());
  EXPECT_TRUE(memory.passRequest().empty());
  EXPECT_TRUE(memory.stamina().empty());
  EXPECT_TRUE(memory.recovery().empty());
  EXPECT_TRUE(memory.dribble().empty());
  EXPECT_TRUE(memory.freeMessage().empty());
}

TEST(AudioMemoryTest, ListKeepsItemsOfOneTimeFromAllSenders) {
  AudioMemory memory;
  // Both items share T1, so the second appends and sender 2 stays first.
  memory.setHeardBall(2, Vec2D(1.0, 2.0), Vec2D(0.1, 0.2), T1);
  memory.setHeardBall(5, Vec2D(3.0, 4.0), Vec2D(0.3, 0.4), T1);
  ASSERT_EQ(2u, memory.ball().size());
  EXPECT_EQ(2, memory.ball()[0].sender);
  EXPECT_EQ(5, memory.ball()[1].sender);
  EXPECT_EQ(3.0, memory.ball()[1].pos.x);
  EXPECT_EQ(0.4, memory.ball()[1].vel.y);
  EXPECT_EQ(T1, memory.ballTime());

  // A stopped-time step is a new time as well.
  memory.setHeardBall(9, Vec2D(5.0, 6.0), Vec2D(0.0, 0.0), T1_STOPPED);
  // The new time drops both earlier items rather than appending to them, and only sender 9
  // remains.
  ASSERT_EQ(1u, memory.ball().size());
  EXPECT_EQ(9, memory.ball()[0].sender);
  EXPECT_EQ(T1_STOPPED, memory.ballTime());
}

TEST(AudioMemoryTest, EachListHasItsOwnTime) {
  AudioMemory memory;
  memory.setHeardStamina(3, 0.5, T1);
  memory.setHeardRecovery(3, 0.7, T1);
  // Stamina moving to a new time clears only the stamina list, and recovery keeps its item and its
  // T1 time.
  memory.setHeardStamina(4, 0.9, T1_STOPPED);
  ASSERT_EQ(1u, memory.stamina().size());
  EXPECT_EQ(0.9, memory.stamina()[0].rate);
  ASSERT_EQ(1u, memory.recovery().size());
  EXPECT_EQ(T1, memory.recoveryTime());
  EXPECT_EQ(T1_STOPPED, memory.staminaTime());
}

TEST(AudioMemoryTest, InterceptsAreFiledBySideWithOneCycleLess) {
  AudioMemory memory;
  // Numbers 1 to 11 go to the teammate list, and 12 to 22 go to the opponent list as the number
  // minus 11. The cycle is lowered by one but not below zero. For example, {22, 9} becomes
  // opponent 11 at cycle 8, and {12, 0} becomes opponent 1 at cycle 0.
  const struct { int number, cycle; } heard[] = {{1, 0}, {11, 1}, {5, 6}, {12, 0}, {22, 9}};
  for (const auto &h : heard) {
    memory.setHeardIntercept(8, h.number, h.cycle, T1);
  }
  ASSERT_EQ(3u, memory.teammateIntercept().size());
  EXPECT_EQ(1, memory.teammateIntercept()[0].number);
  EXPECT_EQ(0, memory.teammateIntercept()[0].cycle);
  EXPECT_EQ(11, memory.teammateIntercept()[1].number);
  EXPECT_EQ(0, memory.teammateIntercept()[1].cycle);
  EXPECT_EQ(5, memory.teammateIntercept()[2].cycle);
  ASSERT_EQ(2u, memory.opponentIntercept().size());
  EXPECT_EQ(1, memory.opponentIntercept()[0].number);
  EXPECT_EQ(0, memory.opponentIntercept()[0].cycle);
  EXPECT_EQ(11, memory.opponentIntercept()[1].number);
  EXPECT_EQ(8, memory.opponentIntercept()[1].cycle);
  // The sender is kept as passed and is not adjusted like the number.
  EXPECT_EQ(8, memory.opponentIntercept()[1].sender);
  EXPECT_EQ(T1, memory.opponentInterceptTime());
}

// Each setter is called once at one time, so every list ends with a single item, and the checks
// sample one or two fields per list.
TEST(AudioMemoryTest, EverySetterStoresItsFields) {
  AudioMemory memory;
  memory.setHeardPass(1, 9, Vec2D(4.0, -4.0), T1);
  memory.setHeardGoalie(2, Vec2D(40.0, 3.0), -90.0, T1);
  memory.setHeardPlayer(3, 14, Vec2D(-1.0, 1.0), 45.0, T1);
  memory.setHeardOffsideLine(4, 30.0, T1);
  memory.setHeardDefenseLine(5, 60.0, T1);
  memory.setHeardWaitRequest(6, T1);
  memory.setHeardPassRequest(7, Vec2D(20.0, 10.0), T1);
  memory.setHeardDribbleTarget(8, Vec2D(-5.0, 5.0), 3, T1);
  memory.setHeardFreeMessage(9, "hello", T1);

  ASSERT_EQ(1u, memory.pass().size());
  EXPECT_EQ(9, memory.pass()[0].receiver);
  EXPECT_EQ(-4.0, memory.pass()[0].receive_pos.y);
  ASSERT_EQ(1u, memory.goalie().size());
  EXPECT_EQ(-90.0, memory.goalie()[0].body);
  ASSERT_EQ(1u, memory.player().size());
  EXPECT_EQ(14, memory.player()[0].unum);
  EXPECT_EQ(45.0, memory.player()[0].body);
  ASSERT_EQ(1u, memory.offsideLine().size());
  EXPECT_EQ(30.0, memory.offsideLine()[0].x);
  ASSERT_EQ(1u, memory.defenseLine().size());
  EXPECT_EQ(60.0, memory.defenseLine()[0].x);
  ASSERT_EQ(1u, memory.waitRequest().size());
  EXPECT_EQ(6, memory.waitRequest()[0].sender);
  ASSERT_EQ(1u, memory.passRequest().size());
  EXPECT_EQ(20.0, memory.passRequest()[0].pos.x);
  ASSERT_EQ(1u, memory.dribble().size());
  EXPECT_EQ(3, memory.dribble()[0].count);
  EXPECT_EQ(-5.0, memory.dribble()[0].target.x);
  ASSERT_EQ(1u, memory.freeMessage().size());
  EXPECT_EQ("hello", memory.freeMessage()[0].message);
  EXPECT_EQ(9, memory.freeMessage()[0].sender);
  EXPECT_EQ(T1, memory.freeMessageTime());
}

} // namespace
} // namespace zanto
