#include "team/substitution_budget.h"
#include "team/substitution_ledger.h"
#include "team/tired_player_substitution.h"
#include "team/type_limits.h"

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

TEST(SubstitutionBudget, RationsChangesOverTheMatch) {
  const SubstitutionBudget budget(1, 300);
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
    EXPECT_EQ(budget.changesAllowedNow(momentOf(c.half, c.cycles_left, c.made, c.subs_max)),
              c.allowed)
        << "half " << c.half << ", " << c.cycles_left << " left, " << c.made << " made";
  }
}

TEST(TiredPlayerSubstitution, NamesTheExhaustedMostExhaustedFirst) {
  const TiredPlayerSubstitution rule{TirednessSettings()};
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
  const std::vector<TiredPlayer> tired = rule.tiredPlayers(players, 1000);
  ASSERT_EQ(tired.size(), 4u);
  EXPECT_EQ(tired[0].condition.unum, 9);
  EXPECT_EQ(tired[0].reason, Exhaustion::RecoveryFallen);
  EXPECT_EQ(tired[1].condition.unum, 10);
  EXPECT_EQ(tired[2].condition.unum, 7);
  EXPECT_EQ(tired[2].reason, Exhaustion::CapacityShort);
  EXPECT_EQ(tired[3].condition.unum, 6);
  EXPECT_EQ(tired[3].reason, Exhaustion::CapacityShort);
  EXPECT_EQ("recovery 0.500, stamina 20, capacity 40000: recovery fallen",
            TiredPlayerSubstitution::describe(tired[0]));
}

// The server answers in the order of the commands: a refusal belongs to the
// oldest change still unanswered, and what it says holds for every rule.
TEST(SubstitutionLedger, RefusalsAreHeardInTheOrderTheChangesWent) {
  SubstitutionLedger ledger;
  ledger.sent({9, 4, "tired", {}}, {200, 0});
  ledger.sent({10, 5, "tired", {}}, {200, 0});
  ledger.sent({7, 6, "tired", {}}, {200, 0});
  EXPECT_EQ(3, ledger.changesSpent());
  EXPECT_TRUE(ledger.isPending(10));

  const std::optional<PlannedSubstitution> first = ledger.refused("no_left_of_that_type");
  ASSERT_TRUE(first);
  EXPECT_EQ(9, first->unum);
  EXPECT_TRUE(ledger.wasRefused(9, 4));
  EXPECT_FALSE(ledger.wasRefused(9, 5));
  EXPECT_FALSE(ledger.wasRefused(10, 4));

  ledger.typeChanged(10, 5);
  EXPECT_EQ(1, ledger.changesMade());
  EXPECT_FALSE(ledger.isPending(10));
  EXPECT_FALSE(ledger.subsExhausted());
  ASSERT_TRUE(ledger.refused("no_subs_left"));
  EXPECT_TRUE(ledger.subsExhausted());
  EXPECT_EQ(1, ledger.changesSpent());
  EXPECT_FALSE(ledger.refused("no_subs_left")) << "no change of ours was waiting";
}

TEST(SubstitutionLedger, UnansweredChangesAreForgottenAfterTwentyCycles) {
  SubstitutionLedger ledger;
  ledger.sent({9, 4, "", {}}, {200, 0});
  ledger.forgetUnanswered({220, 0});
  EXPECT_TRUE(ledger.isPending(9));
  ledger.forgetUnanswered({221, 0});
  EXPECT_FALSE(ledger.isPending(9));
  EXPECT_EQ(0, ledger.changesSpent());
}

TEST(TypeLimits, AllowsOnlyTypesTheServerStillAccepts) {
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
