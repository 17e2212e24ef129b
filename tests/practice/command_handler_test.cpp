/*
 * Tests a CommandHandler that answers a coach's command text against a Match advanced by step().
 * The fixture builds the match with a short kick-off wait and a coach say allowance of two, names
 * both teams and begins it; a left-side session named TeamA at version 9.4 issues the commands.
 * Each result carries its replies, whether it was accepted, its name, any type changes and the
 * done and bye flags. The tests check reply texts, refusals that depend on the play mode, the
 * freeform allowance, and that any input yields exactly one outcome.
 */
#include "practice/protocol/command_handler.h"
#include "practice/protocol/command_tokens.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <random>

namespace practice {
namespace {

class CommandHandlerTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so match_ exists before handler_ takes it; coach_ gets
  // a zeroed address because the tests call handle() directly.
  CommandHandlerTest()
      : match_(params(), settings()), handler_(match_),
        coach_(sockaddr_in{}, zanto::LEFT, "TeamA", 9.4) {
    // These names are the ones the (team_names) case expects back.
    match_.setTeamName(zanto::LEFT, "TeamA");
    match_.setTeamName(zanto::RIGHT, "TeamB");
    match_.begin();
  }

  // kick_off_wait 2 brings the kick-off within a few steps; say_coach_cnt_max 2 is the allowance
  // that refuses the third freeform message below. Errors from set are ignored.
  static ParameterSets params() {
    ParameterSets p;
    std::string error;
    p.set("kick_off_wait", "2", error);
    p.set("say_coach_cnt_max", "2", error);
    return p;
  }
  static MatchSettings settings() {
    MatchSettings s;
    s.speech = false;
    s.kick_off_types = false;
    return s;
  }

  // send does not call countCommand, so allowances only shrink where a test counts the result
  // itself.
  CommandResult send(const std::string &text) { return handler_.handle(coach_, text); }

  // Steps at most 100 times, then fails the test if play_on was not reached.
  void playUntilPlayOn() {
    for (int i = 0; i < 100 && !match_.referee().isPlayOn(); ++i) {
      match_.step();
    }
    ASSERT_TRUE(match_.referee().isPlayOn());
  }

