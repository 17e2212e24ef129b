/*
 * Checks the two stages of RCSSParamParser. Constructing the parser splits a message of the form
 * "(name (n v)(n v)...)" into a message name and name/value string pairs, and reports any split
 * failure to its Reporter. parse then stores each pair into a ParamMap and reports names the map
 * lacks or values it cannot take. The fixture registers five parameters of different kinds on a
 * map whose reporter shares the parser's RecordingSink, so every line from either stage can be
 * checked in the order it was reported.
 */
#include "zanto/rules/rcss_param_parser.h"

#include "zanto/param/param_map.h"

#include "support/fixture_messages.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zanto {
namespace {

using Strings = std::vector<std::string>;
using Pairs = std::vector<RCSSParamParser::NameValue>;

// One splitting case: the message, plus the name and pairs it should yield.
struct SplitCase {
  std::string msg;
  std::string name;
  Pairs pairs;
  std::string error; // the report after "***ERROR*** RCSSParamParser. ", empty when none
};

// Names a failing case by its message.
void PrintTo(const SplitCase &c, std::ostream *os) {
  *os << c.msg;
}

// One suite for the parser: the splitting runs over a table of messages, the
// storing into a small map of server parameters; every report is recorded.
class RCSSParamParserTest : public ::testing::TestWithParam<SplitCase> {
protected:
  RCSSParamParserTest() {
    // The map reports into the same sink as the parser, so its own value errors land in order
    // among the parser's lines. Each name below is bound to a field, with wind_none going through
    // a BoolSwitch.
    map_.setReporter(Reporter(sink_));
    map_.add()("goal_width", "", &goal_width_, "")("half_time", "", &half_time_, "")(
        "verbose", "", &verbose_, "")("wind_none", "", BoolSwitch(&wind_none_),
                                      "")("landmark_file", "", &landmark_file_, "");
  }

  // Every report is an error; the lines as they would be printed.
  Strings errors() const {
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
    }
    return sink_.lines();
  }

  zanto_test::RecordingSink sink_;
  ParamMap map_{"server_param"};
  // These starting values change only when a pair is stored, which the failed-message test relies
  // on.
  double goal_width_ = 14.02;
  int half_time_ = 300;
  bool verbose_ = false;
  bool wind_none_ = false;
  std::string landmark_file_ = "~/.rcssserver-landmark.xml";
};

TEST_P(RCSSParamParserTest, SplitsIntoNameValuePairs) {
  const SplitCase &c = GetParam();
  // Splitting happens in the constructor, so the reports already exist before any parse call.
  RCSSParamParser parser(c.msg.c_str(), Reporter(sink_));
  EXPECT_EQ(c.name, parser.messageName());
  EXPECT_EQ(c.pairs, parser.pairs());
  EXPECT_EQ(c.error.empty() ? Strings{} : Strings{"***ERROR*** RCSSParamParser. " + c.error},
            errors());
}

// Ends inside a value, with no closing ')'.
const std::string TRUNCATED = "(server_param (goal_width 14.02";
// The quote opened for s is never closed, so the rest of the message is swallowed into the string.
const std::string UNCLOSED = "(p (a 1)(s \"abc))";
// The second pair has a name but no blank after it.
const std::string NO_BLANK = "(p (a 1)(b";
// Forty characters. The expected message name keeps only the first 31, and no error is reported.
const std::string LONG_NAME(40, 'n');

