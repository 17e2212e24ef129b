#include "team/substitution_planner.h"

#include <gtest/gtest.h>

namespace {

SubstitutionMoment momentOf(int half, int cycles_left, int changes_made, int subs_max = 3) {
  SubstitutionMoment moment;
  moment.half = half;
  moment.cycles_left_in_half = cycles_left;
  moment.changes_made = changes_made;
  moment.subs_max = subs_max;
  return moment;
}

TEST(SubstitutionPlanner, RationsChangesOverTheMatch) {
  const SubstitutionPlanner planner{SubstitutionSettings()};
  struct Case {
    int half, cycles_left, made, subs_max, allowed;
  } cases[] = {
      {0, 3000, 0, 3, 0}, // before the first kick-off: the kick-off assignment's time
      {1, 2000, 0, 3, 1}, // the first half's ration
      {1, 2000, 1, 3, 0}, // ration spent
      {2, 2000, 1, 3, 2}, // the rest in the last half
      {2, 2000, 3, 3, 0}, // all spent
      {2, 299, 0, 3, 0},  // too close to the end
      {2, 2000, 0, 0, 0}, // the server allows none
      {1, 2000, 0, 0, 0}, // nor in the first half
      {3, 500, 0, 3, 0},  // extra time: only capacity is refreshed, keep out
  };
  for (const Case &c : cases) {
    EXPECT_EQ(planner.changesAllowedNow(momentOf(c.half, c.cycles_left, c.made, c.subs_max)),
              c.allowed)
        << "half " << c.half << ", " << c.cycles_left << " left, " << c.made << " made";
  }
}

TEST(SubstitutionPlanner, NamesTheExhaustedMostExhaustedFirst) {
  const SubstitutionPlanner planner{SubstitutionSettings()};
  // 1000 cycles left: full recovery would draw 45000 from the capacity, half of it is the bar.
  const std::vector<PlayerCondition> players = {
      {2, 8000, 1.0, 130000},      // rested
      {9, 20, 0.5, 40000},         // recovery at its minimum
      {10, 500, 0.8, 60000},       // recovery fallen, less so
      {7, 6000, 1.0, 20000},       // capacity will run out
      {8, 6000, 1.0, 23000},       // capacity just enough
      {5, 6000, 1.0, -1.0},        // the server keeps no capacity
      {6, 6000, 1.0, 23000, 50.0}, // a type that takes more from it per step
  };
  const std::vector<TiredPlayer> tired = planner.tiredPlayers(players, momentOf(2, 1000, 0));
  ASSERT_EQ(tired.size(), 4u);
  EXPECT_EQ(tired[0].condition.unum, 9);
  EXPECT_EQ(tired[0].reason, Exhaustion::RecoveryFallen);
  EXPECT_EQ(tired[1].condition.unum, 10);
  EXPECT_EQ(tired[2].condition.unum, 7);
  EXPECT_EQ(tired[2].reason, Exhaustion::CapacityShort);
  EXPECT_EQ(tired[3].condition.unum, 6);
  EXPECT_EQ(tired[3].reason, Exhaustion::CapacityShort);
}

TEST(SubstitutionPlanner, RemembersRefusedChanges) {
  SubstitutionPlanner planner{SubstitutionSettings()};
  planner.rememberRefusal(9, 4);
  EXPECT_TRUE(planner.wasRefused(9, 4));
  EXPECT_FALSE(planner.wasRefused(9, 5));
  EXPECT_FALSE(planner.wasRefused(10, 4));
}

TEST(SubstitutionPlanner, AllowsOnlyTypesTheServerStillAccepts) {
  TypeLimits limits;
  limits.pt_max = 1;
  //                 type 0  1  2  3
  limits.on_field = {1, 1, 0, 0};
  limits.used_in_changes = {3, 0, 1, 0};
  EXPECT_EQ(allowedTypes(limits, 2), (std::vector<int>{3}));
  // The player already of type 1 may take it again.
  EXPECT_EQ(allowedTypes(limits, 1), (std::vector<int>{1, 3}));
  limits.allow_mult_default_type = true;
  limits.on_field[0] = 0;
  EXPECT_EQ(allowedTypes(limits, 2), (std::vector<int>{0, 3}));
}

} // namespace
