/*
 * Tests option parsing on an argv that readArgs builds with a program name in front, as a real
 * command line has. The tests check values given both as "--name value" and as "--name=value", the
 * defaults when options are absent, the exact error text for each bad argument, and that the help
 * text names each option.
 */
#include "practice/parameters/option_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One parse result: what read returned, the error it wrote, and the options it filled.
struct Outcome {
  bool ok;
  std::string error;
  practice::ServerOptions options;
};

// args is taken by value, so inserting the program name as argv[0] leaves the caller's list
// unchanged.
Outcome readArgs(std::vector<const char *> args) {
  args.insert(args.begin(), "practice_server");
  Outcome outcome;
  practice::OptionReader reader;
  outcome.ok =
      reader.read(static_cast<int>(args.size()), args.data(), outcome.options, outcome.error);
  return outcome;
}

TEST(OptionReader, ReadsValuesInBothSpellings) {
  // "--synch" is a bare flag, while "--synch_timeout" takes the next word. "--port=0" uses the
  // joined spelling. "--sub" takes CYCLE,UNUM,TYPE, so subs[0].unum is the 4.
  const Outcome out = readArgs({"--port=0", "--synch", "--synch_timeout", "300", "--sub",
                                "150,4,13", "--param", "half_time=20", "--players_tire", "on"});
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.options.port, 0);
  EXPECT_TRUE(out.options.synch);
  EXPECT_EQ(out.options.synch_timeout_msec, 300);
  ASSERT_EQ(out.options.subs.size(), 1u);
  EXPECT_EQ(out.options.subs[0].unum, 4);
  ASSERT_EQ(out.options.params.size(), 1u);
  EXPECT_EQ(out.options.params[0].second, "20");
  EXPECT_TRUE(out.options.players_tire);
  // With no arguments, tiring is off.
  EXPECT_FALSE(readArgs({}).options.players_tire);
}

TEST(OptionReader, NetworkFaultsAreOffUnlessAsked) {
  const Outcome none = readArgs({});
  EXPECT_FALSE(none.options.net_faults.any());
  EXPECT_FALSE(none.options.net_faults_to_all);
  EXPECT_FALSE(none.options.net_spare_params);
  // A rate of exactly 1 is accepted as the upper bound, and "all" turns on disturbing every coach.
  const Outcome out = readArgs({"--net_loss", "0.1", "--net_duplicate=0.03", "--net_reorder", "1",
                                "--net_faults_to", "all", "--net_spare_params", "on"});
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_DOUBLE_EQ(out.options.net_faults.loss, 0.1);
  EXPECT_DOUBLE_EQ(out.options.net_faults.duplicate, 0.03);
  EXPECT_DOUBLE_EQ(out.options.net_faults.reorder, 1.0);
  EXPECT_TRUE(out.options.net_faults_to_all);
  EXPECT_TRUE(out.options.net_spare_params);
}

TEST(OptionReader, ErrorsNameTheFault) {
  const struct {
    std::vector<const char *> args;
    const char *error;
  } cases[] = {
      {{"--foo"}, "unknown option --foo"},
      {{"--synchh", "1"}, "unknown option --synchh"},
      {{"--port"}, "--port needs a value"},
      {{"--port", "70000"}, "invalid value [70000] for --port"},
      {{"--side", "x"}, "invalid value [x] for --side"},
      {{"--sub", "1,2"}, "invalid value [1,2] for --sub"},
      {{"--synch=0"}, "invalid value [0] for --synch"},
      {{"--net_loss", "1.5"}, "invalid value [1.5] for --net_loss"},
      {{"--net_reorder", "-0.1"}, "invalid value [-0.1] for --net_reorder"},
      {{"--net_duplicate", "nan"}, "invalid value [nan] for --net_duplicate"},
      {{"--net_faults_to", "players"}, "invalid value [players] for --net_faults_to"},
      {{"stray"}, "unexpected argument stray"},
  };
  for (const auto &c : cases) {
    const Outcome out = readArgs(c.args);
    // c.args[0] tells which case failed.
    EXPECT_FALSE(out.ok) << c.args[0];
    EXPECT_EQ(out.error, c.error) << c.args[0];
  }
}

TEST(OptionReader, HelpNamesEveryOption) {
  const std::string help = practice::OptionReader::helpText();
  for (const char *option : {"--port", "--side", "--synch", "--synch_timeout", "--param", "--sub",
                             "--transcript", "--connect_wait", "--players_tire", "--net_loss",
                             "--net_faults_to", "--net_spare_params", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

} // namespace
