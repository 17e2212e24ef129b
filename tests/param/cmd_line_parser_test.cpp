#include "zanto/param/cmd_line_parser.h"

#include "zanto/param/param_map.h"

#include "param/stream_capture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zanto {
namespace {

using testing_support::StreamCapture;
using Strings = std::vector<std::string>;

Strings remaining(const CmdLineParser &parser) {
  return Strings(parser.args().begin(), parser.args().end());
}

CmdLineParser fromArgv(const Strings &args) {
  std::vector<const char *> argv{"tarvo_coach"};
  for (const std::string &arg : args) {
    argv.push_back(arg.c_str());
  }
  return CmdLineParser(static_cast<int>(argv.size()), argv.data(), "");
}

struct SplitCase {
  Strings argv;
  Strings args;
};

class CmdLineSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CmdLineSplitTest, SplitsOptionsWithEqualsSign) {
  EXPECT_EQ(GetParam().args, remaining(fromArgv(GetParam().argv)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CmdLineSplitTest,
    ::testing::Values(SplitCase{{"--port=6010"}, {"--port", "6010"}},
                      SplitCase{{"-t=X"}, {"-t", "X"}}, SplitCase{{"--a=b=c"}, {"--a", "b=c"}},
                      SplitCase{{"--port="}, {"--port="}},
                      SplitCase{{"name=value"}, {"name=value"}}, SplitCase{{"=x"}, {"=x"}},
                      SplitCase{{"="}, {}}, SplitCase{{"--a", "=", "b"}, {"--a", "b"}},
                      // A quote before the '=' makes the '=' part of a value.
                      SplitCase{{"--'a=b'"}, {"--'a=b'"}}, SplitCase{{"-\"x=y"}, {"-\"x=y"}},
                      SplitCase{{"--name='a=b'"}, {"--name", "'a=b'"}}, SplitCase{{}, {}}));

TEST(CmdLineParserTest, PreparedListIsTakenUnsplit) {
  CmdLineParser parser({"--port=6010", "="}, "");
  EXPECT_EQ((Strings{"--port=6010", "="}), remaining(parser));
}

class CmdLineParseTest : public ::testing::Test {
protected:
  CmdLineParseTest() {
    map_.add()("team_name", "t", &team_name_, "")("port", "", &port_, "")(
        "interval_msec", "", &interval_msec_, "")("use_eye", "", &use_eye_,
                                                  "")("debug", "", BoolSwitch(&debug_), "");
  }

  // Parses the coach map and returns the parse result; standard error goes to `err_`.
  bool parse(CmdLineParser &parser) {
    StreamCapture capture(std::cerr);
    const bool all_consumed = parser.parse(map_);
    err_ = capture.text();
    return all_consumed;
  }

  ParamMap map_{"Coach options"};
  std::string team_name_ = "VESKAR_base";
  int port_ = 6002;
  int interval_msec_ = 50;
  bool use_eye_ = true;
  bool debug_ = false;
  std::string err_;
};

TEST_F(CmdLineParseTest, LeavesUnknownOptionsAndReportsThemAsLeftOver) {
  CmdLineParser parser = fromArgv({"--team_name", "A", "--debug", "--foo", "1"});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ("", err_);
  EXPECT_EQ("A", team_name_);
  EXPECT_TRUE(debug_);
  EXPECT_EQ((Strings{"--foo", "1"}), remaining(parser));
  EXPECT_EQ(Strings{"1"}, parser.positionalArgs());
  std::ostringstream os;
  parser.printArgs(os);
  EXPECT_EQ("--foo 1 ", os.str());
}

TEST_F(CmdLineParseTest, SwitchNeverTakesTheNextArgument) {
  CmdLineParser parser = fromArgv({"--debug", "off"});
  EXPECT_FALSE(parse(parser));
  EXPECT_TRUE(debug_);
  EXPECT_EQ(Strings{"off"}, remaining(parser));
  EXPECT_EQ(Strings{"off"}, parser.positionalArgs());
}

TEST_F(CmdLineParseTest, ReadsSplitLongShortAndDashLeadingValues) {
  CmdLineParser parser = fromArgv(
      {"--port=6010", "-t", "X", "--interval_msec", "-5", "-", "--use_eye", "off", "--port="});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ(6010, port_);
  EXPECT_EQ("X", team_name_);
  EXPECT_EQ(-5, interval_msec_);
  EXPECT_FALSE(use_eye_);
  EXPECT_EQ((Strings{"-", "--port="}), remaining(parser));
  EXPECT_EQ(Strings{"-"}, parser.positionalArgs());
  EXPECT_EQ("", err_);
}

TEST_F(CmdLineParseTest, LastOptionWithoutValueIsReportedAndKept) {
  CmdLineParser parser = fromArgv({"-t"});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ("***ERROR*** CmdLineParser. Value must be specified for [--t]\n", err_);
  EXPECT_EQ(Strings{"-t"}, remaining(parser));
  EXPECT_EQ("VESKAR_base", team_name_);
}

TEST_F(CmdLineParseTest, RefusedValueIsReportedAndBothArgumentsStay) {
  CmdLineParser parser = fromArgv({"--interval_msec", "abc", "--port", "6001"});
  EXPECT_FALSE(parse(parser));
  const std::string reader_line =
      "***ERROR*** CmdLineParser. Invalid option. name=[interval_msec] value=[abc]\n";
  ASSERT_GT(err_.size(), reader_line.size());
  // The value parser's own line comes first.
  EXPECT_EQ(0u, err_.find("bad lexical cast"));
  EXPECT_NE(std::string::npos, err_.find("  [abc]\n" + reader_line));
  EXPECT_EQ(50, interval_msec_);
  EXPECT_EQ(6001, port_);
  EXPECT_EQ((Strings{"--interval_msec", "abc"}), remaining(parser));
  EXPECT_EQ(Strings{"abc"}, parser.positionalArgs());
}

TEST_F(CmdLineParseTest, RefusedValueIsExaminedAsAnOptionItself) {
  CmdLineParser parser = fromArgv({"--use_eye", "--debug"});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ("***ERROR*** CmdLineParser. Invalid option. name=[use_eye] value=[--debug]\n",
            err_.substr(err_.find('\n') + 1));
  EXPECT_TRUE(use_eye_);
  EXPECT_TRUE(debug_);
  EXPECT_EQ(Strings{"--use_eye"}, remaining(parser));
}

TEST_F(CmdLineParseTest, EmptyOptionNameIsReported) {
  CmdLineParser parser = fromArgv({"--", "--port", "6001"});
  EXPECT_FALSE(parse(parser));
  EXPECT_EQ("***ERROR*** CmdLineParser. Empty parameter name\n", err_);
  EXPECT_EQ(6001, port_);
  EXPECT_EQ(Strings{"--"}, remaining(parser));
  EXPECT_TRUE(parser.positionalArgs().empty());
}

TEST_F(CmdLineParseTest, EachMapTakesItsOwnOptionsInTurn) {
  bool help = false;
  std::string config_file;
  ParamMap system("System options");
  system.add()("help", "", BoolSwitch(&help), "print help message.")(
      "coach-config", "", &config_file, "specifies coach config file.");

  CmdLineParser parser = fromArgv({"--port", "6001", "--coach-config", "c.conf", "--help"});
  EXPECT_FALSE(parser.parse(system));
  EXPECT_TRUE(help);
  EXPECT_EQ("c.conf", config_file);
  EXPECT_EQ((Strings{"--port", "6001"}), remaining(parser));
  EXPECT_TRUE(parse(parser));
  EXPECT_EQ(6001, port_);
  EXPECT_TRUE(remaining(parser).empty());
  EXPECT_TRUE(parser.positionalArgs().empty());
}

TEST_F(CmdLineParseTest, GroupPrefixNamesLongOptions) {
  CmdLineParser parser({"coach::port", "6001", "--team_name", "B", "coach::"}, "coach");
  StreamCapture err(std::cerr);
  EXPECT_FALSE(parser.parse(map_));
  EXPECT_EQ(6001, port_);
  EXPECT_EQ("B", team_name_);
  EXPECT_EQ("***ERROR*** CmdLineParser. Empty parameter name\n", err.text());
  EXPECT_EQ(Strings{"coach::"}, remaining(parser));
}

} // namespace
} // namespace zanto
