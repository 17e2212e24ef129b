/*
 * Runs the built coach program as a child process against local UDP peers, and checks its exit
 * status, its standard output and error, and the datagrams it sends. The peer named server
 * receives the init. A second peer, reply_port, answers from another port, so the coach must send
 * its later commands to the port that answered. Parameterised suites cover how a run ends (no
 * answer, refusal, silence after registration, game over) and each termination signal.
 */
#include "support/child_process.h"
#include "support/udp_peer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

namespace zanto {
namespace {

using support::ChildProcess;
using support::UdpDatagram;
using support::UdpPeer;

// Upper bound, in milliseconds, on each wait for the child to exit or for a datagram; it only
// limits a hang, and a passing run returns well before it.
const int WAIT_MSEC = 10000;

// Points the coach at the server peer on the loopback address with team name ZANTO. Callers append
// options after these; when a second -t follows, the error text shows that the later name is the
// one the coach checks.
std::vector<std::string> serverOptions(const UdpPeer &server) {
  return {"--host", "127.0.0.1", "--port", std::to_string(server.port()), "-t", "ZANTO"};
}

TEST(MainCoachTest, HelpPrintsTheOptionsAndExitsWithOne) {
  ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, {"--help"}));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(1, coach.exitStatus());
  const std::string output = coach.standardOutput();
  // Comparing find with 0 checks that the usage line opens the output, not only that it appears
  // somewhere in it.
  EXPECT_EQ(0u, output.find("Usage: tarvo_coach [--coach-config FILE] [options]\n"
                            "System options:\n    --help : "))
      << output;
  EXPECT_NE(std::string::npos, output.find("Coach options:\n")) << output;
  EXPECT_NE(std::string::npos, output.find("    --host [ -h ] <Value>")) << output;
}

// The .invalid top-level domain is reserved and never resolves, so the connection fails at once;
// the run still ends with status 2 and prints its finished line.
TEST(MainCoachTest, UnreachableHostNeverRegistersAndExitsWithTwo) {
  ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, {"--host", "no.such.host.invalid", "-t", "ZANTO"}));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(2, coach.exitStatus());
  EXPECT_NE(std::string::npos,
            coach.standardError().find("ZANTO coach: ***ERROR*** Failed to connect."));
  EXPECT_EQ("ZANTO coach: finished.\n", coach.standardOutput());
}

TEST(MainCoachTest, TeamNameTheServerCannotTakeStopsTheProgramBeforeAnythingIsSent) {
  UdpPeer server;
  ChildProcess coach;
  std::vector<std::string> options = serverOptions(server);
  options.insert(options.end(), {"-t", "My Team"});
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, options));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(1, coach.exitStatus());
  EXPECT_EQ("coach: ***ERROR*** the team name [My Team] cannot be used: the server takes 1 to 15 "
            "letters, digits, '-' or '_'\n",
            coach.standardError());
  EXPECT_EQ("", coach.standardOutput());
  UdpDatagram datagram;
  // A short 200 ms wait is enough because the coach has already exited, so any datagram it sent
  // would be queued; none arriving means the name was rejected before the socket was used.
  EXPECT_FALSE(server.receive(datagram, 200));
}

// How the run ends decides the exit status. Refusals come from the port the
// init went to, everything after registration from a port of the server's own.
struct EndingCase {
  const char *name;
  std::vector<std::string> refusals;
  std::vector<std::string> answers;
  int status;
  std::vector<const char *> output_lines;
};

// Gives gtest the case name to print for a parameter instead of a byte dump of the struct.
void PrintTo(const EndingCase &c, std::ostream *os) {
  *os << c.name;
}

class EndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingTest, ExitStatusTellsHowTheRunEnded) {
  UdpPeer server;
  UdpPeer reply_port;
  ChildProcess coach;
  std::vector<std::string> options = serverOptions(server);
  // One second keeps the waiting cases short; the expected lines say "waited 1 seconds" because of
  // this value.
  options.insert(options.end(), {"--server_wait_seconds", "1"});
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, options));
  UdpDatagram init;
  ASSERT_TRUE(server.receive(init, WAIT_MSEC));
  // Refusals go from the socket the init reached and answers from the other one; both are
  // addressed to the sender of the init.
  for (const std::string &text : GetParam().refusals) {
    ASSERT_TRUE(server.sendText(init.sender, text));
  }
  for (const std::string &text : GetParam().answers) {
    ASSERT_TRUE(reply_port.sendText(init.sender, text));
  }
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(GetParam().status, coach.exitStatus()) << coach.standardError();
  std::string expected;
  for (const char *line : GetParam().output_lines) {
    expected += std::string(line) + "\n";
  }
  const std::string port = std::to_string(server.port());
  // Only the first PORT is replaced, and 4 is its length: with the peer on port 40123, "port
  // PORT:" becomes "port 40123:".
  const std::string::size_type mark = expected.find("PORT");
  if (mark != std::string::npos) {
    expected.replace(mark, 4, port);
  }
  EXPECT_EQ(expected, coach.standardOutput());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(
        EndingCase{"no_answer",
                   {},
                   {},
                   2,
                   {"ZANTO coach: waited 1 seconds. server down??",
                    "ZANTO coach: nothing answered from host 127.0.0.1 port PORT: the server must "
                    "be started first, then the coach",
                    "ZANTO coach: finished."}},
        EndingCase{"refused",
                   {"(error no_such_team)"},
                   {},
                   2,
                   {"ZANTO coach: waited 1 seconds after the server refused the init: giving up",
                    "ZANTO coach: finished."}},
        EndingCase{"silent_after_registration",
                   {},
                   {"(init l ok)"},
                   3,
                   {"ZANTO coach: waited 1 seconds. server down??", "ZANTO coach: finished."}},
        EndingCase{"game_over",
                   {},
                   {"(init l ok)", "(hear 6000 referee time_over)"},
                   0,
                   {"ZANTO coach: finished."}}),
    [](const ::testing::TestParamInfo<EndingCase> &param_info) {
      // Names each instance after its case, such as
      // Endings/EndingTest.ExitStatusTellsHowTheRunEnded/refused.
      return std::string(param_info.param.name);
    });

class TerminationTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationTest, SaysGoodbyeAndExitsWithOne) {
  UdpPeer server;
  UdpPeer reply_port;
  ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, serverOptions(server)));

  UdpDatagram init;
  ASSERT_TRUE(server.receive(init, WAIT_MSEC));
  EXPECT_EQ("(init ZANTO (version 9.4))", init.text);
  // The answer comes from reply_port, so the (eye on) that follows must arrive there and not at
  // the server peer.
  ASSERT_TRUE(reply_port.sendText(init.sender, "(init l ok)"));
  UdpDatagram eye;
  ASSERT_TRUE(reply_port.receive(eye, WAIT_MSEC));
  EXPECT_EQ("(eye on)", eye.text);

  // Sent after registration, so the (bye) can be checked on the port that answered.
  ASSERT_TRUE(coach.sendSignal(GetParam()));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(1, coach.exitStatus());
  EXPECT_EQ("Killed. Exiting...\n", coach.standardError());
  EXPECT_EQ("ZANTO coach: finished.\n", coach.standardOutput());
  UdpDatagram bye;
  ASSERT_TRUE(reply_port.receive(bye, WAIT_MSEC));
  // Six bytes: the datagram carries a terminating NUL after (bye), and the length argument keeps
  // that NUL in the expected string.
  EXPECT_EQ(std::string("(bye)", 6), bye.bytes);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &param_info) {
                           // sigabbrev_np, a glibc extension, gives the signal name without its
                           // SIG prefix, so the instances are named TERM, INT and HUP.
                           return std::string(sigabbrev_np(param_info.param));
                         });

} // namespace
} // namespace zanto