// The name runs to the first blank, so "(server_param)" yields "server_param)" with no pairs and
// no error. Only an empty message or one without a leading '(' fails the type name read.
INSTANTIATE_TEST_SUITE_P(
    Split, RCSSParamParserTest,
    ::testing::Values(
        SplitCase{"(server_param (goal_width 14.02)(inertia_moment 5.0))",
                  "server_param",
                  {{"goal_width", "14.02"}, {"inertia_moment", "5.0"}},
                  ""},
        SplitCase{" ( player_param\t(a 1))", "player_param", {{"a", "1"}}, ""},
        SplitCase{"(server_param (landmark_file \"~/a b.xml\")(x 1))",
                  "server_param",
                  {{"landmark_file", "~/a b.xml"}, {"x", "1"}},
                  ""},
        // A quoted value may hold parentheses, blanks and escaped quotes.
        SplitCase{"(p (s \"(a) b\")(t \"say \\\"hi\\\")\")(u 2))",
                  "p",
                  {{"s", "(a) b"}, {"t", "say \"hi\")"}, {"u", "2"}},
                  ""},
        SplitCase{"(p (s 'it\\'s')(e \"\")(q ')(r 'x'))",
                  "p",
                  {{"s", "it's"}, {"e", ""}, {"q", "'"}, {"r", "x"}},
                  ""},
        // Everything between the blank and the ')' is the value, blanks included.
        SplitCase{"(p (a  5)(b 1 2)(c ))", "p", {{"a", " 5"}, {"b", "1 2"}, {"c", ""}}, ""},
        SplitCase{"(server_param)", "server_param)", {}, ""},
        SplitCase{"(" + LONG_NAME + " (a 1))", std::string(31, 'n'), {{"a", "1"}}, ""},
        SplitCase{TRUNCATED,
                  "server_param",
                  {},
                  "Failed to parse parameter value for [goal_width] in " + TRUNCATED},
        SplitCase{
            UNCLOSED, "p", {}, "Failed to parse string parameter value for [s] in " + UNCLOSED},
        SplitCase{NO_BLANK, "p", {}, "Failed to parse parameter name. " + NO_BLANK},
        SplitCase{"", "", {}, "Failed to parse parameter type name. "},
        SplitCase{"server_param (a 1)",
                  "",
                  {},
                  "Failed to parse parameter type name. server_param (a 1)"}));

TEST_F(RCSSParamParserTest, NullMessageIsAMissingTypeName) {
  // A null pointer is reported exactly like an empty message.
  RCSSParamParser parser(nullptr, Reporter(sink_));
  EXPECT_TRUE(parser.pairs().empty());
  EXPECT_EQ(Strings{"***ERROR*** RCSSParamParser. Failed to parse parameter type name. "},
            errors());
}

TEST_F(RCSSParamParserTest, StoresKnownPairsAndReportsTheOthers) {
  RCSSParamParser parser("(server_param (goal_width 7.5)(new_param 3)(verbose on)(wind_none 1)"
                         "(half_time abc)(landmark_file \"~/a b.xml\"))");
  // The reporter is set only after splitting, which this message passes without a report.
  parser.setReporter(Reporter(sink_));
  // parse returns true even though two pairs are not stored. The known ones are stored, "on"
  // counts as true, and half_time stays at 300 after abc fails.
  EXPECT_TRUE(parser.parse(map_));
  EXPECT_EQ(7.5, goal_width_);
  EXPECT_TRUE(verbose_);
  EXPECT_TRUE(wind_none_);
  EXPECT_EQ(300, half_time_);
  EXPECT_EQ("~/a b.xml", landmark_file_);

  const Strings lines = errors();
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
            "name=[new_param] value=[3]",
            lines[0]);
  // The value parser's own line comes before the reader's.
  EXPECT_EQ("***ERROR*** Unexpected value string: type int.  [abc]", lines[1]);
  EXPECT_EQ("***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
            "name=[half_time] value=[abc]",
            lines[2]);
}

TEST_F(RCSSParamParserTest, StoresNothingFromAFailedOrEmptyMessage) {
  for (const char *msg : {"(server_param (goal_width 1)(half_time 2", "(server_param)"}) {
    // Clearing the sink per message makes split_reports count only this message's split. parse
    // must then return false without adding a report, and both starting values must survive.
    sink_.reports.clear();
    RCSSParamParser parser(msg, Reporter(sink_));
    const std::size_t split_reports = sink_.reports.size();
    EXPECT_FALSE(parser.parse(map_)) << msg;
    EXPECT_EQ(split_reports, sink_.reports.size()) << msg; // storing adds nothing
  }
  EXPECT_EQ(14.02, goal_width_);
  EXPECT_EQ(300, half_time_);
}

