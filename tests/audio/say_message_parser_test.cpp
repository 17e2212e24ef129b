/*
 * Tests the say-message parsers, which are all built over one shared AudioMemory and given a
 * message text with a fixed sender and time. Each parser must return the length of the item it
 * read, 0 when the first character is not its header, or -1 when the item is broken. Broken items
 * run through a parameterized suite whose tables give the parser's last report and its
 * SENSOR-level debug record. The other tests decode valid items and read back what landed in the
 * memory, with parserFor picking a parser by header and storedItems summing the memory lists to
 * show that nothing was stored.
 */
#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/audio/ball_goalie_message_parser.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/ball_player_message_parser.h"
#include "zanto/audio/defense_line_message_parser.h"
#include "zanto/audio/dribble_message_parser.h"
#include "zanto/audio/free_message_parser.h"
#include "zanto/audio/goalie_message_parser.h"
#include "zanto/audio/intercept_message_parser.h"
#include "zanto/audio/offside_line_message_parser.h"
#include "zanto/audio/one_player_message_parser.h"
#include "zanto/audio/pass_message_parser.h"
#include "zanto/audio/pass_request_message_parser.h"
#include "zanto/audio/recovery_message_parser.h"
#include "zanto/audio/stamina_message_parser.h"
#include "zanto/audio/wait_request_message_parser.h"
#include "zanto/rules/server_param.h"

