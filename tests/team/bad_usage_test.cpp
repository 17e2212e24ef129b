// A round of bad usage of the coach program, as a user makes it: each mistake
// gets one line that names it and what was expected, and the coach stops
// before it sends anything to the server.
#include "support/child_process.h"
#include "support/udp_peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zanto {
namespace {

using support::ChildProcess;
using support::UdpDatagram;
using support::UdpPeer;
using testing::HasSubstr;
using testing::Not;

const int WAIT_MSEC = 10000;

std::string lastLine(const std::string &text) {
  const std::string::size_type end = text.find_last_not_of('\n');
  if (end == std::string::npos) {
    return std::string();
  }
  const std::string::size_type start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - start - 1);
}

/// A configuration file in the test's temporary folder, removed at the end.
class TempFile {
public:
  TempFile(const std::string &name, const std::string &content)
      : path_(::testing::TempDir() + "bad_usage_" + std::to_string(::getpid()) + "_" + name) {
    std::ofstream(path_) << content;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

struct BadUsage {
  const char *name;
  /// Options after those naming the server; PATH stands for the case's file.
  std::vector<std::string> options;
  /// The line the coach stops with; PATH as above.
  std::string line;
};

void PrintTo(const BadUsage &c, std::ostream *os) {
  *os << c.name;
}

class BadUsageTest : public ::testing::TestWithParam<BadUsage> {
protected:
  /// Runs the coach against a silent server on the loopback interface.
  void run(const std::vector<std::string> &options) {
    ASSERT_TRUE(server_.isOpen());
    std::vector<std::string> args = {
        "--host", "127.0.0.1", "--port", std::to_string(server_.port()), "-t", "ZANTO"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_TRUE(coach_.start(TARVO_COACH_PATH, args));
    ASSERT_TRUE(coach_.waitForExit(WAIT_MSEC));
  }

  void expectNothingSent() {
    UdpDatagram datagram;
    EXPECT_FALSE(server_.receive(datagram, 200)) << "sent: " << datagram.text;
  }

  UdpPeer server_;
  ChildProcess coach_;
};

std::string withPath(std::string text, const std::string &path) {
  const std::string::size_type mark = text.find("PATH");
  return mark == std::string::npos ? text : text.replace(mark, 4, path);
}

TEST_P(BadUsageTest, OneLineSaysWhatIsWrongAndTheCoachStopsBeforeSendingAnything) {
  const BadUsage &c = GetParam();
  // A file with a typo, one with a bad value, and a regular file a path runs through.
  const TempFile file(c.name, "team_name: ZANTO\n");
  const TempFile typo(std::string(c.name) + "_typo", "team_name: ZANTO\nsubstitute_tird: on\n");
  const TempFile value(std::string(c.name) + "_value", "use_eye: off\nport: abc\n");
  std::string path;
  std::vector<std::string> options;
  for (const std::string &option : c.options) {
    if (option == "TYPO") {
      path = typo.path();
    } else if (option == "VALUE") {
      path = value.path();
    } else if (option == "DIR") {
      path = ::testing::TempDir();
    } else if (option == "MISSING") {
      path = ::testing::TempDir() + "no_such_coach.conf";
    } else if (option == "UNREADABLE") {
      // Opens, but no read of it succeeds, whoever the user is.
      path = "/proc/self/mem";
    } else if (option == "THROUGH_FILE") {
      path = file.path() + "/coach.conf";
    } else {
      options.push_back(option);
      continue;
    }
    options.push_back(path);
  }
  run(options);
  EXPECT_EQ(1, coach_.exitStatus());
  const std::string err = coach_.standardError();
  EXPECT_EQ(withPath(c.line, path), lastLine(err)) << err;
  EXPECT_THAT(err, Not(HasSubstr("lexical")));
  EXPECT_EQ("", coach_.standardOutput());
  expectNothingSent();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadUsageTest,
    ::testing::Values(
        BadUsage{"unknown_on_the_command_line",
                 {"--foo", "1"},
                 "coach: ***ERROR*** command line: unknown option [--foo]; expected one of the "
                 "options that --help lists"},
        BadUsage{"stray_argument",
                 {"--debug", "off"},
                 "coach: ***ERROR*** command line: unexpected argument [off]; the coach takes "
                 "options only, and a switch such as --debug takes no value"},
        BadUsage{"unknown_in_the_file",
                 {"--coach-config", "TYPO"},
                 "coach: ***ERROR*** PATH line 2: unknown option [substitute_tird]; expected one "
                 "of the options that --help lists"},
        BadUsage{"bad_value_on_the_command_line",
                 {"--port", "abc"},
                 "coach: ***ERROR*** command line: option --port takes an integer, not [abc]"},
        BadUsage{"bad_flag_on_the_command_line",
                 {"--use_eye", "maybe"},
                 "coach: ***ERROR*** command line: option --use_eye takes true or false (on/off, "
                 "yes/no, 1/0), not [maybe]"},
        BadUsage{"no_value_on_the_command_line",
                 {"--server_wait_seconds"},
                 "coach: ***ERROR*** command line: option --server_wait_seconds takes an "
                 "integer, and no value follows it"},
        BadUsage{"bad_value_in_the_file",
                 {"--coach-config", "VALUE"},
                 "coach: ***ERROR*** PATH line 2: option [port] takes an integer, not [abc]"},
        BadUsage{"missing_file",
                 {"--coach-config", "MISSING"},
                 "coach: ***ERROR*** PATH: the configuration file cannot be read (No such file "
                 "or directory); expected a readable file of \"name: value\" lines"},
        BadUsage{"unreadable_file",
                 {"--coach-config", "UNREADABLE"},
                 "coach: ***ERROR*** PATH: the configuration file cannot be read (Input/output "
                 "error); expected a readable file of \"name: value\" lines"},
        BadUsage{"unreadable_path",
                 {"--coach-config", "THROUGH_FILE"},
                 "coach: ***ERROR*** PATH: the configuration file cannot be read (Not a "
                 "directory); expected a readable file of \"name: value\" lines"},
        BadUsage{"unknown_tell_players",
                 {"--tell_players", "all"},
                 "coach: ***ERROR*** option --tell_players takes types or compact, not [all]"},
        BadUsage{"directory",
                 {"--coach-config", "DIR"},
                 "coach: ***ERROR*** PATH: the configuration file cannot be read (Is a "
                 "directory); expected a readable file of \"name: value\" lines"}),
    [](const ::testing::TestParamInfo<BadUsage> &param_info) {
      return std::string(param_info.param.name);
    });

// The readers' own reports of these cases stay, before the line that stops.
TEST_F(BadUsageTest, ReadersReportsComeFirst) {
  run({"--port", "abc", "--foo"});
  EXPECT_EQ(1, coach_.exitStatus());
  EXPECT_EQ("***ERROR*** Unexpected value string: type int.  [abc]\n"
            "***ERROR*** CmdLineParser. Invalid option. name=[port] value=[abc]\n"
            "coach: ***ERROR*** command line: option --port takes an integer, not [abc]\n",
            coach_.standardError());
  expectNothingSent();
}

// What the coach relies on still reads: the host's short name and the team's
// own options, on the command line and in the file.
TEST_F(BadUsageTest, TheTeamsOwnOptionsAndTheHostsShortNameAreNoMistakes) {
  const TempFile file("good", "substitute_tired: on\nsub_min_cycles_left: 100\n");
  std::vector<std::string> args = {"-h",
                                   "127.0.0.1",
                                   "--port",
                                   std::to_string(server_.port()),
                                   "-t",
                                   "ZANTO",
                                   "--coach-config",
                                   file.path(),
                                   "--sub_capacity_share",
                                   "0.4",
                                   "--server_wait_seconds",
                                   "1"};
  ASSERT_TRUE(coach_.start(TARVO_COACH_PATH, args));
  UdpDatagram init;
  ASSERT_TRUE(server_.receive(init, WAIT_MSEC));
  EXPECT_EQ("(init ZANTO (version 9.4))", init.text);
  ASSERT_TRUE(coach_.waitForExit(WAIT_MSEC));
  EXPECT_THAT(coach_.standardError(), Not(HasSubstr("ERROR")));
}

// The server refuses a second coach for a side that has one: the coach says
// so and why that happens, and ends at once without having registered.
TEST_F(BadUsageTest, SecondCoachOfTheTeamIsToldAndEndsAtOnce) {
  // Far longer than the wait for the exit: the coach must not wait for the silence rule.
  ASSERT_TRUE(coach_.start(TARVO_COACH_PATH,
                           {"--host", "127.0.0.1", "--port", std::to_string(server_.port()), "-t",
                            "ZANTO", "--server_wait_seconds", "60"}));
  UdpDatagram init;
  ASSERT_TRUE(server_.receive(init, WAIT_MSEC));
  ASSERT_TRUE(server_.sendText(init.sender, "(error connection_failed)"));
  ASSERT_TRUE(coach_.waitForExit(WAIT_MSEC));
  EXPECT_EQ(2, coach_.exitStatus()) << "never registered";
  EXPECT_EQ("ZANTO coach: [-1, 0] recv (error connection_failed)\n"
            "ZANTO coach: [-1, 0] the server already has a coach for the side of team ZANTO: "
            "most likely another coach of this team is still running; stop it before starting "
            "this one\n",
            coach_.standardError());
  EXPECT_EQ("ZANTO coach: finished.\n", coach_.standardOutput());
  expectNothingSent();
}

} // namespace
} // namespace zanto
