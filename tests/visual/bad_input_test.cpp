/*
 * Feeds CoachVisualSensor broken see_global views and checks what it reports and what it keeps.
 * Each table case is parsed after an earlier good view at time 56, which has the ball at (-7, -8)
 * and two players. The test then compares the report without its source location, the time, the
 * player count and whether the ball moved to (1, 2). The second test cuts one real view after
 * every length and allows only no report or a one-line report of kind 2, 3 or 5, with the players
 * read matching the full view's in order.
 */
#include "zanto/visual/coach_visual_sensor.h"

#include "visual/visual_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace zanto {
namespace {

using visual_test::expectSamePlayer;
using visual_test::parseRecordingErrors;
using visual_test::reportText;

// Left open so that each case adds its own entries and the closing parenthesis.
const std::string HEAD = "(see_global 57 ((g r) 52.5 0) ((g l) -52.5 0)";
// The ball at (1, 2) that ball_read looks for.
const std::string BALL = " ((b) 1 2 0.5 -0.5)";
const std::string PLAYER = " ((p \"TeamA\" 1) 1 2 3 4 5 6)";

struct BadInputCase {
  const char *name;
  std::string message;
  // Protocol version given to the parser; rows with 5.0 or 6.0 use the older grammar, whose
  // entries read (goal r), (ball) and (player A 1).
  double version;
  /// The whole report without its source location; empty for none.
  std::string report;
  // Players held after the broken message; ball_read tells whether the ball is now (1, 2) rather
  // than the earlier (-7, -8).
  std::size_t players;
  bool ball_read;
};

// Lets gtest show a failing case by its name rather than as raw bytes.
void PrintTo(const BadInputCase &c, std::ostream *os) {
  *os << c.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, GivesTheDocumentedReportAndState) {
  const BadInputCase &c = GetParam();
  CoachVisualSensor sensor;
  // A previous view, so that an unread ball and dropped players show.
  parseRecordingErrors(sensor,
                       "(see_global 56 ((g r) 52.5 0) ((g l) -52.5 0) ((b) -7 -8 -9 -10)"
                       " ((p \"TeamA\" 1) 1 2 3 4 5 6) ((p \"TeamA\" 2) 1 2 3 4 5 6))",
                       9.4, SimTime(56, 0));

  const std::string errors = parseRecordingErrors(sensor, c.message, c.version, SimTime(57, 0));
  // reportText drops the source location, and a report ends with a newline.
  EXPECT_EQ(c.report.empty() ? "" : c.report + "\n", reportText(errors));
  if (!c.report.empty()) {
    // The location must be "global_visual_sensor:" followed by a line number.
    EXPECT_TRUE(std::regex_search(errors, std::regex("^global_visual_sensor:[0-9]+ "))) << errors;
  }
  // The time moves to 57 even when the message is refused.
  EXPECT_EQ(SimTime(57, 0), sensor.time());
  EXPECT_EQ(c.players, sensor.players().size());
  EXPECT_EQ(c.ball_read ? Vec2D(1, 2) : Vec2D(-7, -8), sensor.ball().pos);
}

const std::string UNCLOSED_PLAYER = HEAD + BALL + " ((p \"TeamA\" 1 ";
// Padded so that the whole message is exactly 8192 characters, as in the other 8192 cases: 12
// characters of "(see_global " plus 8180 nines, or 11 of "(see_global" plus 8181 spaces.
const std::string NO_CLOSING_BODY(8192 - UNCLOSED_PLAYER.size(), 'x');
const std::string OPEN_PARENTHESES(8192 - (HEAD + BALL + " ").size(), '(');

// In this table a kind-2 report leaves no players and the earlier ball. Kinds 3 and 5 keep the new
// ball and the players read before the fault, as in third_team (kind 4), which keeps two. An empty
// report comes from a tail cut after the numbers are complete.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTest,
    ::testing::Values(
        BadInputCase{"empty", "", 9.4, "***ERROR*** invalide message(2) ]", 0, false},
        BadInputCase{"cut_in_goals", "(see_global 57 ((g r) 52.5 0) ((g l)", 9.4,
                     "***ERROR*** invalide message(2) ]", 0, false},
        BadInputCase{"missing_ball", HEAD + PLAYER + ")", 9.4,
                     "***ERROR*** invalide message(2) " + PLAYER + ")]", 0, false},
        BadInputCase{"ball_not_a_number", HEAD + " ((b) 1 two 0 0)" + PLAYER + ")", 9.4,
                     "***ERROR*** invalide message(2)  ((b) 1 two 0 0)" + PLAYER + ")]", 0, false},
        BadInputCase{"ball_nan", HEAD + " ((b) nan 2 0 0))", 9.4,
                     "***ERROR*** invalide message(2)  ((b) nan 2 0 0))]", 0, false},
        BadInputCase{"cut_in_ball", HEAD + " ((b) 1 2 0.5", 9.4,
                     "***ERROR*** invalide message(2)  ((b) 1 2 0.5]", 0, false},
        BadInputCase{"cut_after_ball_numbers", HEAD + " ((b) 1 2 0.5 -0.5", 9.4, "", 0, true},
        BadInputCase{"ball_only", HEAD + BALL + ")", 9.4, "", 0, true},
        BadInputCase{"old_grammar_ball_in_new_message", HEAD + BALL + PLAYER + ")", 5.0,
                     "***ERROR*** invalide message(2) " + BALL + PLAYER + ")]", 0, false},
        BadInputCase{"cut_in_header", HEAD + BALL + " ((p \"TeamA\"", 9.4,
                     "***ERROR*** invalide message(3) [((p \"TeamA\"]", 0, true},
        BadInputCase{"unum_not_a_number",
                     HEAD + BALL + PLAYER + " ((p \"TeamA\" two) 1 2 3 4 5 6))", 9.4,
                     "***ERROR*** invalide message(3) [((p \"TeamA\" two) 1 2 3 4 5 6))]", 1, true},
        BadInputCase{
            "unum_out_of_range", HEAD + BALL + " ((p \"TeamA\" 99999999999) 0 0 0 0 0 0))", 9.4,
            "***ERROR*** invalide message(3) [((p \"TeamA\" 99999999999) 0 0 0 0 0 0))]", 0, true},
        BadInputCase{
            "team_token_too_long",
            HEAD + BALL + " ((p \"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef\" 1) 0 0 0 0 0 0))", 9.4,
            "***ERROR*** invalide message(3) [((p \"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef\" 1) 0 "
            "0 0 0 0 0))]",
            0, true},
        BadInputCase{"not_a_player_entry", HEAD + BALL + " ((f c) 0 0))", 9.4,
                     "***ERROR*** invalide message(3) [((f c) 0 0))]", 0, true},
        BadInputCase{"third_team",
                     HEAD + BALL + PLAYER + " ((p \"B\" 1) 0 0 0 0 0 0) ((p \"C\" 1) 0))", 9.4,
                     "***ERROR*** invalide message(4) [((p \"C\" 1) 0))]", 2, true},
        BadInputCase{"cut_after_header", HEAD + BALL + " ((p \"TeamA\" 1 goalie)", 9.4,
                     "***ERROR*** invalide message(5) []", 0, true},
        BadInputCase{"header_never_closed", HEAD + BALL + " ((p \"TeamA\" 1 goalie", 9.4,
                     "***ERROR*** invalide message(5) []", 0, true},
        BadInputCase{"cut_in_numbers", HEAD + BALL + PLAYER + " ((p \"TeamA\" 2) -48.38 -1.34 0",
                     9.4, "***ERROR*** invalide message(5) [ -48.38 -1.34 0]", 1, true},
        BadInputCase{"number_not_a_number", HEAD + BALL + " ((p \"TeamA\" 2) 1 2 x 4 5 6))", 9.4,
                     "***ERROR*** invalide message(5) [ 1 2 x 4 5 6))]", 0, true},
        BadInputCase{"number_infinite", HEAD + BALL + " ((p \"TeamA\" 2) 1 inf 3 4 5 6))", 9.4,
                     "***ERROR*** invalide message(5) [ 1 inf 3 4 5 6))]", 0, true},
        BadInputCase{"cut_in_tail", HEAD + BALL + PLAYER + " ((p \"TeamA\" 2) 1 2 3 4 5 6 -3", 9.4,
                     "", 2, true},
        BadInputCase{"old_grammar_cut_in_numbers",
                     "(see_global 57 ((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) 1 2 0.5 -0.5) "
                     "((player A 1) 1 2",
                     6.0, "***ERROR*** invalide message(5) [ 1 2]", 0, true},
        BadInputCase{"8192_without_any_closing", "(see_global " + std::string(8180, '9'), 9.4,
                     "***ERROR*** invalide message(2) ]", 0, false},
        BadInputCase{"8192_spaces", "(see_global" + std::string(8181, ' '), 9.4,
                     "***ERROR*** invalide message(2) ]", 0, false},
        BadInputCase{"8192_unclosed_player", UNCLOSED_PLAYER + NO_CLOSING_BODY, 9.4,
                     "***ERROR*** invalide message(5) []", 0, true},
        // The echo of the rest of the message is cut and marked with its length.
        BadInputCase{"8192_open_parentheses", HEAD + BALL + " " + OPEN_PARENTHESES, 9.4,
                     "***ERROR*** invalide message(3) [" + std::string(300, '(') + "...[" +
                         std::to_string(OPEN_PARENTHESES.size()) + " bytes]]",
                     0, true},
        BadInputCase{"infinite_ball", HEAD + " ((b) 1e999 2 0 0))", 9.4,
                     "***ERROR*** invalide message(2)  ((b) 1e999 2 0 0))]", 0, false},
        BadInputCase{"infinite_player", HEAD + BALL + " ((p \"TeamA\" 2) 1 -1e400 3 4 5 6))", 9.4,
                     "***ERROR*** invalide message(5) [ 1 -1e400 3 4 5 6))]", 0, true},
        BadInputCase{"infinite_face", HEAD + BALL + " ((p \"TeamA\" 2) 1 2 3 4 1e308 1e308))", 9.4,
                     "***ERROR*** invalide message(5) [ 1 2 3 4 1e308 1e308))]", 0, true}),
    [](const ::testing::TestParamInfo<BadInputCase> &param_info) {
      // The case name becomes the suffix of the test's name.
      return std::string(param_info.param.name);
    });