#include "audio/report_capture.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zanto {
namespace {

using test::LogCapture;
using test::ReportRecorder;

typedef boost::shared_ptr<AudioMemory> MemoryPtr;
typedef boost::shared_ptr<SayMessageParser> ParserPtr;

// Every parse runs at this time, which is why each expected debug record starts with its cycle 25
// and why the wait request test expects it as the stored request time.
const SimTime NOW(25, 0);
// Passed as the sender of every parsed item; tests compare stored sender fields against it.
const int SENDER = 7;

/// Every fixed-length parser and every free parser, sharing one memory.
std::vector<ParserPtr> allParsers(const MemoryPtr &memory) {
  // The order here is the order the header test expects, and every parser gets the same memory, so
  // whatever any of them stores shows up in storedItems.
  return {ParserPtr(new BallMessageParser(memory)),
          ParserPtr(new PassMessageParser(memory)),
          ParserPtr(new InterceptMessageParser(memory)),
          ParserPtr(new GoalieMessageParser(memory)),
          ParserPtr(new OffsideLineMessageParser(memory)),
          ParserPtr(new DefenseLineMessageParser(memory)),
          ParserPtr(new WaitRequestMessageParser(memory)),
          ParserPtr(new PassRequestMessageParser(memory)),
          ParserPtr(new DribbleMessageParser(memory)),
          ParserPtr(new BallGoalieMessageParser(memory)),
          ParserPtr(new OnePlayerMessageParser(memory)),
          ParserPtr(new BallPlayerMessageParser(memory)),
          ParserPtr(new StaminaMessageParser(memory)),
          ParserPtr(new RecoveryMessageParser(memory)),
          ParserPtr(new FreeMessageParser<1>(memory)),
          ParserPtr(new FreeMessageParser<2>(memory)),
          ParserPtr(new FreeMessageParser<3>(memory)),
          ParserPtr(new FreeMessageParser<4>(memory)),
          ParserPtr(new FreeMessageParser<5>(memory)),
          ParserPtr(new FreeMessageParser<6>(memory)),
          ParserPtr(new FreeMessageParser<7>(memory)),
          ParserPtr(new FreeMessageParser<8>(memory)),
          ParserPtr(new FreeMessageParser<9>(memory))};
}

// Builds the whole parser list on each call and returns the first whose header matches, so each
// call yields a fresh parser on the given memory; an unknown header gives an empty pointer, which
// the parameterized test checks with ASSERT_TRUE before use.
ParserPtr parserFor(char header, const MemoryPtr &memory) {
  for (const ParserPtr &parser : allParsers(memory)) {
    if (parser->header() == header) {
      return parser;
    }
  }
  return ParserPtr();
}

// Parses from the start of the text with the fixed sender and time; the result is the length of
// the item read, 0 for another header or empty text, and -1 for a broken item.
int parse(const ParserPtr &parser, const std::string &text) {
  return parser->parse(SENDER, 0.0, text.c_str(), NOW);
}

// Sums the sizes of every list the parsers fill, so a result of 0 means no parser stored anything;
// the wait request time is not counted here.
std::size_t storedItems(const AudioMemory &m) {
  return m.ball().size() + m.pass().size() + m.teammateIntercept().size() +
         m.opponentIntercept().size() + m.goalie().size() + m.player().size() +
         m.offsideLine().size() + m.defenseLine().size() + m.waitRequest().size() +
         m.passRequest().size() + m.stamina().size() + m.recovery().size() + m.dribble().size() +
         m.freeMessage().size();
}

// Encodes value into exactly length characters with the shared codec to build packed numeric
// items; a failing encode marks the test failed but still returns whatever text was produced.
std::string base74(std::int64_t value, int length) {
  std::string text;
  EXPECT_TRUE(AudioCodec::instance().encodeInt64ToStr(value, length, text));
  return text;
}

struct BrokenItemCase {
  const char *text;
  const char *report; // the parser's own report, the last one
  const char *record; // its debug record at the level SENSOR; empty when it writes none
};

// Lets googletest print a case as its text alone in failure output instead of raw bytes.
void PrintTo(const BrokenItemCase &c, std::ostream *os) {
  *os << c.text;
}

// One suite for the parsers: the broken items of every kind run over tables.
class SayMessageParserTest : public ::testing::TestWithParam<BrokenItemCase> {};

// The concatenated headers must equal this string in allParsers order, with the fixed-length kinds
// first and then the free parsers for digits 1 to 9; lower and upper case letters such as 'g' and
// 'G' are different kinds.
TEST_F(SayMessageParserTest, HeadersAreDistinctAndCaseSensitive) {
  const std::string expected = "bpigodwhDGPBsr123456789";
  MemoryPtr memory(new AudioMemory);
  std::string headers;
  for (const ParserPtr &parser : allParsers(memory)) {
    headers += parser->header();
  }
  EXPECT_EQ(expected, headers);
}

TEST_F(SayMessageParserTest, OtherHeadersAreNotThisKind) {
  MemoryPtr memory(new AudioMemory);
  for (const ParserPtr &parser : allParsers(memory)) {
    ReportRecorder reports;
    parser->setReporter(reports.reporter());
    // A foreign header 'x' and an empty text both return 0 for every parser, with no report and no
    // stored item, which keeps a text for one kind silent in all the others.
    EXPECT_EQ(0, parse(parser, "x0000000000")) << parser->header();
    EXPECT_EQ(0, parse(parser, "")) << parser->header();
    EXPECT_TRUE(reports.takeReports().empty());
  }
  EXPECT_EQ(0u, storedItems(*memory));
}

// Each row must return -1, write exactly the expected SENSOR record or none, end its reports with
// the parser's own error, and leave the memory empty.
TEST_P(SayMessageParserTest, BrokenItemIsReportedAndStoresNothing) {
  const BrokenItemCase &c = GetParam();
  MemoryPtr memory(new AudioMemory);
  ParserPtr parser = parserFor(c.text[0], memory);
  ASSERT_TRUE(parser);

  ReportRecorder reports;
  parser->setReporter(reports.reporter());
  // Captures debug output at SENSOR level from time NOW, so log.take() can be compared with the
  // row's record.
  LogCapture log(NOW, DebugLogger::SENSOR);
  EXPECT_EQ(-1, parse(parser, c.text));
  EXPECT_EQ(c.record, log.take());
  const std::vector<Report> problems = reports.takeReports();
  // The codec's own report on a character may come first; the parser's is an
  // error without a source location.
  ASSERT_FALSE(problems.empty());
  // Every report before the last must come from the codec; the bound i + 1 stops one short, so the
  // parser's final report is checked separately below.
  for (std::size_t i = 0; i + 1 < problems.size(); ++i) {
    EXPECT_EQ("audio_codec", problems[i].source) << problems[i].text;
  }
  EXPECT_EQ(Severity::Error, problems.back().severity);
  EXPECT_EQ("", problems.back().source);
  EXPECT_EQ(c.report, problems.back().text);
  EXPECT_EQ(0u, storedItems(*memory));
}

// Each text is shorter than its kind needs, for example 'b1234' has four of the five characters
// after the header. Kinds h, D, G, P and B write no debug record in this case.
INSTANTIATE_TEST_SUITE_P(
    CutShort, SayMessageParserTest,
    ::testing::Values(
        BrokenItemCase{"b1234",
                       "***ERROR*** BallMessageParser::parse() Illegal ball message [b1234]",
                       "25 2 T BallMessageParser: Illegal ball info [b1234]\n"},
        BrokenItemCase{"p12345678",
                       "PassMessageParser::parse() Illegal pass pass message [p12345678] len = 9",
                       "25 2 T PassMessageParser Failed to decode Pass Info [p12345678]\n"},
        BrokenItemCase{"i1", "InterceptMessageParser::parse() Illegal message = [i1]",
                       "25 2 T AudioSensor: Failed to decode intercept info [i1]\n"},
        BrokenItemCase{"g123", "GoalieMessageParser::parse(). Illegal message [g123] len = 4",
                       "25 2 T GoalieMessageParser: Failed to decode Goalie Info [g123]\n"},
        BrokenItemCase{"o", "OffsideLineMessageParser::parse() Illegal message [o]",
                       "25 2 T OffsideLineMessageParser: Failed to decode Offside Line Info [o]\n"},
        BrokenItemCase{"d", "DefenseLineMessageParser::parse() Illegal message [d]",
                       "25 2 T DefenseLineMessageParser: Failed to decode Defense Line Info [d]\n"},
        BrokenItemCase{
            "h12", "PassRequestMessageParser::parse() Illegal pass request message [h12] len = 3",
            ""},
        BrokenItemCase{"D12", "DribbleMessageParser::parse() Illegal message [D12] len = 3", ""},
        BrokenItemCase{"G12345678",
                       "BallGoalieMessageParser::parse() Illegal message [G12345678] len = 9", ""},
        BrokenItemCase{"P123", "OnePlayerMessageParser::parse() Illegal message [P123] len = 4",
                       ""},
        BrokenItemCase{"B12345678",
                       "BallPlayerMessageParser::parse() Illegal message [B12345678] len = 9", ""},
        BrokenItemCase{"s", "StaminaMessageParser::parse() Illegal message [s]",
                       "25 2 T StaminaMessageParser: Failed to decode Stamina Rate [s]\n"},
        BrokenItemCase{"r", "RecoveryMessageParser::parse() Illegal message [r]",
                       "25 2 T RecoveryMessageParser: Failed to decode Recovery Rate [r]\n"}));

// Texts of full length with a '!' inside. The quoted part of each report shows which field failed:
// 'p1!3412345' fails in the receiver and 'p12341!345' in the ball, and 'B' likewise fails on
// either its ball or its player part. For intercept, '0' and 'n' are rejected as player numbers
// and '!' as the cycle.
INSTANTIATE_TEST_SUITE_P(
    BadCharacters, SayMessageParserTest,
    ::testing::Values(
        BrokenItemCase{"b12!45",
                       "***ERROR*** BallMessageParser::parse() Failed to decode ball "
                       "[12!45]",
                       "25 2 T BallMessageParser: Failed to decode Ball Info [12!45]\n"},
        BrokenItemCase{"p1!3412345", "PassMessageParser::parse() Failed to parse [1!3412345]",
                       "25 2 T PassMessageParser: Failed to decode Pass Info [1!3412345]\n"},
        BrokenItemCase{"p12341!345",
                       "***ERROR*** PassMessageParser::parse() Failed to decode ball "
                       "[1!345]",
                       "25 2 T PassMessageParser: Failed to decode Ball Info [1!345]\n"},
        BrokenItemCase{"i!1",
                       "InterceptMessageParser::parse()  Illegal player number. message = "
                       "[!1]",
                       "25 2 T InterceptMessageParser: Failed to decode intercept info [!1]\n"},
        BrokenItemCase{"i01",
                       "InterceptMessageParser::parse()  Illegal player number. message = "
                       "[01]",
                       "25 2 T InterceptMessageParser: Failed to decode intercept info [01]\n"},
        BrokenItemCase{"in1",
                       "InterceptMessageParser::parse()  Illegal player number. message = "
                       "[n1]",
                       "25 2 T InterceptMessageParser: Failed to decode intercept info [n1]\n"},
        BrokenItemCase{"i1!", "InterceptMessageParser::parse()  Illegal cycle. message = [!]",
                       "25 2 T InterceptMessageParser: Failed to decode intercept info [!]\n"},
        BrokenItemCase{"g12!4", "GoalieMessageParser::parse() Failed to parse [12!4]",
                       "25 2 T GoalieMessageParser: Failed to decode Goalie Info [12!4]\n"},
        BrokenItemCase{"o!", "OffsideLineMessageParser::parse() Failed to read offside line",
                       "25 2 T OffsideLineMessageParser: Failed to decode Offside Line Info [!]\n"},
        BrokenItemCase{"d!", "DefenseLineMessageParser::parse() Failed to read defense line",
                       "25 2 T DefenseLineMessageParser: Failed to decode Defense Line Info [!]\n"},
        BrokenItemCase{"h1!3",
                       "PassRequestMessage::parse() Failed to decode pass request "
                       "potiiton. [1!3]",
                       "25 2 T AudioSensor: Failed to decode hey pass potiiton\n"},
        BrokenItemCase{"D1!3", "DribbleMessageParser::parse() Failed to parse [1!3]",
                       "25 2 T DribbleMessageParser: Failed to decode Dribble Info [1!3]\n"},
        BrokenItemCase{
            "G1234!6789",
            "BallGoalieMessageParser::parse() Failed to parse "
            "[1234!6789]",
            "25 2 T BallGoalieMessageParser: Failed to decode Goalie Info [1234!6789]\n"},
        BrokenItemCase{"P1!34", "OnePlayerMessageParser::parse() Failed to parse [1!34]",
                       "25 2 T OnePlayerMessageParser: Failed to decode Player Info [1!34]\n"},
        BrokenItemCase{"B1!3451234",
                       "***ERROR*** BallPlayerMessageParser::parse() Failed to "
                       "decode ball [1!3451234]",
                       "25 2 T BallPlayerMessageParser: Failed to decode Ball Info [1!3451234]\n"},
        BrokenItemCase{"B123451!34", "BallPlayerMessageParser::parse() Failed to parse [1!34]",
                       "25 2 T BallPlayerMessageParser: Failed to decode Player Info [1!34]\n"},
        BrokenItemCase{"s!", "StaminaMessageParser::parser() Failed to read stamina rate [!]",
                       "25 2 T StaminaMessageParser: Failed to decode Stamina Rate [!]\n"},
        BrokenItemCase{"r!", "RecoveryMessageParser::parser() Failed to read recovery rate [!]",
                       "25 2 T RecoveryMessageParser: Failed to decode Recovery Rate [!]\n"}));

// Pins the report order for one case: the codec's error comes first, with its source and a
// positive line, and then the parser's, with an empty source; both have Error severity.
TEST_F(SayMessageParserTest, CodecReportsItsCharacterErrorBeforeTheParser) {
  MemoryPtr memory(new AudioMemory);
  ReportRecorder reports;
  ParserPtr parser = parserFor('s', memory);
  parser->setReporter(reports.reporter());
  EXPECT_EQ(-1, parse(parser, "s!"));
  const std::vector<Report> problems = reports.takeReports();
  ASSERT_EQ(2u, problems.size());
  EXPECT_EQ("audio_codec", problems[0].source);
  EXPECT_GT(problems[0].line, 0);
  EXPECT_EQ(" ***ERROR*** AudioCodec::decodeCharToPercentage. Unsupported character [!]",
            problems[0].text);
  EXPECT_EQ("", problems[1].source);
  EXPECT_EQ("StaminaMessageParser::parser() Failed to read stamina rate [!]", problems[1].text);
  for (const Report &problem : problems) {
    EXPECT_EQ(Severity::Error, problem.severity);
  }
}

// The return value covers only the header and body, so trailing text such as 'b12345' after 'w' is
// ignored, and a free item with digit n returns n + 1.
TEST_F(SayMessageParserTest, ItemLengthIsReturnedWhateverFollows) {
  MemoryPtr memory(new AudioMemory);
  const struct {
    const char *text;
    int length;
  } cases[] = {{"w", 1},       {"wb12345", 1}, {"o0xyz", 2},   {"s_s_", 2},        {"ic5w", 3},
               {"D000abc", 4}, {"g0000w", 5},  {"3abcdef", 4}, {"9123456789", 10}, {"1x", 2}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.length, parse(parserFor(c.text[0], memory), c.text)) << c.text;
  }
}

