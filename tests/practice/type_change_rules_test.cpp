#include "practice/simulation/type_change_rules.h"

#include "practice/parameters/hetero_type.h"

#include <gtest/gtest.h>

namespace practice {
namespace {

using Verdict = TypeChangeRules::Verdict;

World worldWithTypes(int count) {
  std::vector<HeteroType> types(count);
  for (int i = 0; i < count; ++i) {
    types[i].id = i;
    types[i].player_decay = 0.4;
  }
  return World(PhysicsParams(), types, 1);
}

TypeChangeRules rules(int player_types, int pt_max, bool allow_mult_default) {
  return TypeChangeRules(TypeLimits{player_types, pt_max, allow_mult_default});
}

TEST(TypeChangeRules, RefusesDuringPlayOnAndOutOfRange) {
  const World world = worldWithTypes(7);
  const TypeChangeRules r = rules(7, 1, true);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 9, 3, true), Verdict::WhilePlayOn);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 9, 3, false), Verdict::Accepted);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 9, 7, false), Verdict::OutOfRange);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 9, -1, false), Verdict::OutOfRange);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 0, 1, false), Verdict::IllegalForm);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 12, 1, false), Verdict::IllegalForm);
}

TEST(TypeChangeRules, PtMaxCountsTheOtherPlayersOfTheTeamOnly) {
  World world = worldWithTypes(7);
  const TypeChangeRules r = rules(7, 2, true);
  world.setPlayerType(zanto::LEFT, 2, 3);
  world.setPlayerType(zanto::LEFT, 3, 3);
  EXPECT_EQ(r.judge(world, zanto::LEFT, 4, 3, false), Verdict::NoneLeftOfType);
  // A player already of the type keeps its place; the other team is separate.
  EXPECT_EQ(r.judge(world, zanto::LEFT, 2, 3, false), Verdict::Accepted);
  EXPECT_EQ(r.judge(world, zanto::RIGHT, 4, 3, false), Verdict::Accepted);
}

TEST(TypeChangeRules, DefaultTypeIsExemptOnlyWhenMultipleDefaultsAreAllowed) {
  const World world = worldWithTypes(7); // everybody starts on type 0
  EXPECT_EQ(rules(7, 3, true).judge(world, zanto::LEFT, 5, 0, false), Verdict::Accepted);
  EXPECT_EQ(rules(7, 3, false).judge(world, zanto::LEFT, 5, 0, false), Verdict::NoneLeftOfType);
}

TEST(TypeChangeRules, UnusedTypeIsTheLowestFreeOneSkippingReservedTypes) {
  World world = worldWithTypes(5);
  const TypeChangeRules r = rules(5, 1, true);
  EXPECT_EQ(r.unusedType(world, zanto::LEFT, {}), 1);
  world.setPlayerType(zanto::LEFT, 9, 1);
  EXPECT_EQ(r.unusedType(world, zanto::LEFT, {}), 2);
  EXPECT_EQ(r.unusedType(world, zanto::LEFT, {2, 3}), 4);
  EXPECT_EQ(r.unusedType(world, zanto::LEFT, {2, 3, 4}), -1);
  EXPECT_EQ(r.unusedType(world, zanto::RIGHT, {}), 1);
}

TEST(TypeChangeRules, RefusalTexts) {
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::WhilePlayOn), "(warning cannot_sub_while_playon)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::OutOfRange), "(error out_of_range_player_type)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::NoneLeftOfType), "(warning no_left_of_that_type)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::IllegalForm), "(error illegal_command_form)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::Accepted), "");
}

} // namespace
} // namespace practice
