/*
 * Runs the built coach executable as a child process and checks three things: its help output, how
 * it ends when the host cannot be resolved, and its shutdown on termination signals. For the
 * signal test, one local UDP peer plays the server's well-known port and a second one replies from
 * a new port, as a server does.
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

// Bounds each wait, so a hung child fails the test instead of blocking it.
const int WAIT_MSEC = 10000;

std::vector<std::string> serverOptions(const UdpPeer &server) {
  return {"--host", "127.0.0.1", "--port", std::to_string(server.port()), "-t", "ZANTO"};
}

TEST(MainCoachTest, HelpPrintsTheOptionsAndExitsWithOne) {
  ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, {"--help"}));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(1, coach.exitStatus());
  const std::string output = coach.standardOutput();
  EXPECT_EQ(0u, output.find("Usage: tarvo_coach [--coach-config FILE] [options]\n"
                            "System options:\n    --help : "))
      << output;
  EXPECT_NE(std::string::npos, output.find("Coach options:\n")) << output;
  EXPECT_NE(std::string::npos, output.find("    --host [ -h ] <Value>")) << output;
}

// A name under .invalid never resolves. The coach reports the failed connection but still exits
// with status 0.
TEST(MainCoachTest, UnreachableHostEndsNormally) {
  ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, {"--host", "no.such.host.invalid", "-t", "ZANTO"}));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(0, coach.exitStatus());
  EXPECT_NE(std::string::npos,
            coach.standardError().find("ZANTO coach: ***ERROR*** Failed to connect."));
  EXPECT_EQ("ZANTO coach: finished.\n", coach.standardOutput());
}

class TerminationTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationTest, SaysGoodbyeAndExitsWithOne) {
  UdpPeer server;
  UdpPeer reply_port;
  ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, serverOptions(server)));

  UdpDatagram init;
  ASSERT_TRUE(server.receive(init, WAIT_MSEC));
  EXPECT_EQ("(init ZANTO (version 9.4))", init.text);
  // The reply comes from a different port than the one the init went to. Receiving (eye on) there
  // shows that the coach adopts the replying address for later messages.
  ASSERT_TRUE(reply_port.sendText(init.sender, "(init l ok)"));
  UdpDatagram eye;
  ASSERT_TRUE(reply_port.receive(eye, WAIT_MSEC));
  EXPECT_EQ("(eye on)", eye.text);

  ASSERT_TRUE(coach.sendSignal(GetParam()));
  ASSERT_TRUE(coach.waitForExit(WAIT_MSEC));
  EXPECT_EQ(1, coach.exitStatus());
  EXPECT_EQ("Killed. Exiting...\n", coach.standardError());
  EXPECT_EQ("ZANTO coach: finished.\n", coach.standardOutput());
  UdpDatagram bye;
  ASSERT_TRUE(reply_port.receive(bye, WAIT_MSEC));
  // The expected text is built with a length of six, so it includes the terminating zero byte that
  // the coach sends after (bye).
  EXPECT_EQ(std::string("(bye)", 6), bye.bytes);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                           // sigabbrev_np gives names such as TERM, which become the test instance
                           // names.
                           return std::string(sigabbrev_np(info.param));
                         });

} // namespace
} // namespace zanto