// Single-character values: the offside line decodes '0' and '_' to 10 and 52, the defense line
// decodes them to 52 and 94, '_' gives a stamina rate of 1, and 'A' gives a recovery rate of
// 36/73.
TEST_F(SayMessageParserTest, SimpleItemsDecodeTheirValues) {
  MemoryPtr memory(new AudioMemory);
  // A wait request has no body, so it stores only the sender and sets the memory's wait request
  // time to NOW.
  parse(parserFor('w', memory), "w");
  ASSERT_EQ(1u, memory->waitRequest().size());
  EXPECT_EQ(SENDER, memory->waitRequest()[0].sender);
  EXPECT_EQ(NOW, memory->waitRequestTime());

  parse(parserFor('o', memory), "o0");
  parse(parserFor('o', memory), "o_");
  ASSERT_EQ(2u, memory->offsideLine().size());
  EXPECT_DOUBLE_EQ(10.0, memory->offsideLine()[0].x);
  EXPECT_DOUBLE_EQ(52.0, memory->offsideLine()[1].x);

  parse(parserFor('d', memory), "d0");
  parse(parserFor('d', memory), "d_");
  ASSERT_EQ(2u, memory->defenseLine().size());
  EXPECT_DOUBLE_EQ(52.0, memory->defenseLine()[0].x);
  EXPECT_DOUBLE_EQ(94.0, memory->defenseLine()[1].x);

  parse(parserFor('s', memory), "s_");
  parse(parserFor('r', memory), "rA");
  ASSERT_EQ(1u, memory->stamina().size());
  EXPECT_DOUBLE_EQ(1.0, memory->stamina()[0].rate);
  ASSERT_EQ(1u, memory->recovery().size());
  EXPECT_DOUBLE_EQ(36.0 / 73.0, memory->recovery()[0].rate);
}

