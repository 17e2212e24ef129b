/*
 * Checks PlayModeState, which reads referee texts into a mode kind, a side, scores and the time of
 * the change. update returns whether the text was understood, and the state then answers
 * toServerPlayMode, isCycleStoppedMode and hasSetPlay, while playModeName maps each kind back to
 * the server's word. Most texts run through one parameterized table. The fixture tests cover
 * goals, unknown texts, a same-cycle ordering rule, set-play ownership, the starting state and
 * name coverage.
 */
#include "zanto/game/play_mode_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

namespace zanto {
namespace {

// One row of the table: the text, and the kind, side, server number and stopped flag expected
// after reading it.
struct RefereeCase {
  const char *text;
  PlayModeKind kind;
  Side side;
  ServerPlayMode server_mode;
  bool stopped;
};

// GoogleTest finds this overload for RefereeCase and prints a failing case by its text.
void PrintTo(const RefereeCase &c, std::ostream *os) {
  *os << c.text;
}

// One suite for the play mode: the referee texts run over a table of cases.
class PlayModeStateTest : public ::testing::TestWithParam<RefereeCase> {};

TEST_P(PlayModeStateTest, RefereeTextMapsToModeSideAndServerNumber) {
  const RefereeCase &c = GetParam();
  PlayModeState state;
  ASSERT_TRUE(state.update(c.text, SimTime(10, 0)));
  EXPECT_EQ(c.kind, state.kind());
  EXPECT_EQ(c.side, state.side());
  EXPECT_EQ(c.server_mode, state.toServerPlayMode());
  EXPECT_EQ(c.stopped, state.isCycleStoppedMode());
  EXPECT_EQ(SimTime(10, 0), state.time());
}

// Side follows the letter for most texts, but "foul_l" and "foul_r" give the free kick to the
// opposite side.
INSTANTIATE_TEST_SUITE_P(
    RefereeText, PlayModeStateTest,
    ::testing::Values(RefereeCase{"before_kick_off", BeforeKickOff, NEUTRAL, 1, true},
                      RefereeCase{"time_up_without_a_team", TimeOver, NEUTRAL, 2, false},
                      RefereeCase{"drop_ball", PlayOn, NEUTRAL, 3, false},
                      RefereeCase{"kick_off_r", KickOff, RIGHT, 5, false},
                      RefereeCase{"foul_l", FreeKick, RIGHT, 9, false},
                      RefereeCase{"foul_r", FreeKick, LEFT, 8, false},
                      RefereeCase{"offside_l", OffSide, LEFT, 17, true},
                      RefereeCase{"half_time", HalfTime, NEUTRAL, 21, false},
                      RefereeCase{"foul_charge_l", Mode14, LEFT, 24, true},
                      RefereeCase{"foul_charge_r", Mode14, RIGHT, 25, true},
                      RefereeCase{"foul_push_l", Mode15, LEFT, 26, true},
                      RefereeCase{"foul_push_r", Mode15, RIGHT, 27, true},
                      RefereeCase{"back_pass_r", BackPass, RIGHT, 33, true},
                      RefereeCase{"catch_fault_l", CatchFault, LEFT, 36, true},
                      RefereeCase{"penalty_score_r", PenaltyScore, RIGHT, 49, false},
                      RefereeCase{"goalie_catch_ball_l", GoalieCatch, LEFT, 50, false},
                      RefereeCase{"time_extended", TimeExtended, NEUTRAL, 50, false}));

TEST_F(PlayModeStateTest, GoalTextsCarryTheScoreOfTheirSide) {
  PlayModeState state;
  // A number after the side letter sets that side's score; "goal_l" with none leaves the left
  // score at 0 while the side still changes.
  ASSERT_TRUE(state.update("goal_r_2", SimTime(5, 0)));
  EXPECT_EQ(AfterGoal, state.kind());
  EXPECT_EQ(RIGHT, state.side());
  EXPECT_EQ(2, state.scoreRight());
  EXPECT_EQ(0, state.scoreLeft());
  EXPECT_EQ(15, state.toServerPlayMode());
  ASSERT_TRUE(state.update("goal_l", SimTime(6, 0)));
  EXPECT_EQ(0, state.scoreLeft());
  EXPECT_EQ(LEFT, state.side());
}

TEST_F(PlayModeStateTest, UnknownTextChangesNothing) {
  PlayModeState state;
  ASSERT_TRUE(state.update("kick_in_l", SimTime(3, 1)));
  // An unknown word and an empty text both return false and leave kind, side and time as the
  // kick-in set them.
  EXPECT_FALSE(state.update("corner_kick", SimTime(4, 0)));
  EXPECT_FALSE(state.update("", SimTime(4, 0)));
  EXPECT_EQ(KickIn, state.kind());
  EXPECT_EQ(LEFT, state.side());
  EXPECT_EQ(SimTime(3, 1), state.time());
}

TEST_F(PlayModeStateTest, FreeKickAfterGoalieCatchInSameTimeKeepsTheCatch) {
  PlayModeState state;
  ASSERT_TRUE(state.update("goalie_catch_ball_l", SimTime(300, 0)));
  // A free kick in the same cycle as a goalie catch does not replace the catch; one cycle later it
  // does.
  ASSERT_TRUE(state.update("free_kick_l", SimTime(300, 0)));
  EXPECT_EQ(GoalieCatch, state.kind());
  ASSERT_TRUE(state.update("free_kick_l", SimTime(301, 0)));
  EXPECT_EQ(FreeKick, state.kind());
}

TEST_F(PlayModeStateTest, SetPlayBelongsToTheSideOrItsOpponentForFaults) {
  PlayModeState state;
  // For a fault such as offside the set play belongs to the opponent of the mode's side; a corner
  // kick belongs to its own side, and play_on gives it to neither.
  state.update("offside_r", SimTime(1, 0));
  EXPECT_TRUE(state.hasSetPlay(LEFT));
  EXPECT_FALSE(state.hasSetPlay(RIGHT));
  state.update("offside_l", SimTime(2, 0));
  EXPECT_FALSE(state.hasSetPlay(LEFT));
  state.update("corner_kick_l", SimTime(3, 0));
  EXPECT_TRUE(state.hasSetPlay(LEFT));
  state.update("play_on", SimTime(4, 0));
  EXPECT_FALSE(state.hasSetPlay(LEFT));
  EXPECT_FALSE(state.hasSetPlay(RIGHT));
}

TEST_F(PlayModeStateTest, StartsBeforeKickOffWithNoTime) {
  PlayModeState state;
  // Before any update the server number is 1 and the time is (-1, 0); a left kick-off gives 4, one
  // below the right kick-off's 5 in the table.
  EXPECT_EQ(1, state.toServerPlayMode());
  EXPECT_EQ(SimTime(-1, 0), state.time());
  PlayModeState left_kick_off;
  left_kick_off.update("kick_off_l", SimTime(0, 0));
  EXPECT_EQ(4, left_kick_off.toServerPlayMode());
}

// Every mode the referee names reads back from its name, alone or with a side
// letter; the others keep their enumerator's name. All names differ.
TEST_F(PlayModeStateTest, EveryModeHasTheServersWordForIt) {
  // Kinds with no referee text are expected to print their enumerator's name.
  const PlayModeKind unnamed[] = {Mode10, Mode12, Mode13, Mode16, Mode17, NoMode};
  const char *const unnamed_names[] = {"Mode10", "Mode12", "Mode13", "Mode16", "Mode17", "NoMode"};
  std::set<std::string> names;
  // Every integer from BeforeKickOff to NoMode is cast to a kind and checked.
  for (int value = BeforeKickOff; value <= NoMode; ++value) {
    const PlayModeKind kind = static_cast<PlayModeKind>(value);
    const std::string name = playModeName(kind);
    // insert fails on a repeated name, which flags two kinds sharing one word.
    EXPECT_TRUE(names.insert(name).second) << name << " names two modes";
    const auto at = std::find(std::begin(unnamed), std::end(unnamed), kind);
    if (at != std::end(unnamed)) {
      EXPECT_EQ(unnamed_names[at - std::begin(unnamed)], name);
      continue;
    }
    PlayModeState alone;
    PlayModeState sided;
    // A name counts as read back if update accepts it, bare or with "_l", and yields the same
    // kind.
    const bool read_alone = alone.update(name, SimTime(1, 0)) && alone.kind() == kind;
    const bool read_sided = sided.update(name + "_l", SimTime(1, 0)) && sided.kind() == kind;
    EXPECT_TRUE(read_alone || read_sided) << value << " is named " << name;
  }
  // AfterGoal prints as "goal", which update reads with a side letter, as "goal_l" does above.
  EXPECT_STREQ("goal", playModeName(AfterGoal));
}

} // namespace
} // namespace zanto
