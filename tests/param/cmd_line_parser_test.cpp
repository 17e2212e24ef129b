/*
 * Tests CmdLineParser. Process arguments are split at '=' into option and value when the parser is
 * built from argv. parse then takes the options a ParamMap knows and leaves the rest in args().
 * positionalArgs lists leftovers that are not taken as option names. The fixture registers a coach
 * map whose reports, and the parser's own, go into sink_, so each test can compare the exact error
 * lines. In these tests parse returns true only when no argument is left over.
 */
#include "zanto/param/cmd_line_parser.h"

#include "zanto/param/param_map.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zanto {
namespace {

using Strings = std::vector<std::string>;

Strings remaining(const CmdLineParser &parser) {
  return Strings(parser.args().begin(), parser.args().end());
}

CmdLineParser fromArgv(const Strings &args) {
  // argv[0] stands for the program name and is not among the parsed arguments.
  std::vector<const char *> argv{"tarvo_coach"};
  for (const std::string &arg : args) {
    argv.push_back(arg.c_str());
  }
  // The empty third argument means no group prefix, unlike the "coach" prefix in
  // GroupPrefixNamesLongOptions.
  return CmdLineParser(static_cast<int>(argv.size()), argv.data(), "");
}

struct SplitCase {
  Strings argv;
  Strings args;
};

// One suite for the parser: the splitting of the process arguments runs over a
// table of cases, the parsing against a coach map whose reports are recorded.
class CmdLineParserTest : public ::testing::TestWithParam<SplitCase> {
protected:
  // team_name also has the short name "t". debug is a BoolSwitch, which takes no value. The other
  // options each need one.
  CmdLineParserTest() {
    map_.setReporter(Reporter(sink_));
    map_.add()("team_name", "t", &team_name_, "")("port", "", &port_, "")(
        "interval_msec", "", &interval_msec_, "")("use_eye", "", &use_eye_,
                                                  "")("debug", "", BoolSwitch(&debug_), "");
  }

  // Parses the coach map; the parser and the map report into `sink_`.
  bool parse(CmdLineParser &parser) {
    parser.setReporter(Reporter(sink_));
    return parser.parse(map_);
  }

  // Every report is an error of the reader or of the value parser; the lines
  // as they would be printed.
  Strings errors() const {
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
    }
    return sink_.lines();
  }

  zanto_test::RecordingSink sink_;
  ParamMap map_{"Coach options"};
  std::string team_name_ = "VESKAR_base";
  int port_ = 6002;
  int interval_msec_ = 50;
  bool use_eye_ = true;
  bool debug_ = false;
};

TEST_P(CmdLineParserTest, SplitsOptionsWithEqualsSign) {
  EXPECT_EQ(GetParam().args, remaining(fromArgv(GetParam().argv)));
}

// The split is at the first '=' only, so "--a=b=c" gives value "b=c". "--port=" with an empty
// value stays whole. Text not starting with '-' ("name=value", "=x") is not split. A lone "="
// disappears, even between an option and its value.
INSTANTIATE_TEST_SUITE_P(
    Split, CmdLineParserTest,
    ::testing::Values(SplitCase{{"--port=6010"}, {"--port", "6010"}},
                      SplitCase{{"-t=X"}, {"-t", "X"}}, SplitCase{{"--a=b=c"}, {"--a", "b=c"}},
                      SplitCase{{"--port="}, {"--port="}},
                      SplitCase{{"name=value"}, {"name=value"}}, SplitCase{{"=x"}, {"=x"}},
                      SplitCase{{"="}, {}}, SplitCase{{"--a", "=", "b"}, {"--a", "b"}},
                      // A quote before the '=' makes the '=' part of a value.
                      SplitCase{{"--'a=b'"}, {"--'a=b'"}}, SplitCase{{"-\"x=y"}, {"-\"x=y"}},
                      SplitCase{{"--name='a=b'"}, {"--name", "'a=b'"}}, SplitCase{{}, {}}));

TEST_F(CmdLineParserTest, PreparedListIsTakenUnsplit) {
  // Built from a ready list, the arguments are taken as given, with no splitting at '='.
  CmdLineParser parser({"--port=6010", "="}, "");
  EXPECT_EQ((Strings{"--port=6010", "="}), remaining(parser));
}

TEST_F(CmdLineParserTest, LeavesUnknownOptionsAndReportsThemAsLeftOver) {
  CmdLineParser parser = fromArgv({"--team_name", "A", "--debug", "--foo", "1"});
  // "--foo 1" is unknown, so parse returns false. Unknown options are left quietly, with no
  // report.
  EXPECT_FALSE(parse(parser));
  EXPECT_TRUE(sink_.reports.empty());
  EXPECT_EQ("A", team_name_);
  EXPECT_TRUE(debug_);
  EXPECT_EQ((Strings{"--foo", "1"}), remaining(parser));
  EXPECT_EQ(Strings{"1"}, parser.positionalArgs());
  std::ostringstream os;
  parser.printArgs(os);
  // printArgs writes each leftover followed by a space.
  EXPECT_EQ("--foo 1 ", os.str());
}

// A switch never consumes a following "off"; that argument is left over.
TEST_F(CmdLineParserTest, SwitchNeverTakesTheNextArgument) {
  CmdLineParser parser = fromArgv({"--debug", "off"});
  EXPECT_FALSE(parse(parser));
  EXPECT_TRUE(debug_);
  EXPECT_EQ(Strings{"off"}, remaining(parser));
  EXPECT_EQ(Strings{"off"}, parser.positionalArgs());
}