// Number characters 1 to 11 are teammates, and 12 to 22 are opponents numbered from 1 again. The
// stored cycle is the decoded value minus one, held at 0, so '5' gives 4, '0' and '1' both give 0,
// and '_' gives 72.
TEST_F(SayMessageParserTest, InterceptNumbersSplitIntoTeammatesAndOpponents) {
  MemoryPtr memory(new AudioMemory);
  ParserPtr parser = parserFor('i', memory);
  EXPECT_EQ(3, parse(parser, "ic5")); // 12: opponent 1, cycle 5 - 1
  EXPECT_EQ(3, parse(parser, "i10"));
  EXPECT_EQ(3, parse(parser, "ib1")); // 11: the last teammate, cycle 1 -> 0
  EXPECT_EQ(3, parse(parser, "im_")); // 22: opponent 11

  ASSERT_EQ(2u, memory->opponentIntercept().size());
  EXPECT_EQ(1, memory->opponentIntercept()[0].number);
  EXPECT_EQ(4, memory->opponentIntercept()[0].cycle);
  EXPECT_EQ(11, memory->opponentIntercept()[1].number);
  EXPECT_EQ(72, memory->opponentIntercept()[1].cycle);
  ASSERT_EQ(2u, memory->teammateIntercept().size());
  EXPECT_EQ(1, memory->teammateIntercept()[0].number);
  EXPECT_EQ(0, memory->teammateIntercept()[0].cycle);
  EXPECT_EQ(11, memory->teammateIntercept()[1].number);
  EXPECT_EQ(0, memory->teammateIntercept()[1].cycle);
}

