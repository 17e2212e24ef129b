/*
 * Checks how the practice server judges player type changes. Each case builds a world with the
 * given number of types and replays earlier changes into both the SubstitutionLedger and the
 * world. It then asks TypeChangeRules::judge for a verdict at a given moment. Further tests cover
 * numbers the team does not field, the choice of an unused type, and the refusal texts.
 */
#include "practice/simulation/type_change_rules.h"

#include "practice/parameters/hetero_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace practice {
namespace {

using Verdict = TypeChangeRules::Verdict;
using Moment = TypeChangeRules::Moment;

// Type ids run from 0 to count−1, so a type equal to count is out of range.
World worldWithTypes(int count) {
  std::vector<HeteroType> types(count);
  for (int i = 0; i < count; ++i) {
    types[i].id = i;
    types[i].player_decay = 0.4;
  }
  return World(PhysicsParams(), types, 1);
}

// The four moments differ only in their three flags. The cases show TIME_UP refused like PLAY_ON,
// and only BEFORE_KICK_OFF exempt from subs_max.
constexpr Moment BEFORE_KICK_OFF{false, false, false};
constexpr Moment STOPPED{false, true, false};
constexpr Moment PLAY_ON{true, true, false};
constexpr Moment TIME_UP{false, true, true};

// A change the team made earlier, accepted and counted as the server counts it.
struct Earlier {
  int unum;
  int type;
  bool substitution; // made after the first kick-off
};

struct Case {
  const char *what;
  TypeLimits limits; // player_types, pt_max, allow_mult_default_type, subs_max
  std::vector<Earlier> earlier;
  Moment moment;
  int unum;
  int type;
  Verdict verdict;
};

TEST(TypeChangeRules, JudgesEachChangeAsTheRealServer) {
  const TypeLimits usual{18, 1, false, 3};
  // Play on or time up is refused before anything else, and a lack of substitutions before any
  // type limit. So type 18 during play on gives WhilePlayOn, and type 2 with three substitutions
  // made gives NoSubsLeft.
  const Case cases[] = {
      {"accepted at a stop", usual, {}, STOPPED, 9, 3, Verdict::Accepted},
      {"accepted before the kick-off", usual, {}, BEFORE_KICK_OFF, 9, 3, Verdict::Accepted},
      {"during play on", usual, {}, PLAY_ON, 9, 3, Verdict::WhilePlayOn},
      {"play on comes before a bad type", usual, {}, PLAY_ON, 9, 18, Verdict::WhilePlayOn},
      {"after the end of the game", usual, {}, TIME_UP, 9, 3, Verdict::WhilePlayOn},
      {"type beyond player_types", usual, {}, STOPPED, 9, 18, Verdict::OutOfRange},
      {"negative type", usual, {}, STOPPED, 9, -1, Verdict::OutOfRange},
      {"number 0", usual, {}, STOPPED, 0, 3, Verdict::IllegalForm},
      {"number 12", usual, {}, STOPPED, 12, 3, Verdict::IllegalForm},
      {"subs_max substitutions made",
       usual,
       {{2, 2, true}, {3, 3, true}, {4, 4, true}},
       STOPPED,
       9,
       5,
       Verdict::NoSubsLeft},
      {"changes before the kick-off are no substitutions",
       usual,
       {{2, 2, false}, {3, 3, false}, {4, 4, false}},
       STOPPED,
       9,
       5,
       Verdict::Accepted},
      {"subs_max 0 after the kick-off", {18, 1, false, 0}, {}, STOPPED, 9, 5, Verdict::NoSubsLeft},
      {"subs_max 0 before the kick-off",
       {18, 1, false, 0},
       {},
       BEFORE_KICK_OFF,
       9,
       5,
       Verdict::Accepted},
      {"no substitution left outranks the type limits",
       usual,
       {{2, 2, true}, {3, 3, true}, {4, 4, true}},
       STOPPED,
       9,
       2,
       Verdict::NoSubsLeft},
      {"type given pt_max times", usual, {{9, 4, true}}, STOPPED, 10, 4, Verdict::NoneLeftOfType},
      {"type given before the kick-off counts too (recorded: 9 got 1 before the kick-off, 10 "
       "to 1 at a stop was refused)",
       usual,
       {{9, 1, false}},
       STOPPED,
       10,
       1,
       Verdict::NoneLeftOfType},
      {"a type stays used after its player changed again",
       usual,
       {{9, 4, true}, {9, 5, true}},
       STOPPED,
       10,
       4,
       Verdict::NoneLeftOfType},
      {"pt_max 2 allows a second change to the type",
       {18, 2, false, 3},
       {{9, 4, true}},
       STOPPED,
       10,
       4,
       Verdict::Accepted},
      {"a player already of the type may be changed to it again",
       usual,
       {{9, 4, true}},
       STOPPED,
       9,
       4,
       Verdict::Accepted},
      {"default type held by the others on the field",
       usual,
       {{5, 3, false}},
       STOPPED,
       5,
       0,
       Verdict::MaxOfTypeOnField},
      {"default type free while multiple defaults are allowed",
       {18, 1, true, 3},
       {{5, 3, false}, {6, 0, true}},
       STOPPED,
       5,
       0,
       Verdict::Accepted},
      {"a default player changed to the default type again",
       usual,
       {},
       STOPPED,
       5,
       0,
       Verdict::Accepted},
  };
  for (const Case &c : cases) {
    World world = worldWithTypes(c.limits.player_types);
    SubstitutionLedger ledger;
    for (const Earlier &e : c.earlier) {
      // Each earlier change goes both to the ledger, which remembers type uses and substitutions,
      // and to the world, which holds the player's current type. The pt_max cases depend on both.
      ledger.record(zanto::LEFT, e.type, e.substitution);
      world.setPlayerType(zanto::LEFT, e.unum, e.type);
    }
    const TypeChangeRules rules(c.limits);
    // Worked case for pt_max 1: type 4, given earlier to player 9, makes player 10's change to 4
    // NoneLeftOfType. Player 9 may still take 4 again, since it already holds it.
    EXPECT_EQ(rules.judge(world, ledger, zanto::LEFT, c.unum, c.type, c.moment), c.verdict)
        << c.what;
    // The other team's changes are its own.
    EXPECT_EQ(rules.judge(world, ledger, zanto::RIGHT, 9, 4, STOPPED),
              c.limits.subs_max > 0 ? Verdict::Accepted : Verdict::NoSubsLeft)
        << c.what;
  }
}

// A team of six: numbers 7 to 11 are well formed, but nobody plays under them.
TEST(TypeChangeRules, NumbersTheTeamDoesNotFieldAreNoSuchPlayer) {
  World world = worldWithTypes(18);
  // Six players are fielded; the verdicts show them numbered 1 to 6.
  world.fieldPlayers(6);
  const SubstitutionLedger ledger;
  const TypeChangeRules rules(TypeLimits{18, 1, false, 3});
  // NoSuchPlayer applies both before and after the kick-off, but play on and an ill-formed number
  // still take precedence over it.
  EXPECT_EQ(rules.judge(world, ledger, zanto::LEFT, 7, 3, STOPPED), Verdict::NoSuchPlayer);
  EXPECT_EQ(rules.judge(world, ledger, zanto::RIGHT, 11, 3, BEFORE_KICK_OFF),
            Verdict::NoSuchPlayer);
  EXPECT_EQ(rules.judge(world, ledger, zanto::LEFT, 6, 3, STOPPED), Verdict::Accepted);
  EXPECT_EQ(rules.judge(world, ledger, zanto::LEFT, 7, 3, PLAY_ON), Verdict::WhilePlayOn);
  EXPECT_EQ(rules.judge(world, ledger, zanto::LEFT, 12, 3, STOPPED), Verdict::IllegalForm);
}

TEST(TypeChangeRules, UnusedTypeIsTheLowestFreeOneSkippingReservedTypes) {
  World world = worldWithTypes(6);
  SubstitutionLedger ledger;
  const TypeChangeRules r(TypeLimits{6, 1, true, 3});
  // With every player still of type 0, the lowest free type is 1.
  EXPECT_EQ(r.unusedType(world, ledger, zanto::LEFT, {}), 1);
  world.setPlayerType(zanto::LEFT, 9, 1);
  EXPECT_EQ(r.unusedType(world, ledger, zanto::LEFT, {}), 2);
  // Types in the reserved list are skipped: 1 is held and 2 and 3 are reserved, so the answer is
  // 4.
  EXPECT_EQ(r.unusedType(world, ledger, zanto::LEFT, {2, 3}), 4);
  // A type used up by an earlier change is not free, even with nobody on it.
  ledger.record(zanto::LEFT, 4, false);
  EXPECT_EQ(r.unusedType(world, ledger, zanto::LEFT, {2, 3}), 5);
  // The result is -1 once every type from 1 to 5 is held, used or reserved.
  EXPECT_EQ(r.unusedType(world, ledger, zanto::LEFT, {2, 3, 5}), -1);
  // The left team's types and ledger entries do not affect the right team.
  EXPECT_EQ(r.unusedType(world, ledger, zanto::RIGHT, {}), 1);
}

TEST(TypeChangeRules, RefusalTexts) {
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::WhilePlayOn), "(warning cannot_sub_while_playon)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::OutOfRange), "(error out_of_range_player_type)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::NoSubsLeft), "(warning no_subs_left)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::NoneLeftOfType), "(warning no_left_of_that_type)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::MaxOfTypeOnField),
            "(warning max_of_that_type_on_field)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::IllegalForm), "(error illegal_command_form)");
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::NoSuchPlayer), "(warning no_such_player)");
  // Accepted has no refusal text, only an empty string.
  EXPECT_EQ(TypeChangeRules::refusal(Verdict::Accepted), "");
}

} // namespace
} // namespace practice