TEST_F(CmdLineParserTest, ReadsSplitLongShortAndDashLeadingValues) {
  // "-5" is taken as a value although it starts with '-'. A lone "-" is left over as positional,
  // and "--port=" was never split, so it stays unknown.
  CmdLineParser parser = fromArgv(
      {"--port=6010", "-t", "X", "--interval_msec", "-5", "-", "--use_eye", "off", "--port="});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ(6010, port_);
  EXPECT_EQ("X", team_name_);
  EXPECT_EQ(-5, interval_msec_);
  EXPECT_FALSE(use_eye_);
  EXPECT_EQ((Strings{"-", "--port="}), remaining(parser));
  EXPECT_EQ(Strings{"-"}, parser.positionalArgs());
  EXPECT_TRUE(sink_.reports.empty());
}

TEST_F(CmdLineParserTest, LastOptionWithoutValueIsReportedAndKept) {
  CmdLineParser parser = fromArgv({"-t"});
  EXPECT_FALSE(parse(parser));
  // The short option is named with two dashes in the message.
  EXPECT_EQ(Strings{"***ERROR*** CmdLineParser. Value must be specified for [--t]"}, errors());
  EXPECT_EQ(Strings{"-t"}, remaining(parser));
  EXPECT_EQ("VESKAR_base", team_name_);
}

// Two lines come out, the value parser's, then the parser's. The field keeps its default 50.
// Parsing goes on, so "--port 6001" is still applied.
TEST_F(CmdLineParserTest, RefusedValueIsReportedAndBothArgumentsStay) {
  CmdLineParser parser = fromArgv({"--interval_msec", "abc", "--port", "6001"});
  EXPECT_FALSE(parse(parser));
  const Strings lines = errors();
  ASSERT_EQ(2u, lines.size());
  // The value parser's own line comes first.
  EXPECT_EQ("***ERROR*** Unexpected value string: type int.  [abc]", lines[0]);
  EXPECT_EQ("***ERROR*** CmdLineParser. Invalid option. name=[interval_msec] value=[abc]",
            lines[1]);
  EXPECT_EQ(50, interval_msec_);
  EXPECT_EQ(6001, port_);
  EXPECT_EQ((Strings{"--interval_msec", "abc"}), remaining(parser));
  EXPECT_EQ(Strings{"abc"}, parser.positionalArgs());
}

TEST_F(CmdLineParserTest, RefusedValueIsExaminedAsAnOptionItself) {
  CmdLineParser parser = fromArgv({"--use_eye", "--debug"});
  EXPECT_FALSE(parse(parser));
  const Strings lines = errors();
  ASSERT_EQ(2u, lines.size());
  // The first report comes from the value parser, whose source is "param_generic".
  EXPECT_EQ("param_generic", sink_.reports[0].source) << lines[0];
  // "--debug" is refused as a value for use_eye. It is then read as an option itself, so debug_
  // turns on and only "--use_eye" stays.
  EXPECT_EQ("***ERROR*** CmdLineParser. Invalid option. name=[use_eye] value=[--debug]", lines[1]);
  EXPECT_TRUE(use_eye_);
  EXPECT_TRUE(debug_);
  EXPECT_EQ(Strings{"--use_eye"}, remaining(parser));
}

// "--" has an empty name, is reported and stays. It is not counted as positional.
TEST_F(CmdLineParserTest, EmptyOptionNameIsReported) {
  CmdLineParser parser = fromArgv({"--", "--port", "6001"});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ(Strings{"***ERROR*** CmdLineParser. Empty parameter name"}, errors());
  EXPECT_EQ(6001, port_);
  EXPECT_EQ(Strings{"--"}, remaining(parser));
  EXPECT_TRUE(parser.positionalArgs().empty());
}

// Each parse removes only what its map knows. The system map leaves "--port 6001", which the coach
// map then takes.
TEST_F(CmdLineParserTest, EachMapTakesItsOwnOptionsInTurn) {
  bool help = false;
  std::string config_file;
  ParamMap system("System options");
  system.add()("help", "", BoolSwitch(&help), "print help message.")(
      "coach-config", "", &config_file, "specifies coach config file.");

  CmdLineParser parser = fromArgv({"--port", "6001", "--coach-config", "c.conf", "--help"});
  // false because "--port 6001" is still unclaimed after the system map.
  EXPECT_FALSE(parser.parse(system));
  EXPECT_TRUE(help);
  EXPECT_EQ("c.conf", config_file);
  EXPECT_EQ((Strings{"--port", "6001"}), remaining(parser));
  EXPECT_TRUE(parse(parser));
  EXPECT_EQ(6001, port_);
  EXPECT_TRUE(remaining(parser).empty());
  EXPECT_TRUE(parser.positionalArgs().empty());
}

TEST_F(CmdLineParserTest, GroupPrefixNamesLongOptions) {
  // With the prefix "coach", "coach::port" names the long option port, and "--team_name" still
  // works. "coach::" alone is an empty name and is reported.
  CmdLineParser parser({"coach::port", "6001", "--team_name", "B", "coach::"}, "coach");
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ(6001, port_);
  EXPECT_EQ("B", team_name_);
  EXPECT_EQ(Strings{"***ERROR*** CmdLineParser. Empty parameter name"}, errors());
  EXPECT_EQ(Strings{"coach::"}, remaining(parser));
}

} // namespace
} // namespace zanto