// All-zero packed digits decode to the bottom of each range: a goalie body of -180 at (36.5, -20),
// and a dribble target of (-52.5, -34) with count 1, so the count is stored one higher than its
// index.
TEST_F(SayMessageParserTest, GoalieAndDribbleOfNumberZero) {
  MemoryPtr memory(new AudioMemory);
  EXPECT_EQ(5, parse(parserFor('g', memory), "g0000"));
  ASSERT_EQ(1u, memory->goalie().size());
  EXPECT_DOUBLE_EQ(-180.0, memory->goalie()[0].body);
  EXPECT_DOUBLE_EQ(36.5, memory->goalie()[0].pos.x);
  EXPECT_DOUBLE_EQ(-20.0, memory->goalie()[0].pos.y);

  EXPECT_EQ(4, parse(parserFor('D', memory), "D000"));
  ASSERT_EQ(1u, memory->dribble().size());
  EXPECT_EQ(1, memory->dribble()[0].count);
  EXPECT_DOUBLE_EQ(-52.5, memory->dribble()[0].target.x);
  EXPECT_DOUBLE_EQ(-34.0, memory->dribble()[0].target.y);
}

// Each packed value is a mixed-radix number with the most significant field first: the goalie
// fields below x have radices 400 and 360, the dribble fields 136 and 10, and the player fields
// 263, 170 and 30. The goalie value is (100*400+250)*360+300 = 14490300. Index 0 gives 36.5 and
// -20, so x index 100 at 46.5 and y index 250 at 5.0 match steps of 0.1, and body index 300 gives
// 120, which is the index minus 180.
TEST_F(SayMessageParserTest, PackedNumbersDecodeFieldByField) {
  MemoryPtr memory(new AudioMemory);
  // goalie x index 100, y index 250, body index 300.
  const std::int64_t goalie = (100 * 400 + 250) * 360 + 300;
  EXPECT_EQ(5, parse(parserFor('g', memory), "g" + base74(goalie, 4)));
  ASSERT_EQ(1u, memory->goalie().size());
  EXPECT_NEAR(46.5, memory->goalie()[0].pos.x, 1e-9);
  EXPECT_NEAR(5.0, memory->goalie()[0].pos.y, 1e-9);
  EXPECT_DOUBLE_EQ(120.0, memory->goalie()[0].body);

  // dribble x index 150, y index 70, count index 6.
  EXPECT_EQ(4, parse(parserFor('D', memory), "D" + base74((150 * 136 + 70) * 10 + 6, 3)));
  ASSERT_EQ(1u, memory->dribble().size());
  EXPECT_DOUBLE_EQ(22.5, memory->dribble()[0].target.x);
  EXPECT_DOUBLE_EQ(1.0, memory->dribble()[0].target.y);
  EXPECT_EQ(7, memory->dribble()[0].count);

  // player number 4, x index 200, y index 20, body index 29.
  const std::int64_t player = ((3 * 263 + 200) * 170 + 20) * 30 + 29;
  EXPECT_EQ(5, parse(parserFor('P', memory), "P" + base74(player, 4)));
  ASSERT_EQ(1u, memory->player().size());
  EXPECT_EQ(4, memory->player()[0].unum);
  EXPECT_NEAR(27.5, memory->player()[0].pos.x, 1e-9);
  EXPECT_NEAR(-26.0, memory->player()[0].pos.y, 1e-9);
  EXPECT_DOUBLE_EQ(168.0, memory->player()[0].body);
}

