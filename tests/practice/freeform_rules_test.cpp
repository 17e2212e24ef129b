/*
 * Checks FreeformRules, which judges a coach's freeform say against FreeformLimits: whether play
 * on has an open window at a cycle, how many messages the allowance takes, which texts fit, how
 * the text is pulled out of a say command and which reply each verdict gets. Each test builds its
 * rules with rulesWith or by setting FreeformLimits fields directly, then compares judge,
 * windowOpen, extractText or reply with fixed values.
 */
#include "practice/simulation/freeform_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace practice {
namespace {

using Verdict = FreeformRules::Verdict;

// Sets only the four limits these tests vary; other FreeformLimits fields, such as normal_end,
// keep their defaults.
FreeformRules rulesWith(int msg_size, int count_max, long wait, long send) {
  FreeformLimits limits;
  limits.msg_size = msg_size;
  limits.count_max = count_max;
  limits.wait_period = wait;
  limits.send_period = send;
  return FreeformRules(limits);
}

TEST(FreeformRules, PlayOnWindowsOpenAfterTheWaitPeriodForTheSendPeriod) {
  const FreeformRules rules = rulesWith(128, 128, 300, 20);
  struct Case {
    long cycle;
    bool open;
  };
  // Play on since cycle 100: closed up to 400, open 401-419, closed 420-699,
  // open again 700-719 (every wait period from then on).
  const Case cases[] = {{100, false}, {399, false}, {400, false}, {401, true}, {419, true},
                        {420, false}, {699, false}, {700, true},  {719, true}, {720, false}};
  // Each cycle is checked twice, through windowOpen and through judge with a valid text and count
  // 0, so a closed window must come back as WhilePlayOn and no other verdict.
  for (const Case &c : cases) {
    EXPECT_EQ(rules.windowOpen(c.cycle, 100), c.open) << "cycle " << c.cycle;
    EXPECT_EQ(rules.judge("hello", true, c.cycle, 100, 0),
              c.open ? Verdict::Accepted : Verdict::WhilePlayOn)
        << "cycle " << c.cycle;
  }
}

TEST(FreeformRules, OutsidePlayOnOnlyTheAllowanceLimits) {
  const FreeformRules rules = rulesWith(128, 2, 600, 20);
  // With count_max 2, counts 0 and 1 pass and count 2 is refused.
  EXPECT_EQ(rules.judge("a", false, 5, 0, 0), Verdict::Accepted);
  EXPECT_EQ(rules.judge("a", false, 5, 0, 1), Verdict::Accepted);
  EXPECT_EQ(rules.judge("a", false, 5, 0, 2), Verdict::TooMany);
  // Extra time, after cycle 6000 here, brings the count again.
  FreeformLimits extra;
  extra.count_max = 2;
  extra.normal_end = 6000;
  const FreeformRules with_extra_time(extra);
  // At normal_end itself the old allowance still holds; from cycle 6001 counts up to 3 pass and 4
  // is refused, as if the allowance were 2 + 2.
  EXPECT_EQ(with_extra_time.judge("a", false, 6000, 0, 2), Verdict::TooMany);
  EXPECT_EQ(with_extra_time.judge("a", false, 6001, 0, 3), Verdict::Accepted);
  EXPECT_EQ(with_extra_time.judge("a", false, 6001, 0, 4), Verdict::TooMany);
  // A count_max of -1 lifts the limit, even at a count of 100000.
  const FreeformRules unlimited = rulesWith(128, -1, 600, 20);
  EXPECT_EQ(unlimited.judge("a", false, 5, 0, 100000), Verdict::Accepted);
}

TEST(FreeformRules, TextMustFitTheSizeAndTheTeamMessageAlphabet) {
  const FreeformRules rules = rulesWith(10, 128, 600, 20);
  // An empty text is refused, and with msg_size 10 exactly 10 characters pass while 11 fail.
  EXPECT_EQ(rules.judge("", false, 0, 0, 0), Verdict::CouldNotParse);
  EXPECT_EQ(rules.judge(std::string(10, 'x'), false, 0, 0, 0), Verdict::Accepted);
  EXPECT_EQ(rules.judge(std::string(11, 'x'), false, 0, 0, 0), Verdict::CouldNotParse);
  // Uses size 128 because this 17-character sample of allowed characters would break the size 10
  // limit.
  EXPECT_EQ(rulesWith(128, 128, 600, 20).judge("(1 2)+-*/?<>_. aZ", false, 0, 0, 0),
            Verdict::Accepted);
  EXPECT_EQ(rules.judge("a,b", false, 0, 0, 0), Verdict::CouldNotParse);
  EXPECT_EQ(rules.judge("a\"b", false, 0, 0, 0), Verdict::CouldNotParse);
  // A malformed text is refused as such even where play on would refuse it too.
  EXPECT_EQ(rules.judge("a;b", true, 0, 0, 0), Verdict::CouldNotParse);
}

// With wait period 0, any cycle counts as open.
TEST(FreeformRules, ZeroWaitPeriodLeavesPlayOnOpenInsteadOfDividingByZero) {
  EXPECT_TRUE(rulesWith(128, 128, 0, 20).windowOpen(5, 0));
}

TEST(FreeformRules, ExtractsOnlyTheFreeformShape) {
  std::string text;
  // Only a quoted string in (say (freeform ...)) is extracted, and without its quotes; an empty
  // quoted string passes with empty text, while a bare word, another say shape or an unterminated
  // quote is refused.
  ASSERT_TRUE(FreeformRules::extractText("(say (freeform \"(player_types (1 0))\"))", text));
  EXPECT_EQ(text, "(player_types (1 0))");
  EXPECT_TRUE(FreeformRules::extractText("(say (freeform \"\"))", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(FreeformRules::extractText("(say (freeform hello))", text));
  EXPECT_FALSE(FreeformRules::extractText("(say (info (6000 (true) (do our {1} (home)))))", text));
  EXPECT_FALSE(FreeformRules::extractText("(say (freeform \"", text));
}

TEST(FreeformRules, RepliesAreTheServersTexts) {
  EXPECT_EQ(FreeformRules::reply(Verdict::Accepted), "(ok say)");
  EXPECT_EQ(FreeformRules::reply(Verdict::WhilePlayOn), "(error cannot_say_freeform_while_playon)");
  EXPECT_EQ(FreeformRules::reply(Verdict::TooMany), "(error said_too_many_freeform_messages)");
  EXPECT_EQ(FreeformRules::reply(Verdict::CouldNotParse), "(error could_not_parse_say)");
}

} // namespace
} // namespace practice
