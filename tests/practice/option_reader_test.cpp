#include "practice/parameters/option_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
  bool ok;
  std::string error;
  practice::ServerOptions options;
};

Outcome readArgs(std::vector<const char *> args) {
  args.insert(args.begin(), "practice_server");
  Outcome outcome;
  practice::OptionReader reader;
  outcome.ok =
      reader.read(static_cast<int>(args.size()), args.data(), outcome.options, outcome.error);
  return outcome;
}

TEST(OptionReader, ReadsValuesInBothSpellings) {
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
  EXPECT_FALSE(readArgs({}).options.players_tire);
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
      {{"stray"}, "unexpected argument stray"},
  };
  for (const auto &c : cases) {
    const Outcome out = readArgs(c.args);
    EXPECT_FALSE(out.ok) << c.args[0];
    EXPECT_EQ(out.error, c.error) << c.args[0];
  }
}

TEST(OptionReader, HelpNamesEveryOption) {
  const std::string help = practice::OptionReader::helpText();
  for (const char *option : {"--port", "--side", "--synch", "--synch_timeout", "--param", "--sub",
                             "--transcript", "--connect_wait", "--players_tire", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

} // namespace