// A real view with a pointing and a tackling player, cut after every length.
TEST(BadInputTest, MessageCutAnywhereGivesAPrefixOfThePlayers) {
  // Five players, with goalie markers and entries of six to eight numbers, some with a trailing
  // letter, so the cuts fall in every part of an entry.
  const std::string full = HEAD +
                           " ((b) -3.5 1.25 0.4 -0.1) ((p \"TeamA\" 1 goalie) -48.38 -1.34 0 0 0 0)"
                           " ((p \"TeamA\" 2) -37.46 -21.89 0.01 -0.2 -175 10 -30 t)"
                           " ((p \"TeamA\" 9) -6.96 -15.05 0 0 153 -90 k)"
                           " ((p \"TeamB\" 1 goalie) 50.08 1.58 0 0 180 0 t)"
                           " ((p \"TeamB\" 10) 33.3059 5.91564 -0.00209669 -9.25564e-05 -175 0))";
  CoachVisualSensor reference;
  ASSERT_EQ("", parseRecordingErrors(reference, full));
  ASSERT_EQ(5u, reference.players().size());

  // Only kinds 2, 3 and 5 may appear, with the whole report on one line ending in "]\n"; the kind
  // is captured for the check below.
  const std::regex documented("^global_visual_sensor:[0-9]+ \\*\\*\\*ERROR\\*\\*\\* invalide "
                              "message\\(([235])\\) [^\n]*\\]\n$");
  // From the empty text to the whole message, both included.
  for (std::size_t length = 0; length <= full.size(); ++length) {
    SCOPED_TRACE("cut after " + std::to_string(length) + " characters");
    CoachVisualSensor sensor;
    const std::string errors = parseRecordingErrors(sensor, full.substr(0, length));
    std::smatch match;
    ASSERT_TRUE(errors.empty() || std::regex_match(errors, match, documented)) << errors;
    EXPECT_EQ(SimTime(57, 0), sensor.time());
    const std::vector<SeenPlayer> &players = sensor.players();
    // A cut message never yields more players than the whole one.
    ASSERT_LE(players.size(), reference.players().size());
    // A kind-2 report comes before any player is read.
    if (!errors.empty() && match[1] == "2") {
      EXPECT_TRUE(players.empty());
    }
    // Only the last entry read may differ, by a number or a tail cut short.
    for (std::size_t i = 0; i + 1 < players.size(); ++i) {
      expectSamePlayer(reference.players()[i], players[i]);
    }
    if (!players.empty()) {
      // The last entry may hold cut numbers, but its uniform number and side must already match.
      EXPECT_EQ(reference.players()[players.size() - 1].unum, players.back().unum);
      EXPECT_EQ(reference.players()[players.size() - 1].side, players.back().side);
    }
  }
}

} // namespace
} // namespace zanto
