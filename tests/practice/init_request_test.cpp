/*
 * Tests the init request parser: it reads a team name, an optional coach name and a version, and
 * sorts each text into Valid, IllegalVersion or IllegalForm. The two refusal outcomes map to fixed
 * error replies. A separate static check tells whether a text starts with the init word at all.
 */
#include "practice/protocol/init_request.h"

#include <gtest/gtest.h>

namespace practice {
namespace {

using Outcome = InitRequest::Outcome;

TEST(InitRequest, ReadsTeamCoachNameAndVersion) {
  InitRequest init;
  // The second parse reuses the same object and has no coach name, and coachName() then reads back
  // as empty, so a parse does not keep the previous coach name.
  ASSERT_EQ(init.parse("(init VESKAR_base Coach_base (version 9.4))"), Outcome::Valid);
  EXPECT_EQ(init.teamName(), "VESKAR_base");
  EXPECT_EQ(init.coachName(), "Coach_base");
  EXPECT_DOUBLE_EQ(init.version(), 9.4);
  ASSERT_EQ(init.parse("(init TeamA (version 7))"), Outcome::Valid);
  EXPECT_EQ(init.teamName(), "TeamA");
  EXPECT_EQ(init.coachName(), "");
}

TEST(InitRequest, JudgesFormAndVersion) {
  struct Case {
    const char *text;
    Outcome outcome;
  };
  // The version bound is fixed at its edges: 5 and 19.9 pass, while 4.9 and 20 are refused as
  // versions. A non-numeric version, a missing name or version, a quote inside the name, an
  // unclosed bracket or extra words are form errors. Trailing space, tabs and newlines as
  // separators are accepted.
  const Case cases[] = {
      {"(init TeamA (version 5))", Outcome::Valid},
      {"(init TeamA (version 19.9))", Outcome::Valid},
      {"(init TeamA (version 4.9))", Outcome::IllegalVersion},
      {"(init TeamA (version 20))", Outcome::IllegalVersion},
      {"(init TeamA (version x))", Outcome::IllegalForm},
      {"(init TeamA)", Outcome::IllegalForm},
      {"(init (version 9))", Outcome::IllegalForm},
      {"(init Team\"A (version 9))", Outcome::IllegalForm},
      {"(init TeamA (version 9)", Outcome::IllegalForm},
      {"(init TeamA a b (version 9))", Outcome::IllegalForm},
      {"", Outcome::IllegalForm},
      {"(init TeamA (version 9.4)) ", Outcome::Valid},
      {"(init\tTeamA\n(version 9.4))", Outcome::Valid},
  };
  for (const Case &c : cases) {
    // Each case gets a fresh parser, so no field left by an earlier case can affect the outcome.
    InitRequest init;
    EXPECT_EQ(init.parse(c.text), c.outcome) << c.text;
  }
  EXPECT_EQ(InitRequest::refusal(Outcome::IllegalVersion), "(error illegal_client_version)");
  EXPECT_EQ(InitRequest::refusal(Outcome::IllegalForm), "(error illegal_command_form)");
}

TEST(InitRequest, LongTextsAreReadWithoutTrouble) {
  InitRequest init;
  // A 100000-character name still parses as Valid, and 100000 opening brackets give IllegalForm
  // rather than some other outcome.
  EXPECT_EQ(init.parse("(init " + std::string(100000, 'x') + " (version 9))"), Outcome::Valid);
  EXPECT_EQ(init.parse("(init " + std::string(100000, '(') + ")"), Outcome::IllegalForm);
}

TEST(InitRequest, RecognisesTheInitWordOnly) {
  EXPECT_TRUE(InitRequest::looksLikeInit("(init TeamA (version 9))"));
  EXPECT_TRUE(InitRequest::looksLikeInit("(init)"));
  // "(initial)" shows that the init word must end after "init"; a matching prefix is not enough.
  EXPECT_FALSE(InitRequest::looksLikeInit("(initial)"));
  EXPECT_FALSE(InitRequest::looksLikeInit("(bye)"));
  EXPECT_FALSE(InitRequest::looksLikeInit(""));
}

} // namespace
} // namespace practice