TEST_F(SayMessageParserTest, BallGoalieItemCarriesBothObjects) {
  // ball_speed_max sets the velocity scale: index 0 gives -m and each step adds 2m/63.
  const double m = ServerParam::instance().ball_speed_max();
  MemoryPtr memory(new AudioMemory);
  // ball x 60, y 400, vx 0, vy 62; goalie x 159, y 0, body 180.
  std::int64_t value = 60;
  value = value * 680 + 400;
  value = value * 63 + 0;
  value = value * 63 + 62;
  value = value * 160 + 159;
  value = value * 400 + 0;
  value = value * 360 + 180;
  EXPECT_EQ(10, parse(parserFor('G', memory), "G" + base74(value, 9)));

  ASSERT_EQ(1u, memory->ball().size());
  EXPECT_NEAR(-46.5, memory->ball()[0].pos.x, 1e-9);
  EXPECT_NEAR(6.0, memory->ball()[0].pos.y, 1e-9);
  EXPECT_NEAR(-m, memory->ball()[0].vel.x, 1e-9);
  EXPECT_NEAR(62 * 2 * m / 63 - m, memory->ball()[0].vel.y, 1e-9);
  ASSERT_EQ(1u, memory->goalie().size());
  // Goalie x index 159 gives 52.4, the last of 160 steps of 0.1 from 36.5, and body index 180
  // gives 0.
  EXPECT_NEAR(52.4, memory->goalie()[0].pos.x, 1e-9);
  EXPECT_NEAR(-20.0, memory->goalie()[0].pos.y, 1e-9);
  EXPECT_DOUBLE_EQ(0.0, memory->goalie()[0].body);
}