std::vector<std::string> fixtureMessages(const std::string &prefix) {
  // Messages from the recorded 9.4 server that start with prefix.
  return support::fixtureMessages("real_server_v9.4.txt", prefix);
}

TEST_F(RCSSParamParserTest, SplitsEveryParameterMessageOfARealServer) {
  std::vector<std::string> messages = fixtureMessages("(server_param ");
  const std::vector<std::string> player_param = fixtureMessages("(player_param ");
  const std::vector<std::string> player_types = fixtureMessages("(player_type ");
  ASSERT_EQ(1u, messages.size());
  ASSERT_EQ(1u, player_param.size());
  ASSERT_EQ(18u, player_types.size());
  messages.insert(messages.end(), player_param.begin(), player_param.end());
  messages.insert(messages.end(), player_types.begin(), player_types.end());

  for (const std::string &msg : messages) {
    RCSSParamParser parser(msg.c_str(), Reporter(sink_));
    // The sink is shared across the loop, so an empty check on each turn means no message so far
    // has reported anything.
    EXPECT_EQ(Strings{}, sink_.lines());
    // No value of these messages holds a parenthesis, so each '(' but the first opens a pair.
    EXPECT_EQ(std::count(msg.begin(), msg.end(), '(') - 1, static_cast<long>(parser.pairs().size()))
        << msg;
    // The expected name is the text between the opening '(' and the first blank.
    EXPECT_EQ(msg.substr(1, msg.find(' ') - 1), parser.messageName());
  }
}

TEST_F(RCSSParamParserTest, StoresRegisteredNamesAndReportsEachOtherOnce) {
  const std::string msg = fixtureMessages("(server_param ").at(0);
  double ball_decay = 0;
  bool coach = true;
  bool wind_none = true;
  int coach_port = 0;
  std::string landmark_file;
  std::string log_date_format;
  // Starts non-empty so the test can show that the empty string the server sent is stored.
  std::string team_l_start = "x";
  ParamMap map("server_param");
  map.add()("ball_decay", "", &ball_decay, "")("coach", "", &coach, "")(
      "wind_none", "", BoolSwitch(&wind_none), "")("coach_port", "", &coach_port, "")(
      "landmark_file", "", &landmark_file, "")("log_date_format", "", &log_date_format,
                                               "")("team_l_start", "", &team_l_start, "");

  map.setReporter(Reporter(sink_));
  RCSSParamParser parser(msg.c_str(), Reporter(sink_));
  EXPECT_TRUE(parser.parse(map));
  EXPECT_EQ(0.94, ball_decay);
  EXPECT_FALSE(coach);
  EXPECT_FALSE(wind_none);
  EXPECT_EQ(16001, coach_port);
  EXPECT_EQ("~/.rcssserver-landmark.xml", landmark_file);
  EXPECT_EQ("%Y%m%d%H%M%S-", log_date_format);
  EXPECT_EQ("", team_l_start);

  const Strings lines = errors();
  // The seven registered pairs store without a line and every other pair gives exactly one, so the
  // count is the number of pairs minus seven. A registered value that failed would add two lines
  // instead.
  EXPECT_EQ(parser.pairs().size() - 7, lines.size());
  EXPECT_EQ(0, std::count_if(lines.begin(), lines.end(), [](const std::string &line) {
              return line.find("name=[ball_decay]") != std::string::npos;
            }));
  // goal_width is registered in the fixture's map but not in this one, so it is reported as
  // unknown, once.
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(),
                          "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
                          "name=[goal_width] value=[14.02]"));
}

} // namespace
} // namespace zanto