  Match match_;
  CommandHandler handler_;
  ClientSession coach_;
};

TEST_F(CommandHandlerTest, SimpleRequestsGetTheServersReplies) {
  struct Case {
    const char *command;
    const char *reply;
    bool accepted;
  };
  // Each command gets exactly one reply: for example, (compression -1) is acknowledged but
  // (compression 10) is refused, and an accepted team_graphic is acknowledged with just its two
  // numbers.
  const Case cases[] = {
      {"(check_ball)", "(ok check_ball 0 in_field)", true},
      {"(team_names)", "(ok team_names (team l TeamA) (team r TeamB))", true},
      {"(eye off)", "(ok eye off)", true},
      {"(eye on)", "(ok eye on)", true},
      {"(eye maybe)", "(error illegal_command_form)", false},
      {"(compression 3)", "(ok compression 3)", true},
      {"(compression 0)", "(ok compression 0)", true},
      {"(compression -1)", "(ok compression -1)", true},
      {"(compression 10)", "(error illegal_command_form)", false},
      {"(compression)", "(error illegal_command_form)", false},
      {"(team_graphic (3 7 \"8 8 1 1\" \"a c None\"))", "(ok team_graphic 3 7)", true},
      {"(team_graphic (32 0 \"x\"))", "(error illegal_command_form)", false},
      {"(team_graphic (0 0))", "(error illegal_command_form)", false},
      {"(check_ball now)", "(error illegal_command_form)", false},
      {"(move 1 2)", "(error unknown_command)", false},
      {"hello", "(error unknown_command)", false},
      {"", "(error unknown_command)", false},
      {"(change_player_type 9)", "(error illegal_command_form)", false},
      {"(change_player_type 12 1)", "(error illegal_command_form)", false},
      {"(change_player_type 9 99999999999999999999)", "(error illegal_command_form)", false},
      {"(change_player_type 9 18)", "(error out_of_range_player_type)", false},
      {"(say (freeform \"hi\"))", "(ok say)", true},
      {"(say (freeform \"a,b\"))", "(error could_not_parse_say)", false},
      {"(say (info x))", "(error could_not_parse_say)", false},
  };
  for (const Case &c : cases) {
    const CommandResult result = send(c.command);
    ASSERT_EQ(result.replies.size(), 1u) << c.command;
    EXPECT_EQ(result.replies[0], c.reply) << c.command;
    EXPECT_EQ(result.accepted, c.accepted) << c.command;
  }
  // The last eye command accepted in the table is (eye on); the refused (eye maybe) after it
  // leaves the setting unchanged.
  EXPECT_TRUE(coach_.eye());
}

TEST_F(CommandHandlerTest, LookAnswersWithTheGlobalViewObjects) {
  const CommandResult result = send("(look)");
  ASSERT_EQ(result.replies.size(), 1u);
  // Only the first 30 characters are compared: the time 0 and the right goal first.
  EXPECT_EQ(result.replies[0].compare(0, 30, "(ok look 0 ((g r) 52.5 0) ((g "), 0);
  EXPECT_NE(result.replies[0].find("((p \"TeamB\" 11) "), std::string::npos);
}

TEST_F(CommandHandlerTest, AcceptedTypeChangeIsToldAndAcknowledged) {
  const CommandResult result = send("(change_player_type 9 4)");
  EXPECT_TRUE(result.accepted);
  // An accepted change gives two replies, the change itself and then its acknowledgement.
  EXPECT_EQ(result.replies,
            (std::vector<std::string>{"(change_player_type 9 4)", "(ok change_player_type 9 4)"}));
  ASSERT_EQ(result.type_changes.size(), 1u);
  EXPECT_EQ(result.type_changes[0].side, zanto::LEFT);
  EXPECT_EQ(match_.world().player(zanto::LEFT, 9).type, 4);
  // pt_max 1: a second player of type 4 is refused.
  EXPECT_EQ(send("(change_player_type 10 4)").replies[0], "(warning no_left_of_that_type)");
}

TEST_F(CommandHandlerTest, AfterTheKickOffChangesAreSubstitutionsWithTheServersWarnings) {
  // Stops at the kick-off, which the next two asserts place before play_on.
  for (int i = 0; i < 10 && !match_.referee().kickedOff(); ++i) {
    match_.step();
  }
  ASSERT_TRUE(match_.referee().kickedOff());
  ASSERT_FALSE(match_.referee().isPlayOn());
  // Order matters, since each accepted change limits the later ones: player 6 cannot take type 3
  // once player 5 has it, and after three accepted substitutions (5, 6, 7) the fourth is refused
  // with no_subs_left.
  const std::pair<const char *, const char *> exchanges[] = {
      {"(change_player_type 5 3)", "(change_player_type 5 3)"},
      {"(change_player_type 5 0)", "(warning max_of_that_type_on_field)"},
      {"(change_player_type 6 3)", "(warning no_left_of_that_type)"},
      {"(change_player_type 6 4)", "(change_player_type 6 4)"},
      {"(change_player_type 7 5)", "(change_player_type 7 5)"},
      {"(change_player_type 8 6)", "(warning no_subs_left)"},
  };
  for (const auto &[command, reply] : exchanges) {
    EXPECT_EQ(send(command).replies.at(0), reply) << command;
  }
}

TEST_F(CommandHandlerTest, PlayOnRefusesChangesAndFreeformButNotQuestions) {
  playUntilPlayOn();
  EXPECT_EQ(send("(change_player_type 9 4)").replies[0], "(warning cannot_sub_while_playon)");
  EXPECT_EQ(send("(say (freeform \"hi\"))").replies[0], "(error cannot_say_freeform_while_playon)");
  // team_graphic is refused once the kick-off has passed, while check_ball is still accepted
  // during play_on.
  EXPECT_EQ(send("(team_graphic (0 0 \"x\"))").replies[0], "(warning only_before_kick_off)");
  EXPECT_TRUE(send("(check_ball)").accepted);
}

TEST_F(CommandHandlerTest, FreeformAllowanceCountsAcceptedMessages) {
  for (int i = 0; i < 2; ++i) {
    const CommandResult result = send("(say (freeform \"hi\"))");
    // Counting the accepted results uses up the allowance of two, so the third message is refused.
    coach_.countCommand(result.name, result.accepted);
    EXPECT_TRUE(result.accepted);
  }
  EXPECT_EQ(send("(say (freeform \"hi\"))").replies[0], "(error said_too_many_freeform_messages)");
}

TEST_F(CommandHandlerTest, OldCoachesSayBareMessagesOutsidePlayOn) {
  // A session at version 6.0 may say a bare message but not the freeform form.
  ClientSession old(sockaddr_in{}, zanto::LEFT, "TeamA", 6.0);
  EXPECT_EQ(handler_.handle(old, "(say hello)").replies[0], "(ok say)");
  EXPECT_EQ(handler_.handle(old, "(say (freeform \"x\"))").replies[0],
            "(error could_not_parse_say)");
  playUntilPlayOn();
  EXPECT_EQ(handler_.handle(old, "(say hello)").replies[0],
            "(error cannot_say_freeform_while_playon)");
}

TEST_F(CommandHandlerTest, DoneAndByeAreRecognisedWithoutReplies) {
  const CommandResult done = send("(done)");
  EXPECT_TRUE(done.done);
  EXPECT_TRUE(done.replies.empty());
  const CommandResult bye = send("(bye)");
  EXPECT_TRUE(bye.bye);
  EXPECT_TRUE(bye.replies.empty());
}

// Whatever a client sends, the server answers and goes on.
TEST_F(CommandHandlerTest, AnyTextGetsOneAnswerOrIsDoneOrBye) {
  // Oversized, unbalanced and malformed inputs; the length 8 keeps the embedded NUL inside the
  // string.
  std::vector<std::string> texts = {
      std::string(8191, '('),
      std::string(8191, ')'),
      "(say (freeform \"" + std::string(8000, 'a') + "\"))",
      "(change_player_type " + std::string(5000, '9') + " 1)",
      "(team_graphic (" + std::string(3000, '(') + "))",
      "(init " + std::string(8000, 'x') + " (version 9))",
      std::string("(eye\0on)", 8),
      "\"",
      "(((((",
  };
  // A fixed seed makes the 3000 random texts the same on each run; each has 0 to 12 pieces drawn
  // from indices 0 to 14 of the table.
  std::mt19937 random(5);
  const std::string pieces[] = {
      "(", ")",  " ",   "\"", "say",          "freeform", "change_player_type",
      "9", "-1", "eye", "on", "team_graphic", "look",     "\xff",
      "x"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int k = std::uniform_int_distribution<int>(0, 12)(random); k > 0; --k) {
      text += pieces[std::uniform_int_distribution<int>(0, 14)(random)];
    }
    texts.push_back(text);
  }
  for (const std::string &text : texts) {
    const CommandResult result = send(text);
    // The sum is 1 only for exactly one reply, or for no reply with either done or bye.
    EXPECT_EQ(result.replies.size() + result.done + result.bye, 1u) << text.substr(0, 60);
  }
}

// Parentheses split tokens even without spaces, a quoted string stays one token with its quotes
// and inner space, and an unterminated quote runs to the end of the text.
TEST(CommandTokens, SplitParenthesesWordsAndQuotedStrings) {
  EXPECT_EQ(tokenizeCommand("(a  (b \"c d\")x)"),
            (std::vector<std::string>{"(", "a", "(", "b", "\"c d\"", ")", "x", ")"}));
  EXPECT_EQ(tokenizeCommand("(\"open"), (std::vector<std::string>{"(", "\"open"}));
}

} // namespace
} // namespace practice