// Builds the ball and receiver bodies with the codec's own encoders and decodes the ball back, so
// the stored values can be compared exactly with the quantized expected_pos and expected_vel.
TEST_F(SayMessageParserTest, BallPassAndPlayerItemsMatchTheirEncoders) {
  const AudioCodec &codec = AudioCodec::instance();
  const Vec2D ball_pos(-20.0, 15.0), ball_vel(-0.5, 1.9), receive_pos(12.0, 8.0);
  std::string ball, receiver;
  ASSERT_TRUE(codec.encodePosVelToStr5(ball_pos, ball_vel, ball));
  ASSERT_TRUE(codec.encodeUnumPosToStr4(7, receive_pos, receiver));
  Vec2D expected_pos, expected_vel;
  ASSERT_TRUE(codec.decodeStr5ToPosVel(ball, &expected_pos, &expected_vel));

  MemoryPtr memory(new AudioMemory);
  EXPECT_EQ(6, parse(parserFor('b', memory), "b" + ball));
  // A pass item is the four-character receiver part followed by the five-character ball part,
  // while a ball-player item puts the ball first and a four-character player part after it.
  EXPECT_EQ(10, parse(parserFor('p', memory), "p" + receiver + ball));
  EXPECT_EQ(10, parse(parserFor('B', memory), "B" + ball + "7.lO"));

  ASSERT_EQ(3u, memory->ball().size());
  // All three kinds store their ball in the same list, so the same quantized ball must appear
  // three times.
  for (const AudioMemory::Ball &b : memory->ball()) {
    EXPECT_EQ(expected_pos.x, b.pos.x);
    EXPECT_EQ(expected_pos.y, b.pos.y);
    EXPECT_EQ(expected_vel.x, b.vel.x);
    EXPECT_EQ(expected_vel.y, b.vel.y);
  }
  EXPECT_NEAR(ball_pos.x, expected_pos.x, 0.06);
  EXPECT_NEAR(ball_vel.y, expected_vel.y, 0.05);

  ASSERT_EQ(1u, memory->pass().size());
  EXPECT_EQ(7, memory->pass()[0].receiver);
  EXPECT_NEAR(receive_pos.x, memory->pass()[0].receive_pos.x, 0.06);
  EXPECT_NEAR(receive_pos.y, memory->pass()[0].receive_pos.y, 0.07);

  // "7.lO" as the real players said it: number 3 at (-12.5, -14) facing -36.
  ASSERT_EQ(1u, memory->player().size());
  EXPECT_EQ(3, memory->player()[0].unum);
  EXPECT_NEAR(-12.5, memory->player()[0].pos.x, 1e-9);
  EXPECT_NEAR(-14.0, memory->player()[0].pos.y, 1e-9);
  EXPECT_DOUBLE_EQ(-36.0, memory->player()[0].body);
}

TEST_F(SayMessageParserTest, PassRequestMatchesItsEncoder) {
  const Vec2D point(30.0, -10.0);
  std::string text = "h";
  ASSERT_TRUE(AudioCodec::instance().encodePosToStr3(point, text));
  MemoryPtr memory(new AudioMemory);
  EXPECT_EQ(4, parse(parserFor('h', memory), text));
  ASSERT_EQ(1u, memory->passRequest().size());
  // The round trip through posToBits18 and bits18ToPos yields the quantized point the parser
  // stores, which allows exact equality.
  const Vec2D expected = AudioCodec::bits18ToPos(AudioCodec::posToBits18(point));
  EXPECT_EQ(expected.x, memory->passRequest()[0].pos.x);
  EXPECT_EQ(expected.y, memory->passRequest()[0].pos.y);
}

// For each n, the free parser with header digit n copies exactly n characters and ignores the
// rest. A body one character short returns -1, reports an error under free_message_parser, and
// leaves the single stored message as it was; for n = 1 the short body is empty.
TEST_F(SayMessageParserTest, FreeItemsOfEveryLength) {
  const std::string letters = "abcdefghi";
  for (int n = 1; n <= 9; ++n) {
    MemoryPtr memory(new AudioMemory);
    ParserPtr parser = parserFor(static_cast<char>('0' + n), memory);
    ASSERT_TRUE(parser) << n;
    const std::string header(1, static_cast<char>('0' + n));

    EXPECT_EQ(n + 1, parse(parser, header + letters + "tail")) << n;
    ASSERT_EQ(1u, memory->freeMessage().size());
    EXPECT_EQ(letters.substr(0, n), memory->freeMessage()[0].message);
    EXPECT_EQ(SENDER, memory->freeMessage()[0].sender);

    ReportRecorder reports;
    parser->setReporter(reports.reporter());
    const std::string short_body = letters.substr(0, n - 1);
    EXPECT_EQ(-1, parse(parser, header + short_body)) << n;
    EXPECT_EQ(" FreeMessageParser: Illegal message length. message=" + short_body +
                  " must be length " + std::to_string(n) + "\n",
              reports.takeErrors("free_message_parser"));
    EXPECT_EQ(1u, memory->freeMessage().size());
  }
}

} // namespace
} // namespace zanto
