/*
 * Tests CoachVisualSensor, which reads a coach's global view into a time, a ball, a list of seen
 * players and two team names. Each test passes a message to parseRecordingErrors, which returns
 * the text of any error reports ("" when there are none). The test then checks the snapshot
 * through time(), ball(), players() and the name accessors. Version numbers below 7 select the old
 * grammar ("player" and bare names); 7 and above select the new one ("p", quoted names and an
 * optional tail). The first team token seen gives LEFT and the second gives RIGHT. Parameterised
 * tables cover angle normalisation, tail shapes and header shapes.
 */
#include "zanto/visual/coach_visual_sensor.h"

#include "visual/visual_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

namespace zanto {
namespace {

using visual_test::newView;
using visual_test::oldView;
using visual_test::parseRecordingErrors;
using visual_test::reportText;

// A fresh sensor has no cycle yet, shown as time (-1, 0), and no players, but it already has room
// for at least 22 players, two teams of eleven.
TEST(CoachVisualSensorTest, StartsEmpty) {
  const CoachVisualSensor sensor;
  EXPECT_EQ(SimTime(-1, 0), sensor.time());
  EXPECT_EQ("", sensor.leftTeamName());
  EXPECT_EQ("", sensor.rightTeamName());
  EXPECT_EQ(Vec2D(), sensor.ball().pos);
  EXPECT_EQ(Vec2D(), sensor.ball().vel);
  EXPECT_TRUE(sensor.players().empty());
  EXPECT_GE(sensor.players().capacity(), 22u);
}

// The first team token in the message gives LEFT. The "goalie" header gives type 0 and a plain
// header gives -1. Face is body plus neck: 45 + 10 = 55 for the goalie and -90 + -30 = -120 for
// the other player.
TEST(CoachVisualSensorTest, ReadsGoalieEntryOfTheFirstTeam) {
  CoachVisualSensor sensor;
  // The arguments after the message are the protocol version and the time stored as the snapshot's
  // time.
  EXPECT_EQ("", parseRecordingErrors(sensor,
                                     newView(" ((p \"TeamA\" 1 goalie) -50 0 0 0 45 10)"
                                             " ((p \"TeamB\" 7) 10.5 -3.25 0.125 -1e-05 -90 -30)"),
                                     9.4, SimTime(57, 2)));
  EXPECT_EQ(SimTime(57, 2), sensor.time());
  // These ball values come from the ball entry of the view built by newView, not from the player
  // entries.
  EXPECT_EQ(Vec2D(1, 2), sensor.ball().pos);
  EXPECT_EQ(Vec2D(0.5, -0.5), sensor.ball().vel);
  ASSERT_EQ(2u, sensor.players().size());

  const SeenPlayer &goalie = sensor.players()[0];
  EXPECT_EQ(LEFT, goalie.side);
  EXPECT_EQ(1, goalie.unum);
  EXPECT_TRUE(goalie.goalie);
  EXPECT_EQ(0, goalie.type);
  EXPECT_EQ(Vec2D(-50, 0), goalie.pos);
  EXPECT_EQ(Vec2D(0, 0), goalie.vel);
  EXPECT_EQ(45.0, goalie.body);
  EXPECT_EQ(55.0, goalie.face);
  // Neither entry has a tail after its six numbers, so both counts stay 0.
  EXPECT_EQ(0, goalie.pointing_count);
  EXPECT_EQ(0, goalie.tackle_count);

  const SeenPlayer &field = sensor.players()[1];
  EXPECT_EQ(RIGHT, field.side);
  EXPECT_EQ(7, field.unum);
  EXPECT_FALSE(field.goalie);
  EXPECT_EQ(-1, field.type);
  EXPECT_EQ(Vec2D(10.5, -3.25), field.pos);
  EXPECT_EQ(Vec2D(0.125, -1e-05), field.vel);
  EXPECT_EQ(-90.0, field.body);
  EXPECT_EQ(-120.0, field.face);
}

// One entry's body and neck as written, and the normalised body and face the sensor should report.
struct DirectionCase {
  double body;
  double neck;
  double expected_body;
  double expected_face;
};

void PrintTo(const DirectionCase &c, std::ostream *os) {
  *os << "body " << c.body << " neck " << c.neck;
}

class DirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// Body is normalised on its own, and face is the normalised raw sum. For example, body 170 with
// neck 30 keeps body 170 and gives face 200 → -160.
TEST_P(DirectionTest, NormalisesBodyAndTheRawSumForTheFace) {
  const DirectionCase &c = GetParam();
  CoachVisualSensor sensor;
  std::ostringstream entry;
  // The entry has position and velocity 0 and only its two angles vary.
  entry << " ((p \"A\" 3) 0 0 0 0 " << c.body << ' ' << c.neck << ')';
  ASSERT_EQ("", parseRecordingErrors(sensor, newView(entry.str())));
  ASSERT_EQ(1u, sensor.players().size());
  EXPECT_DOUBLE_EQ(c.expected_body, sensor.players()[0].body);
  EXPECT_DOUBLE_EQ(c.expected_face, sensor.players()[0].face);
}

// -200 wraps to 160 and -200 + 90 = -110 stays. Both ends are kept as written: 180 stays 180 and
// -180 stays -180. -180 + -90 = -270 wraps to 90.
INSTANTIATE_TEST_SUITE_P(Table, DirectionTest,
                         ::testing::Values(DirectionCase{170, 30, 170, -160},
                                           DirectionCase{-200, 0, 160, 160},
                                           DirectionCase{-200, 90, 160, -110},
                                           DirectionCase{180, 0, 180, 180},
                                           DirectionCase{-180, -90, -180, 90}));

// The text placed between an entry's sixth number and its closing parenthesis, and the pointing
// and tackle values expected from it.
struct TailCase {
  const char *tail;
  int pointing_count;
  double pointing_dir;
  int tackle_count;
};

void PrintTo(const TailCase &c, std::ostream *os) {
  *os << '"' << c.tail << '"';
}

class TailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(TailTest, ReadsPointingAndTackle) {
  const TailCase &c = GetParam();
  CoachVisualSensor sensor;
  // The tail sits inside the first entry. The second entry, with no tail, checks that reading
  // resumes at the right place and that the counts do not carry over.
  const std::string entries =
      std::string(" ((p \"A\" 4) 1 2 0 0 10 0") + c.tail + ") ((p \"A\" 5) 3 4 0 0 0 0)";
  ASSERT_EQ("", parseRecordingErrors(sensor, newView(entries)));
  ASSERT_EQ(2u, sensor.players().size());
  const SeenPlayer &player = sensor.players()[0];
  EXPECT_EQ(c.pointing_count, player.pointing_count);
  // pointing_dir is only checked when a pointing direction was read.
  if (c.pointing_count > 0) {
    EXPECT_DOUBLE_EQ(c.pointing_dir, player.pointing_dir);
  }
  EXPECT_EQ(c.tackle_count, player.tackle_count);
  EXPECT_EQ(5, sensor.players()[1].unum) << "the next entry is read after the tail";
  EXPECT_EQ(0, sensor.players()[1].pointing_count);
  EXPECT_EQ(0, sensor.players()[1].tackle_count);
}

// A token starting with 't' ("t", "tackle") sets the tackle count. Any other token counts as
// pointing, using its leading number: "k" gives 0, "12.5abc" gives 12.5 and "+7e1" gives 70. With
// two numbers the last wins ("10 20.5" gives 20.5), and "200" is normalised to -160.
INSTANTIATE_TEST_SUITE_P(Table, TailTest,
                         ::testing::Values(TailCase{"", 0, 0, 0}, TailCase{" -30 t", 1, -30, 1},
                                           TailCase{" t -30", 1, -30, 1}, TailCase{" t", 0, 0, 1},
                                           TailCase{" tackle", 0, 0, 1}, TailCase{" k", 1, 0, 0},
                                           TailCase{" 200", 1, -160, 0},
                                           TailCase{" 10 20.5", 1, 20.5, 0},
                                           TailCase{" 12.5abc", 1, 12.5, 0},
                                           TailCase{" +7e1", 1, 70, 0},
                                           TailCase{"   -45   t  ", 1, -45, 1}));

// A header under test and the side, number and goalie flag it should give.
struct HeaderCase {
  const char *header;
  Side side;
  int unum;
  bool goalie;
};

void PrintTo(const HeaderCase &c, std::ostream *os) {
  *os << '"' << c.header << '"';
}

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The usual header of a team seen before is recognised at once; every other
// shape is read step by step, and the two agree wherever both could read.
TEST_P(HeaderTest, ReadsEveryShapeOfHeader) {
  const HeaderCase &c = GetParam();
  // The header is followed either by another entry or by the end of the message, so it is also
  // read with no text after it.
  for (const std::string &after :
       {std::string(" 1 2 3 4 5 6) ((p \"B\" 3) 0 0 0 0 0 0)"), std::string(" 1 2 3 4 5 6)")}) {
    SCOPED_TRACE(after);
    CoachVisualSensor sensor;
    // The first two entries bind TeamA to LEFT and B to RIGHT, so the header under test is the
    // third entry.
    ASSERT_EQ("", parseRecordingErrors(
                      sensor, newView(" ((p \"TeamA\" 1) 0 0 0 0 0 0) ((p \"B\" 2) 0 0 0 0 0 0) " +
                                      std::string(c.header) + after)));
    ASSERT_LE(3u, sensor.players().size());
    const SeenPlayer &player = sensor.players()[2];
    EXPECT_EQ(c.side, player.side);
    EXPECT_EQ(c.unum, player.unum);
    EXPECT_EQ(c.goalie, player.goalie);
    // Only a goalie header gives type 0; every other header gives -1.
    EXPECT_EQ(c.goalie ? 0 : -1, player.type);
    EXPECT_EQ(Vec2D(1, 2), player.pos);
    EXPECT_EQ(Vec2D(3, 4), player.vel);
    // The fourth entry exists only in the first pass and must be read correctly after the header
    // under test.
    if (sensor.players().size() == 4) {
      EXPECT_EQ(RIGHT, sensor.players()[3].side);
      EXPECT_EQ(3, sensor.players()[3].unum);
    }
  }
}

// Extra spaces, a leading zero and a sign are all accepted. A trailing word starting with 'g'
// means goalie, and "x" does not. Numbers such as 123 and -3 are stored without a range check.
INSTANTIATE_TEST_SUITE_P(Table, HeaderTest,
                         ::testing::Values(HeaderCase{"((p \"TeamA\" 7)", LEFT, 7, false},
                                           HeaderCase{"((p \"TeamA\" 11 goalie)", LEFT, 11, true},
                                           HeaderCase{"((p \"B\" 10)", RIGHT, 10, false},
                                           HeaderCase{"((p \"TeamA\" 07)", LEFT, 7, false},
                                           HeaderCase{"((p  \"TeamA\" 7)", LEFT, 7, false},
                                           HeaderCase{"((p \"TeamA\"  7)", LEFT, 7, false},
                                           HeaderCase{"((p \"TeamA\" 7  goalie)", LEFT, 7, true},
                                           HeaderCase{"((p \"TeamA\" 7 goalie )", LEFT, 7, true},
                                           HeaderCase{"((p \"TeamA\" 7 g)", LEFT, 7, true},
                                           HeaderCase{"((p \"TeamA\" 7 x)", LEFT, 7, false},
                                           HeaderCase{"((p \"TeamA\" 7 )", LEFT, 7, false},
                                           HeaderCase{"((p \"TeamA\" 123)", LEFT, 123, false},
                                           HeaderCase{"((p \"TeamA\" -3)", LEFT, -3, false},
                                           HeaderCase{"((p \"TeamA\" +3 goalie)", LEFT, 3, true}));

// Tokens of up to eight characters are recognised at once, longer ones read
// each time; a token that starts another one is not taken for it.
TEST(CoachVisualSensorTest, ShortAndLongTeamTokensGiveTheirSides) {
  // One protocol version, the names expected for each side, and the entries built for that
  // version.
  struct Teams {
    double version;
    std::string left;
    std::string right;
    std::string entries;
  };
  // Builds three rounds of left-then-right entries with numbers 1 to 3, using the given opening
  // token and team tokens. Tokens are quoted for the new grammar and bare for the old one.
  const auto entries = [](const char *open, const std::string &left, const std::string &right) {
    std::string text;
    for (int unum = 1; unum <= 3; ++unum) {
      for (const std::string *token : {&left, &right}) {
        text +=
            " (" + std::string(open) + " " + *token + " " + std::to_string(unum) + ") 0 0 0 0 0 0)";
      }
    }
    return text;
  };
  // The cases pair a short token with one longer than eight characters ("\"LongerTeam\"" has
  // twelve), in both orders. They also pair "A" with "AB", where one token is a prefix of the
  // other.
  const Teams teams[] = {
      {9.4, "Team12", "LongerTeam", entries("(p", "\"Team12\"", "\"LongerTeam\"")},
      {9.4, "LongerTeam", "Team12", entries("(p", "\"LongerTeam\"", "\"Team12\"")},
      {9.4, "A", "AB", entries("(p", "\"A\"", "\"AB\"")},
      {6.0, "A", "AB", entries("(player", "A", "AB")},
      {6.0, "AB", "A", entries("(player", "AB", "A")},
  };
  for (const Teams &t : teams) {
    SCOPED_TRACE(t.entries);
    CoachVisualSensor sensor;
    // Version 9.4 uses the new grammar and 6.0 the old one, matching the threshold of 7.
    const std::string view = t.version >= 7.0 ? newView(t.entries) : oldView(t.entries);
    ASSERT_EQ("", parseRecordingErrors(sensor, view, t.version));
    ASSERT_EQ(6u, sensor.players().size());
    for (std::size_t i = 0; i < 6; ++i) {
      // Entries alternate sides. Index i is LEFT when even and has number i / 2 + 1, so index 4 is
      // LEFT 3 and index 5 is RIGHT 3.
      EXPECT_EQ(i % 2 == 0 ? LEFT : RIGHT, sensor.players()[i].side) << i;
      EXPECT_EQ(static_cast<int>(i / 2 + 1), sensor.players()[i].unum) << i;
    }
    // Names are stored without their quotes.
    EXPECT_EQ(t.left, sensor.leftTeamName());
    EXPECT_EQ(t.right, sensor.rightTeamName());
  }
}

// In the old grammar, tokens after the sixth number are not read as a tail, so "-30 t" leaves both
// counts at 0.
TEST(CoachVisualSensorTest, OldGrammarHasBareNamesAndNoTail) {
  CoachVisualSensor sensor;
  EXPECT_EQ("", parseRecordingErrors(sensor,
                                     oldView(" ((player Alpha 1 goalie) -50 0 0 0 45 10 -30 t)"
                                             " ((player Beta 2) 5 6 0.5 0.5 0 0)"),
                                     6.0));
  ASSERT_EQ(2u, sensor.players().size());
  EXPECT_EQ(LEFT, sensor.players()[0].side);
  EXPECT_TRUE(sensor.players()[0].goalie);
  EXPECT_EQ(0, sensor.players()[0].pointing_count);
  EXPECT_EQ(0, sensor.players()[0].tackle_count);
  EXPECT_EQ(RIGHT, sensor.players()[1].side);
  EXPECT_EQ(Vec2D(5, 6), sensor.players()[1].pos);
  EXPECT_EQ("Alpha", sensor.leftTeamName());
  EXPECT_EQ("Beta", sensor.rightTeamName());

  // Stored again at every message that shows a name.
  parseRecordingErrors(sensor, oldView(" ((player Gamma 1) 0 0 0 0 0 0)"), 6.0);
  // Gamma replaces the left name, and the right name, not shown in this message, keeps Beta.
  EXPECT_EQ("Gamma", sensor.leftTeamName());
  EXPECT_EQ("Beta", sensor.rightTeamName());
}

TEST(CoachVisualSensorTest, VersionSevenIsTheFirstOfTheNewGrammar) {
  CoachVisualSensor sensor;
  // 7.0 already reads the new grammar, including the tackle tail.
  EXPECT_EQ("", parseRecordingErrors(sensor, newView(" ((p \"A\" 1) 0 0 0 0 0 0 t)"), 7.0));
  EXPECT_EQ(1, sensor.players()[0].tackle_count);

  const std::string errors = parseRecordingErrors(sensor, newView(""), 6.99);
  // Under 6.99 the same new-grammar view is refused with report code 2. find() returning 0
  // requires the report to begin with that code.
  EXPECT_EQ(0u, reportText(errors).find("***ERROR*** invalide message(2) ")) << errors;
}

// In the new grammar a side's name is stored only while it is still empty.
TEST(CoachVisualSensorTest, NewGrammarTakesQuotedNamesOnce) {
  CoachVisualSensor sensor;
  parseRecordingErrors(sensor, newView(" ((p \"TeamA\" 1) 0 0 0 0 0 0)"));
  EXPECT_EQ("TeamA", sensor.leftTeamName());
  EXPECT_EQ("", sensor.rightTeamName());

  parseRecordingErrors(sensor,
                       newView(" ((p \"Other\" 1) 0 0 0 0 0 0) ((p \"TeamB\" 1) 0 0 0 0 0 0)"));
  EXPECT_EQ("TeamA", sensor.leftTeamName()) << "a known name is never replaced";
  EXPECT_EQ("TeamB", sensor.rightTeamName());
}

// A token's length includes its quotes. "\"\"" and the bare AB have two characters and are not
// stored, while "\"X\"" has three and stores X. Players with short tokens are still read.
TEST(CoachVisualSensorTest, TokensOfTwoCharactersOrLessAreNeverStored) {
  CoachVisualSensor sensor;
  parseRecordingErrors(sensor, newView(" ((p \"\" 1) 0 0 0 0 0 0) ((p AB 1) 0 0 0 0 0 0)"));
  ASSERT_EQ(2u, sensor.players().size());
  EXPECT_EQ("", sensor.leftTeamName());
  EXPECT_EQ("", sensor.rightTeamName());
  parseRecordingErrors(sensor, newView(" ((p \"X\" 1) 0 0 0 0 0 0)"));
  EXPECT_EQ("X", sensor.leftTeamName());
}

// A single team still takes LEFT, and players keep the order of the message rather than being
// sorted by number.
TEST(CoachVisualSensorTest, FirstTokenSeenIsLeftEvenWhenOnlyOneTeamIsShown) {
  CoachVisualSensor sensor;
  parseRecordingErrors(sensor,
                       newView(" ((p \"TeamB\" 9) 0 0 0 0 0 0) ((p \"TeamB\" 2) 0 0 0 0 0 0)"
                               " ((p \"TeamB\" 5) 0 0 0 0 0 0)"));
  ASSERT_EQ(3u, sensor.players().size());
  const int expected_order[] = {9, 2, 5};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(LEFT, sensor.players()[i].side);
    EXPECT_EQ(expected_order[i], sensor.players()[i].unum);
  }
}

// A third distinct token stops reading with code 4. The report quotes the text from that entry to
// the end of the message. The two players read before it stay, and their names are stored.
TEST(CoachVisualSensorTest, ThirdTeamEndsThePlayersButNamesAreStored) {
  CoachVisualSensor sensor;
  const std::string third = "((p \"C\" 1) 0 0 0 0 0 0)";
  const std::string errors = parseRecordingErrors(
      sensor, newView(" ((p \"AA\" 1) 0 0 0 0 0 0) ((p \"BB\" 1) 0 0 0 0 0 0) " + third +
                      " ((p \"AA\" 2) 0 0 0 0 0 0)"));
  EXPECT_EQ("***ERROR*** invalide message(4) [" + third + " ((p \"AA\" 2) 0 0 0 0 0 0))]\n",
            reportText(errors));
  ASSERT_EQ(2u, sensor.players().size());
  EXPECT_EQ("AA", sensor.leftTeamName());
  EXPECT_EQ("BB", sensor.rightTeamName());
}

// A ball that cannot be read fails the whole message with code 2. The time is updated and the
// players are cleared, but the ball keeps its previous value. BB, which appears after the ball, is
// not stored.
TEST(CoachVisualSensorTest, UnreadableBallKeepsTheOldBallAndStoresNoNames) {
  CoachVisualSensor sensor;
  parseRecordingErrors(sensor, newView(" ((p \"AA\" 1) 0 0 0 0 0 0)"), 9.4, SimTime(10, 0));
  ASSERT_EQ(1u, sensor.players().size());

  const std::string message =
      "(see_global 11 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 9 x 0 0) ((p \"BB\" 1) 0 0 0 0 0 0))";
  const std::string errors = parseRecordingErrors(sensor, message, 9.4, SimTime(11, 0));
  EXPECT_EQ("***ERROR*** invalide message(2)  ((b) 9 x 0 0) ((p \"BB\" 1) 0 0 0 0 0 0))]\n",
            reportText(errors));
  EXPECT_EQ(SimTime(11, 0), sensor.time());
  EXPECT_TRUE(sensor.players().empty());
  EXPECT_EQ(Vec2D(1, 2), sensor.ball().pos);
  EXPECT_EQ(Vec2D(0.5, -0.5), sensor.ball().vel);
  EXPECT_EQ("AA", sensor.leftTeamName());
  EXPECT_EQ("", sensor.rightTeamName());
}

// The raw report starts with a source tag and line number, then the code (3 for the unum "one")
// and the bracketed text.
TEST(CoachVisualSensorTest, ReportStartsWithTheSourceLocation) {
  CoachVisualSensor sensor;
  const std::string errors = parseRecordingErrors(sensor, newView(" ((p \"AA\" one) 0 0 0 0 0 0)"));
  EXPECT_TRUE(
      std::regex_match(errors, std::regex("global_visual_sensor:[0-9]+ \\*\\*\\*ERROR\\*\\*\\* "
                                          "invalide message\\(3\\) \\[.*\\]\n")))
      << errors;
}

// The second parse of the same 22 entries reuses the same storage: data() stays the same, so the
// player list is refilled without a new allocation.
TEST(CoachVisualSensorTest, StorageIsKeptAcrossMessages) {
  CoachVisualSensor sensor;
  std::string entries;
  for (int unum = 1; unum <= 11; ++unum) {
    entries += " ((p \"AA\" " + std::to_string(unum) + ") 1 2 3 4 5 6)";
    entries += " ((p \"BB\" " + std::to_string(unum) + ") 1 2 3 4 5 6 -30 t)";
  }
  parseRecordingErrors(sensor, newView(entries));
  ASSERT_EQ(22u, sensor.players().size());
  const SeenPlayer *storage = sensor.players().data();
  parseRecordingErrors(sensor, newView(entries));
  EXPECT_EQ(22u, sensor.players().size());
  EXPECT_EQ(storage, sensor.players().data());
}

// Each player line shows side letter, number, "g" for a goalie, position, velocity, body and face
// (10 + 10 = 20 for player 2). The arm and tackle fields appear only when their counts are set.
TEST(CoachVisualSensorTest, PrintsBallAndEveryPlayer) {
  CoachVisualSensor sensor;
  parseRecordingErrors(sensor,
                       newView(" ((p \"AA\" 1 goalie) -50 0 0 0 45 10)"
                               " ((p \"BB\" 2) 1.5 2 0.1 0 10 10 -30 t)"),
                       9.4, SimTime(57, 3));
  std::ostringstream out;
  sensor.print(out);
  EXPECT_EQ("Coach Visual [57, 3] ball: (1, 2)(0.5, -0.5)\n"
            "Player (l 1 g) (-50, 0) (0, 0) 45 55\n"
            "Player (r 2) (1.5, 2) (0.1, 0) 10 20 arm:cycle=1dir=-30 tackle=1\n",
            out.str());
}

// The coach reads the time of a view once and hands the sensor the rest: the
// snapshot and the reports are those of the whole message.
TEST(CoachVisualSensorTest, TheTextAfterTheTimeReadsAsTheWholeView) {
  // The views cover a good message, an unreadable ball, a third team with a short entry, and extra
  // spaces with no space before the first entry.
  const std::string views[] = {
      newView(" ((p \"AA\" 1 goalie) -50 0 0 0 45 10) ((p \"BB\" 2) 1.5 2 0.1 0 10 10 -30 t)"),
      "(see_global 57 ((g r) 52.5 0) ((g l) -52.5 0) ((b) x))",
      newView(" ((p \"AA\" 1) 0 0 0 0 0 0) ((p \"BB\" 1) 0 0 0 0 0 0) ((p \"CC\" 1) 0 0)"),
      "(see_global   57((g r) 52.5 0) ((g l) -52.5 0) ((b) 1 2 3 4) ((p \"AA\" 4) 1 2 3 4 5 6))",
  };
  for (const std::string &view : views) {
    CoachVisualSensor whole;
    const std::string whole_errors = parseRecordingErrors(whole, view, 9.4, SimTime(57, 1));
    int consumed = 0;
    long cycle = 0;
    char name[16];
    // The scan reads the message name and the cycle. %n stores the offset after them and any
    // spaces that follow, and is not counted among the two conversions. For "(see_global   57((g
    // r)" the offset lands on "((g r)".
    ASSERT_EQ(2, std::sscanf(view.c_str(), "(%15s %ld %n", name, &cycle, &consumed)) << view;
    CoachVisualSensor rest;
    zanto_test::RecordingSink sink;
    // Reports from the partial parse go to a recording sink so their text can be compared with the
    // whole parse.
    rest.setReporter(Reporter(sink));
    rest.parseAfterTime(view.c_str() + consumed, 9.4, SimTime(57, 1));

    // The report produced from the shorter text must quote the same text and give the same code as
    // the whole message.
    EXPECT_EQ(whole_errors, zanto_test::reportedText(sink.reports).err) << view;
    EXPECT_EQ(whole.time(), rest.time());
    EXPECT_EQ(whole.ball().pos, rest.ball().pos) << view;
    EXPECT_EQ(whole.leftTeamName(), rest.leftTeamName()) << view;
    EXPECT_EQ(whole.rightTeamName(), rest.rightTeamName()) << view;
    ASSERT_EQ(whole.players().size(), rest.players().size()) << view;
    for (std::size_t i = 0; i < whole.players().size(); ++i) {
      visual_test::expectSamePlayer(whole.players()[i], rest.players()[i]);
    }
  }
}

} // namespace
} // namespace zanto
