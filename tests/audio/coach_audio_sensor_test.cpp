/*
 * Exercises the coach's audio sensor end to end: raw hear lines go in, and lines from other teams
 * are dropped while malformed senders are reported. Own-team bodies are kept per cycle and walked
 * header by header through the registered parsers, which write into a shared memory. A counting
 * memory subclass totals stored items by kind across cycles. A report recorder collects what the
 * sensor, its parsers and the codec report. Most tests use the fixture's full parser set, while a
 * few build a bare sensor to check registration and the state before a team name is set.
 */
#include "zanto/audio/coach_audio_sensor.h"

#include "zanto/audio/audio_memory.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/defense_line_message_parser.h"
#include "zanto/audio/free_message_parser.h"
#include "zanto/audio/intercept_message_parser.h"
#include "zanto/audio/offside_line_message_parser.h"
#include "zanto/audio/one_player_message_parser.h"
#include "zanto/audio/pass_message_parser.h"
#include "zanto/audio/pass_request_message_parser.h"
#include "zanto/audio/stamina_message_parser.h"
#include "zanto/audio/wait_request_message_parser.h"

#include "audio/report_capture.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zanto {
namespace {

using test::ReportRecorder;

typedef boost::shared_ptr<AudioMemory> MemoryPtr;
typedef CoachAudioSensor::ParserPtr ParserPtr;

// Cycle 6 matches the cycle written in most hear lines below.
const SimTime NOW(6, 0);

/// Counts every item stored, by kind, across cycles.
class CountingMemory : public AudioMemory {
public:
  // These are calls per kind across a whole test. Unlike the memory's lists, they are never
  // cleared when the time moves on, so they total items over many cycles.
  std::map<std::string, int> counts;

  // Each override bumps its kind and then forwards to AudioMemory, so the real lists still fill
  // and tests can read both.
  void setHeardBall(int s, const Vec2D &p, const Vec2D &v, const SimTime &t) override {
    ++counts["ball"];
    AudioMemory::setHeardBall(s, p, v, t);
  }
  void setHeardPass(int s, int r, const Vec2D &p, const SimTime &t) override {
    ++counts["pass"];
    AudioMemory::setHeardPass(s, r, p, t);
  }
  void setHeardIntercept(int s, int n, int c, const SimTime &t) override {
    ++counts["intercept"];
    AudioMemory::setHeardIntercept(s, n, c, t);
  }
  void setHeardPlayer(int s, int u, const Vec2D &p, double b, const SimTime &t) override {
    ++counts["player"];
    AudioMemory::setHeardPlayer(s, u, p, b, t);
  }
  void setHeardOffsideLine(int s, double x, const SimTime &t) override {
    ++counts["offside"];
    AudioMemory::setHeardOffsideLine(s, x, t);
  }
  void setHeardDefenseLine(int s, double x, const SimTime &t) override {
    ++counts["defense"];
    AudioMemory::setHeardDefenseLine(s, x, t);
  }
  void setHeardWaitRequest(int s, const SimTime &t) override {
    ++counts["wait"];
    AudioMemory::setHeardWaitRequest(s, t);
  }
  void setHeardPassRequest(int s, const Vec2D &p, const SimTime &t) override {
    ++counts["pass_request"];
    AudioMemory::setHeardPassRequest(s, p, t);
  }
  void setHeardStamina(int s, double r, const SimTime &t) override {
    ++counts["stamina"];
    AudioMemory::setHeardStamina(s, r, t);
  }
  void setHeardFreeMessage(int s, const std::string &m, const SimTime &t) override {
    ++counts["free"];
    AudioMemory::setHeardFreeMessage(s, m, t);
  }
};

/// A sensor of team TeamA with the parsers the team's players use; the sensor,
/// its parsers and the codec report to `reports_`.
class CoachAudioSensorTest : public ::testing::Test {
protected:
  // One parser per item kind is registered, all writing into the same counting memory, and the
  // sensor then gets the recorder's reporter.
  CoachAudioSensorTest() : memory_(new CountingMemory) {
    sensor_.assignTeamName("TeamA");
    sensor_.addParser(ParserPtr(new BallMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new PassMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new InterceptMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new OffsideLineMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new DefenseLineMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new WaitRequestMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new PassRequestMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new OnePlayerMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new StaminaMessageParser(memory_)));
    sensor_.addParser(ParserPtr(new FreeMessageParser<3>(memory_)));
    sensor_.setReporter(reports_.reporter());
  }

  // The time defaults to cycle 6 so most tests stay within one cycle, and passing a later time
  // starts a new one.
  void hear(const std::string &message, const SimTime &time = NOW) {
    sensor_.parsePlayerMessage(message.c_str(), time);
  }

  // Reading through operator[] yields 0 for a kind never stored, inserting it on the way.
  int stored(const std::string &kind) { return memory_->counts[kind]; }

  // Declared first, the recorder is built before and destroyed after the memory and sensor, so the
  // codec reporter it installs outlives the sensor and its parsers.
  ReportRecorder reports_;
  boost::shared_ptr<CountingMemory> memory_;
  CoachAudioSensor sensor_;
};

TEST_F(CoachAudioSensorTest, IgnoresEverythingBeforeTheTeamNameIsSet) {
  // This test uses its own sensor rather than the fixture's, so it starts with no team name.
  MemoryPtr memory(new AudioMemory);
  CoachAudioSensor sensor;
  sensor.setReporter(reports_.reporter());
  sensor.addParser(ParserPtr(new OffsideLineMessageParser(memory)));
  EXPECT_EQ("", sensor.teamName());
  // A messageTime of cycle -1 marks that nothing has been kept yet.
  EXPECT_EQ(SimTime(-1, 0), sensor.messageTime());

  sensor.parsePlayerMessage("(hear 6 (p \"TeamA\" 8) \"o0\")", NOW);
  sensor.parsePlayerMessage("garbage", NOW);
  // Before a name is set, even a malformed line produces no report.
  EXPECT_TRUE(reports_.takeReports().empty());
  EXPECT_TRUE(sensor.messages().empty());
  EXPECT_TRUE(memory->offsideLine().empty());

  sensor.assignTeamName("TeamA");
  // The name is kept with quotes around it, matching how it appears in hear lines.
  EXPECT_EQ("\"TeamA\"", sensor.teamName());
}

TEST_F(CoachAudioSensorTest, ParserRegistry) {
  MemoryPtr memory(new AudioMemory);
  CoachAudioSensor sensor;
  sensor.setReporter(reports_.reporter());
  sensor.assignTeamName("TeamA");
  ParserPtr first(new OffsideLineMessageParser(memory));
  sensor.addParser(first);
  // A second parser for the same header is refused with an error, and the first stays registered.
  sensor.addParser(ParserPtr(new OffsideLineMessageParser(memory)));
  EXPECT_EQ("  ***ERROR*** CoachAudioSensor::addParser() parser for [o] is already registered.\n",
            reports_.takeErrors("coach_audio_sensor"));
  sensor.addParser(ParserPtr());
  EXPECT_EQ("  ***ERROR*** CoachAudioSensor::addParser() NULL parser object.\n",
            reports_.takeErrors("coach_audio_sensor"));
  // The registry holds the first parser: dropping ours leaves one owner, the sensor.
  EXPECT_EQ(2, first.use_count());

  sensor.parsePlayerMessage("(hear 6 (p \"TeamA\" 8) \"o0\")", NOW);
  EXPECT_EQ(1u, memory->offsideLine().size());

  sensor.removeParser('o');
  // Removing the header releases the sensor's copy, leaving only the test's.
  EXPECT_EQ(1, first.use_count());
  sensor.parsePlayerMessage("(hear 6 (p \"TeamA\" 8) \"o0\")", NOW);
  // Without a parser the body is still kept in messages, but nothing new reaches memory.
  EXPECT_EQ(1u, memory->offsideLine().size());
  EXPECT_EQ(2u, sensor.messages().size());

  // Removing an unknown header is a warning with no source rather than an error, so takeErrors
  // does not fit and the report is checked by hand.
  sensor.removeParser('o');
  const std::vector<Report> reports = reports_.takeReports();
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ(Severity::Warning, reports[0].severity);
  EXPECT_EQ("", reports[0].source);
  EXPECT_EQ(" ***WARNING*** CoachAudioSensor::removeParser() header [o] is not registered.",
            reports[0].text);
}

TEST_F(CoachAudioSensorTest, OwnTeamMessagesAreKeptAndWalked) {
  hear("(hear 6 (p \"TeamA\" 8) \"o0\")");
  // The goalie form of the sender is accepted and read as number 1.
  hear("(hear 6 (p \"TeamA\" 1 goalie) \"3abc\")");
  ASSERT_EQ(2u, sensor_.messages().size());
  EXPECT_EQ(8, sensor_.messages()[0].sender);
  EXPECT_EQ(0.0, sensor_.messages()[0].dir);
  EXPECT_EQ("o0", sensor_.messages()[0].message);
  EXPECT_EQ(1, sensor_.messages()[1].sender);
  EXPECT_EQ("3abc", sensor_.messages()[1].message);
  EXPECT_EQ(NOW, sensor_.messageTime());

  ASSERT_EQ(1u, memory_->offsideLine().size());
  EXPECT_EQ(8, memory_->offsideLine()[0].sender);
  EXPECT_EQ(NOW, memory_->offsideLineTime());
  ASSERT_EQ(1u, memory_->freeMessage().size());
  EXPECT_EQ("abc", memory_->freeMessage()[0].message);
  EXPECT_EQ(1, memory_->freeMessage()[0].sender);

  // A later cycle clears the kept messages, leaving only this one, and moves messageTime forward.
  hear("(hear 7 (p \"TeamA\" 4) \"s_\")", SimTime(7, 0));
  ASSERT_EQ(1u, sensor_.messages().size());
  EXPECT_EQ("s_", sensor_.messages()[0].message);
  EXPECT_EQ(SimTime(7, 0), sensor_.messageTime());
}

TEST_F(CoachAudioSensorTest, OtherTeamIsIgnoredSilently) {
  hear("(hear 6 (p \"TeamB\" 8) \"o0\")");
  // A name that merely starts with TeamA, or the name without quotes, is not the own team.
  hear("(hear 6 (p \"TeamAB\" 8) \"o0\")");
  hear("(hear 6 (p TeamA 8) \"o0\")");
  EXPECT_TRUE(reports_.takeReports().empty());
  EXPECT_TRUE(sensor_.messages().empty());
  // Ignored lines leave messageTime untouched.
  EXPECT_EQ(SimTime(-1, 0), sensor_.messageTime());
  EXPECT_EQ(0, stored("offside"));
}

TEST_F(CoachAudioSensorTest, HeardMessagesOfOneCycleAreBoundedPerPlayerAndInLength) {
  for (int i = 0; i < 6; ++i) {
    // Of six lines from player 8 in one cycle, the first four are kept and the last two each raise
    // an error.
    hear("(hear 6 (p \"TeamA\" 8) \"o0\")");
  }
  hear("(hear 6 (p \"TeamA\" 3) \"o0\")");
  // A body of exactly MAX_MESSAGE_LENGTH characters is accepted, while one more, 513 in the
  // report, is refused, so the limit here is 512.
  const std::string longest(CoachAudioSensor::MAX_MESSAGE_LENGTH, 'w');
  hear("(hear 6 (p \"TeamA\" 4) \"" + longest + "\")");
  hear("(hear 6 (p \"TeamA\" 5) \"" + longest + "w\")");
  EXPECT_EQ("[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Too many messages of player "
            "8 in one cycle\n"
            "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Too many messages of player "
            "8 in one cycle\n"
            "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Too long message of player "
            "5, 513 characters\n",
            reports_.takeErrors());
  ASSERT_EQ(6u, sensor_.messages().size());
  // The five offside items are four from player 8 and one from player 3.
  EXPECT_EQ(5, stored("offside"));
  EXPECT_EQ(longest, sensor_.messages().back().message);

  // A new cycle hears every player afresh.
  hear("(hear 7 (p \"TeamA\" 8) \"o0\")", SimTime(7, 0));
  // Player 8, refused twice above, is kept again, and the list holds just this message.
  EXPECT_EQ(1u, sensor_.messages().size());
}

TEST_F(CoachAudioSensorTest, BodyIsCutAtTheLastEndMark) {
  const struct {
    const char *message;
    const char *body;
  } cases[] = {
      {"(hear 6 (p \"TeamA\" 2) \"3a\"b\")", "3a\"b"}, // quote inside a quoted body
      {"(hear 6 (p \"TeamA\" 2) 3(a))", "3(a)"},       // unquoted: inner parentheses stay
      {"(hear 6 (p \"TeamA\" 2)   o0)", "o0"},         // any number of blanks
      {"(hear 6 (p \"TeamA\" 2 goalie)  \"w\" )", "w"},
  };
  for (const auto &c : cases) {
    hear(c.message);
    ASSERT_FALSE(sensor_.messages().empty());
    EXPECT_EQ(c.body, sensor_.messages().back().message) << c.message;
  }
  // Only the two bodies starting with 3 store a free message, and the other two bodies store none.
  ASSERT_EQ(2u, memory_->freeMessage().size());
  EXPECT_EQ("a\"b", memory_->freeMessage()[0].message);
  EXPECT_EQ("(a)", memory_->freeMessage()[1].message);
}

TEST_F(CoachAudioSensorTest, EmptyBodiesStoreNothing) {
  // A quoted empty body, a closed sender with no body, and an unclosed one are all dropped without
  // a report.
  hear("(hear 6 (p \"TeamA\" 2) \"\")");
  hear("(hear 6 (p \"TeamA\" 2))");
  hear("(hear 6 (p \"TeamA\" 2)");
  EXPECT_TRUE(reports_.takeReports().empty());
  EXPECT_TRUE(sensor_.messages().empty());
}

TEST_F(CoachAudioSensorTest, SenderProblemsAreReported) {
  const struct {
    std::string message;
    std::string report;
  } cases[] = {
      {"(hear 6 (p \"TeamA\" 0) \"o0\")",
       "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal player number = 0\n"},
      {"(hear 6 (p \"TeamA\" 12) \"o0\")",
       "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal player number = 12\n"},
      {"(hear 6 (c \"TeamA\" 2) \"o0\")",
       "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message. "
       "[(hear 6 (c \"TeamA\" 2) \"o0\")]\n"},
      {"(hear 6 referee play_on)", "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() "
                                   "heard unsupported message. [(hear 6 referee play_on)]\n"},
      {"(hear 6 (p \"TeamA\"", "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard "
                               "unsupported message. [(hear 6 (p \"TeamA\"]\n"},
      {"(hear 6 (p \"TeamA\" 2) \"o0",
       "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal quated message. [o0]\n"},
      {"(hear 6 (p \"TeamA\" 2) o0",
       "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal quated message. [o0]\n"},
  };
  for (const auto &c : cases) {
    // Each case's reports are drained right after its line, so every expected string covers that
    // one line only.
    hear(c.message);
    EXPECT_EQ(c.report, reports_.takeErrors());
  }
  // No case keeps a message, moves messageTime or stores an item.
  EXPECT_TRUE(sensor_.messages().empty());
  EXPECT_EQ(SimTime(-1, 0), sensor_.messageTime());
  EXPECT_EQ(0, stored("offside"));
}

TEST_F(CoachAudioSensorTest, OverlongTeamTokenIsNotReadAsNumber) {
  // 31 characters, quotes included, fit the token; anything longer does not,
  // even when the cut-off part looks like a uniform number.
  const std::string name29(29, 'T');
  sensor_.assignTeamName(name29);
  hear("(hear 6 (p \"" + name29 + "\" 8) \"o0\")");
  EXPECT_EQ(1u, sensor_.messages().size());

  // Thirty letters, a 5 and two quotes make 33 characters, which is too long for the token.
  const std::string long_token = "\"" + std::string(30, 'T') + "5\"";
  const std::string message = "(hear 6 (p " + long_token + " 8) \"o0\")";
  hear(message);
  EXPECT_EQ(
      "[6, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message. [" +
          message + "]\n",
      reports_.takeErrors());
  // The refused line adds nothing, so the count stays at the one from the name29 line.
  EXPECT_EQ(1u, sensor_.messages().size());
}

TEST_F(CoachAudioSensorTest, WalkStopsAtBrokenItemKeepingEarlierOnes) {
  // The wait and offside items are stored before the stamina item fails, and the walk stops there.
  hear("(hear 6 (p \"TeamA\" 2) \"wo0s!o_\")");
  // The codec's character report, then the parser's, which the sensor handed its reporter.
  const std::vector<Report> reports = reports_.takeReports();
  ASSERT_EQ(2u, reports.size());
  EXPECT_EQ("audio_codec", reports[0].source);
  EXPECT_EQ(Severity::Error, reports[1].severity);
  EXPECT_EQ("StaminaMessageParser::parser() Failed to read stamina rate [!o_]", reports[1].text);
  EXPECT_EQ(1, stored("wait"));
  EXPECT_EQ(1, stored("offside"));
  EXPECT_EQ(0, stored("stamina"));
  // The body with the failing item is still kept as a message.
  EXPECT_EQ(1u, sensor_.messages().size());

  // An item cut short by the end of the message.
  hear("(hear 6 (p \"TeamA\" 3) \"o_bmglE\")");
  // The offside item before the cut-short ball item is stored.
  EXPECT_EQ(2, stored("offside"));
  EXPECT_EQ(0, stored("ball"));
  EXPECT_EQ("***ERROR*** BallMessageParser::parse() Illegal ball message [bmglE]\n",
            reports_.takeErrors());

  // A header without a parser ends the walk quietly.
  hear("(hear 6 (p \"TeamA\" 4) \"wXo0\")");
  hear("(hear 6 (p \"TeamA\" 4) \"Xw\")");
  EXPECT_TRUE(reports_.takeReports().empty());
  // Only the leading w of the first line adds a wait request, and the o0 behind X is never stored,
  // so offside stays at 2.
  EXPECT_EQ(2, stored("wait"));
  EXPECT_EQ(2, stored("offside"));
  // Each of the four lines in this test is kept, whether or not all its items parsed.
  EXPECT_EQ(4u, sensor_.messages().size());
}

TEST_F(CoachAudioSensorTest, TwoItemMessageIsWalkedInTurn) {
  hear("(hear 11 (p \"TeamA\" 10) \"wbG<<Yo\")");
  EXPECT_EQ(1, stored("wait"));
  EXPECT_EQ(1, stored("ball"));
  ASSERT_EQ(1u, memory_->ball().size());
  // The ball item's sender comes from the hear line's player number, 10, not from the body.
  EXPECT_EQ(10, memory_->ball()[0].sender);
}

// What a real server delivered: the players of both teams speaking, the
// goalie form among them. The coach of TeamA must walk its own team's items
// and nothing else, without a single report.
TEST_F(CoachAudioSensorTest, RealServerHearMessages) {
  // Recorded hear lines are read from the fixtures directory, and the test stops here without that
  // file.
  std::ifstream in(ZANTO_FIXTURES_DIR "/real_server_v9.4.txt");
  ASSERT_TRUE(in.good());
  int own_messages = 0;
  std::string line;
  while (std::getline(in, line)) {
    long cycle = 0;
    char team[32] = {};
    // Lines that do not start as a player hear with a quoted team are skipped. The team is read up
    // to 31 characters for comparison.
    if (std::sscanf(line.c_str(), "(hear %ld (p \"%31[^\"]\"", &cycle, team) != 2) {
      continue;
    }
    // These snapshots let other-team lines be checked to change nothing.
    const std::size_t before = sensor_.messages().size();
    const SimTime previous = sensor_.messageTime();
    hear(line, SimTime(cycle, 0));
    if (std::string(team) == "TeamA") {
      ++own_messages;
      ASSERT_FALSE(sensor_.messages().empty()) << line;
      EXPECT_EQ(SimTime(cycle, 0), sensor_.messageTime());
      // The body starts after the sender's closing parenthesis, a space and a quote. It ends
      // before the closing quote and parenthesis, which are the last two characters.
      const std::string::size_type body = line.find(") \"") + 3;
      EXPECT_EQ(line.substr(body, line.size() - body - 2), sensor_.messages().back().message);
    } else {
      EXPECT_EQ(before, sensor_.messages().size()) << line;
      EXPECT_EQ(previous, sensor_.messageTime()) << line;
    }
  }
  EXPECT_TRUE(reports_.takeReports().empty());
  // This is the number of TeamA lines in the fixture that matched the pattern above.
  EXPECT_EQ(564, own_messages);

  // Every item kind the players used, counted over the whole match.
  EXPECT_EQ(48 + 47 + 46 + 46, stored("ball")); // bmglEg, bG<<Yo, wbG<<Yo, pcQtRG<<Yo
  EXPECT_EQ(46, stored("pass"));
  // Two body forms carry wait items, hence the two terms.
  EXPECT_EQ(47 + 46, stored("wait"));
  EXPECT_EQ(48, stored("free"));
  EXPECT_EQ(48, stored("pass_request"));
  EXPECT_EQ(47, stored("intercept"));
  EXPECT_EQ(46, stored("player"));
  EXPECT_EQ(47, stored("stamina"));
  EXPECT_EQ(47, stored("offside"));
  EXPECT_EQ(47, stored("defense"));
}

} // namespace
} // namespace zanto
