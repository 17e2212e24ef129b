#include "zanto/agent/basic_client.h"

#include "zanto/agent/soccer_agent.h"
#include "zanto/agent/termination_signal.h"
#include "zanto/network/gz_compressor.h"
#include "zanto/network/gz_decompressor.h"

#include "support/fixture_messages.h"
#include "support/recording_sink.h"
#include "support/socket_queue.h"
#include "support/udp_peer.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace zanto {
namespace {

using support::UdpDatagram;
using support::UdpEndpoint;
using support::UdpPeer;

const int WAIT_MSEC = 2000;

// An agent whose callbacks are set by each test; it records every call.
class ScriptedAgent : public SoccerAgent {
public:
  std::function<bool()> on_connect = [] { return true; };
  std::function<void(int, int)> on_timeout = [](int, int) {};
  std::function<void()> on_message = [] {};
  std::vector<std::string> calls;

  bool configure(CmdLineParser &) override { return true; }
  bool handleConnect() override {
    calls.push_back("connect");
    return on_connect();
  }
  void handleMessage() override {
    calls.push_back("message");
    on_message();
  }
  void handleTimeout(int timeout_count, int waited_msec) override {
    calls.push_back("timeout " + std::to_string(timeout_count) + " " + std::to_string(waited_msec));
    on_timeout(timeout_count, waited_msec);
  }
  void handleShutdown() override { calls.push_back("shutdown"); }
};

using Calls = std::vector<std::string>;

// The client, and the sockets it opens, report to `sink_`.
class BasicClientTest : public ::testing::Test {
protected:
  BasicClientTest() { client_.setReporter(Reporter(sink_)); }
  void TearDown() override { TerminationSignal::clear(); }

  // The reports since the last call, all of the given severity, as they
  // would be printed, each followed by a line end.
  std::string reported(Severity severity) {
    std::string text;
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(severity, report.severity) << report.text;
      text += formatReport(report) + "\n";
    }
    sink_.reports.clear();
    return text;
  }

  // Connects the client to the server peer and registers, so the peer
  // learns where the client is.
  bool connect(int interval_msec) {
    if (!client_.connectTo("127.0.0.1", server_.port(), interval_msec) ||
        client_.sendText("(init T)") <= 0) {
      return false;
    }
    UdpDatagram init;
    if (!server_.receive(init, WAIT_MSEC)) {
      return false;
    }
    coach_ = init.sender;
    return true;
  }

  // Lets the loop run count empty waits and records what they added up to.
  std::vector<int> waitsOfLoop(int count) {
    std::vector<int> waited;
    agent_.on_timeout = [&](int timeout_count, int waited_msec) {
      waited.push_back(waited_msec);
      if (timeout_count == count) {
        client_.setAlive(false);
      }
    };
    client_.run(&agent_);
    return waited;
  }

  zanto_test::RecordingSink sink_;
  UdpPeer server_;
  UdpEndpoint coach_;
  BasicClient client_;
  ScriptedAgent agent_;
};

TEST_F(BasicClientTest, CountsEmptyWaitsAndRestartsAfterAMessage) {
  agent_.on_connect = [&] { return connect(50); };
  bool message_seen = false;
  agent_.on_timeout = [&](int timeout_count, int) {
    if (!message_seen && timeout_count == 4) {
      server_.sendText(coach_, "(think)");
    }
    if (message_seen && timeout_count == 2) {
      client_.setAlive(false);
    }
  };
  agent_.on_message = [&] {
    while (client_.receiveText() > 0) {
      agent_.calls.push_back(client_.receivedText());
    }
    message_seen = true;
  };
  client_.run(&agent_);
  EXPECT_EQ((Calls{"connect", "timeout 1 50", "timeout 2 100", "timeout 3 150", "timeout 4 200",
                   "message", "(think)", "timeout 1 50", "timeout 2 100", "shutdown"}),
            agent_.calls);
}

// Datagrams are read several at a time; those read and not yet handed out
// are data waiting, so the loop calls back at once instead of waiting on an
// empty socket.
TEST_F(BasicClientTest, DatagramsReadTogetherAreHandedOutWithoutAWait) {
  agent_.on_connect = [&] {
    return connect(1000) &&
           support::sendTextsQueued(server_, coach_, support::socketBoundTo(coach_.port),
                                    {"(a)", "(b)", "(c)"});
  };
  // A loop that waited would wait in vain; one wait ends the test.
  agent_.on_timeout = [&](int, int) { client_.setAlive(false); };
  agent_.on_message = [&] {
    ASSERT_GT(client_.receiveText(), 0);
    agent_.calls.push_back(client_.receivedText());
    if (client_.receivedText() == "(c)") {
      client_.setAlive(false);
    }
  };
  client_.run(&agent_);
  EXPECT_EQ((Calls{"connect", "message", "(a)", "message", "(b)", "message", "(c)", "shutdown"}),
            agent_.calls);
}

// A read that did not fill the batch ends a drain without asking again, but
// only until the loop waits: what the wait finds is read.
TEST_F(BasicClientTest, ReadAfterAWaitFindsWhatCameAfterTheLastRead) {
  int descriptor = -1;
  agent_.on_connect = [&] {
    if (!connect(1000)) {
      return false;
    }
    descriptor = support::socketBoundTo(coach_.port);
    return support::sendTextsQueued(server_, coach_, descriptor, {"(a)"});
  };
  agent_.on_message = [&] {
    agent_.calls.push_back(std::to_string(client_.receiveText()) + " " + client_.receivedText());
    if (client_.receivedText() == "(a)") {
      ASSERT_TRUE(support::sendTextsQueued(server_, coach_, descriptor, {"(b)"}));
    } else {
      client_.setAlive(false);
    }
  };
  client_.run(&agent_);
  EXPECT_EQ((Calls{"connect", "message", "4 (a)", "message", "4 (b)", "shutdown"}), agent_.calls);
}

// Parameters, player types and notices, more than one read holds, drained
// in one go as the coach drains them.
TEST_F(BasicClientTest, DrainsARecordedServerStartInOrder) {
  ASSERT_TRUE(connect(10));
  const std::vector<std::string> start = support::recordedStart("real_server_v9.4.txt");
  ASSERT_GT(start.size(), 3u * BasicClient::RECEIVE_BATCH);
  ASSERT_TRUE(
      support::sendTextsQueued(server_, coach_, support::socketBoundTo(coach_.port), start));
  std::vector<std::string> received;
  while (client_.receiveText() > 0) {
    received.push_back(client_.receivedText());
  }
  EXPECT_EQ(start, received);
  EXPECT_TRUE(sink_.reports.empty());
}

TEST_F(BasicClientTest, TooShortIntervalIsRefusedButTheConnectionIsMade) {
  agent_.on_connect = [&] { return connect(5); };
  const std::vector<int> waited = waitsOfLoop(2);
  EXPECT_EQ("***ERROR*** interval msec should be more than or equal 10. [5]\n",
            reported(Severity::Error));
  EXPECT_EQ((std::vector<int>{10, 20}), waited);
}

struct BadInterval {
  int msec;
  const char *message;
};

class BadIntervalTest : public BasicClientTest,
                        public ::testing::WithParamInterface<BadInterval> {};

TEST_P(BadIntervalTest, KeepsTheIntervalSetBefore) {
  ASSERT_TRUE(connect(20));
  client_.setWaitInterval(GetParam().msec);
  EXPECT_EQ(GetParam().message, reported(Severity::Error));
  EXPECT_EQ((std::vector<int>{20, 40}), waitsOfLoop(2));
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadIntervalTest,
    ::testing::Values(BadInterval{0, "***ERROR*** interval msec must be positive value. [0]\n"},
                      BadInterval{-3, "***ERROR*** interval msec must be positive value. [-3]\n"},
                      BadInterval{
                          9, "***ERROR*** interval msec should be more than or equal 10. [9]\n"}));

TEST_F(BasicClientTest, FailedConnectionLeavesTheClientDeadAndQuiet) {
  EXPECT_FALSE(client_.connectTo("no.such.host.invalid", 6002, 10));
  EXPECT_FALSE(client_.isAlive());
  EXPECT_EQ(0, client_.sendText("(bye)"));
  EXPECT_EQ(0, client_.receiveText());
  // The socket's own two lines on the host come first, then the client's.
  const std::string client_line = "BasicClinet::connectTo() Failed to create connection.\n";
  const std::string errors = reported(Severity::Error);
  EXPECT_EQ(0u, errors.find("***ERROR*** BasicSocket::setAddr() failed to find host")) << errors;
  ASSERT_GT(errors.size(), client_line.size()) << errors;
  EXPECT_EQ(client_line, errors.substr(errors.size() - client_line.size())) << errors;
  EXPECT_EQ(std::string::npos, errors.find("sendto")) << errors;
}

TEST_F(BasicClientTest, RefusedConnectShutsDownWithoutWaiting) {
  agent_.on_connect = [] { return false; };
  client_.setAlive(true);
  client_.run(&agent_);
  EXPECT_EQ((Calls{"connect", "shutdown"}), agent_.calls);
}

struct ReceivedCase {
  const char *name;
  std::string bytes;
  int count;
  std::string text;
};

void PrintTo(const ReceivedCase &c, std::ostream *os) {
  *os << c.name;
}

class ReceivedTextTest : public BasicClientTest,
                         public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(ReceivedTextTest, TextEndsAtTheFirstZeroByte) {
  ASSERT_TRUE(connect(10));
  ASSERT_TRUE(server_.sendTo(coach_, GetParam().bytes));
  int received = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MSEC);
  while (received == 0 && std::chrono::steady_clock::now() < deadline) {
    received = client_.receiveText();
  }
  EXPECT_EQ(GetParam().count, received);
  EXPECT_EQ(GetParam().text, client_.receivedText());
}

const std::string FULL_DATAGRAM(BasicClient::MAX_MESSAGE, 'x');

INSTANTIATE_TEST_SUITE_P(
    Datagrams, ReceivedTextTest,
    ::testing::Values(ReceivedCase{"server_text", std::string("(think)", 8), 8, "(think)"},
                      ReceivedCase{"bytes_after_zero", std::string("(ok)\0junk", 9), 9, "(ok)"},
                      ReceivedCase{"full_buffer_without_zero", FULL_DATAGRAM,
                                   BasicClient::MAX_MESSAGE, FULL_DATAGRAM}));

TEST_F(BasicClientTest, DatagramLongerThanTheBufferIsDroppedNotCut) {
  ASSERT_TRUE(connect(10));
  ASSERT_TRUE(server_.sendTo(coach_, FULL_DATAGRAM + "yz"));
  ASSERT_TRUE(server_.sendText(coach_, "(think)"));
  int received = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MSEC);
  while (received == 0 && std::chrono::steady_clock::now() < deadline) {
    received = client_.receiveText();
  }
  const std::string warnings = reported(Severity::Warning);
  EXPECT_EQ(8, received);
  EXPECT_EQ("(think)", client_.receivedText());
  EXPECT_NE(std::string::npos, warnings.find("dropped a datagram of 8194 bytes")) << warnings;
}

TEST_F(BasicClientTest, CompressionLevelsAndTheirLimits) {
  EXPECT_EQ(0, client_.setCompression(10));
  EXPECT_EQ(0, client_.setCompression(-1));
  EXPECT_EQ("***ERROR*** unsupported compression level 10\n"
            "***ERROR*** unsupported compression level -1\n",
            reported(Severity::Error));
  EXPECT_EQ(0, client_.setCompression(1));
  EXPECT_EQ(1, client_.setCompression(9));
  EXPECT_EQ(9, client_.setCompression(0));
  EXPECT_EQ(0, client_.setCompression(0));
}

/// Bytes written as pairs of hexadecimal digits.
std::string fromHex(const std::string &hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::string compressed(int level, const std::string &bytes) {
  std::string datagram;
  GZCompressor(level).compress(bytes.data(), static_cast<int>(bytes.size()), datagram);
  return datagram;
}

TEST_F(BasicClientTest, CompressedTrafficGoesBothWaysAndBadDatagramsAreDropped) {
  ASSERT_TRUE(connect(10));
  EXPECT_EQ(0, client_.setCompression(9));
  EXPECT_EQ(15, client_.sendText("(done)"));
  UdpDatagram datagram;
  ASSERT_TRUE(server_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ(fromHex("78dad248c9cf4bd56400000000ffff"), datagram.bytes);

  // Plain text and a message without its zero byte cannot be read; the
  // whole message behind them is.
  const std::string good = compressed(1, std::string("(think)", 8));
  ASSERT_TRUE(server_.sendTo(coach_, std::string("(think)", 8)));
  ASSERT_TRUE(server_.sendTo(coach_, compressed(1, "(think)")));
  ASSERT_TRUE(server_.sendTo(coach_, good));
  int received = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MSEC);
  while (received == 0 && std::chrono::steady_clock::now() < deadline) {
    received = client_.receiveText();
  }
  EXPECT_EQ("***ERROR*** dropped a compressed datagram of 8 bytes that does not inflate: "
            "incorrect header check\n"
            "***ERROR*** dropped a compressed datagram of 15 bytes that inflates to no whole "
            "message\n",
            reported(Severity::Error));
  EXPECT_EQ(static_cast<int>(good.size()), received);
  EXPECT_EQ("(think)", client_.receivedText());

  EXPECT_EQ(9, client_.setCompression(0));
  EXPECT_EQ(7, client_.sendText("(done)"));
  ASSERT_TRUE(server_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ(std::string("(done)", 7), datagram.bytes);
}

TEST(GZCodecTest, EachMessageIsOneZlibStreamEndedByASyncFlush) {
  // '(ok eye on)' with its zero byte, as the real server sends it once
  // compression is on: 20 bytes from level 1 up, stored blocks at level 0.
  const std::string message("(ok eye on)", 12);
  const std::pair<int, const char *> facts[] = {
      {0, "7801000c00f3ff286f6b20657965206f6e2900000000ffff"},
      {1, "7801d2c8cf5648ad4c55c8cfd36400000000ffff"},
      {6, "789cd2c8cf5648ad4c55c8cfd36400000000ffff"},
      {9, "78dad2c8cf5648ad4c55c8cfd36400000000ffff"},
  };
  for (const auto &[level, hex] : facts) {
    GZCompressor compressor(level);
    GZDecompressor decompressor;
    // A second message starts a stream of its own, header and all.
    for (int round = 0; round < 2; ++round) {
      std::string datagram;
      EXPECT_EQ(static_cast<int>(std::string(hex).size() / 2),
                compressor.compress(message.data(), 12, datagram));
      EXPECT_EQ(fromHex(hex), datagram) << "level " << level;
      std::string text;
      EXPECT_EQ(12,
                decompressor.decompress(datagram.data(), static_cast<int>(datagram.size()), text));
      EXPECT_EQ(message, text);
    }
  }
}

TEST(GZCodecTest, StreamsEndedByAFinishInflateToo) {
  const std::string datagram = fromHex("789cd3c8cf5648ad4c55c8cfd364000018cc038c");
  std::string text;
  EXPECT_EQ(12,
            GZDecompressor().decompress(datagram.data(), static_cast<int>(datagram.size()), text));
  EXPECT_EQ(std::string("(ok eye on)", 12), text);
}

TEST(GZCodecTest, RealGlobalViewsShrinkAndComeBackWhole) {
  const std::vector<std::string> views =
      support::fixtureMessages("real_server_v9.4.txt", "(see_global ");
  ASSERT_FALSE(views.empty());
  const std::string view = views.back() + '\0';
  for (const int level : {1, 9}) {
    const std::string datagram = compressed(level, view);
    EXPECT_LT(datagram.size(), view.size() / 2) << "level " << level;
    EXPECT_EQ(std::string("\0\0\xff\xff", 4), datagram.substr(datagram.size() - 4));
    std::string text;
    GZDecompressor().decompress(datagram.data(), static_cast<int>(datagram.size()), text);
    EXPECT_EQ(view, text);
  }
}

TEST(GZCodecTest, WhatIsNotOneReadableStreamIsRefused) {
  const std::pair<const char *, std::string> cases[] = {
      {"plain text", std::string("(think)", 8)},
      {"header only", fromHex("789c")},
      {"bad header check", fromHex("7800d2c8cf5648ad4c55c8cfd36400000000ffff")},
      {"nothing", ""},
      {"inflates too far", compressed(9, std::string(GZDecompressor::MAX_SIZE + 1, 'x'))},
  };
  for (const auto &[name, datagram] : cases) {
    GZDecompressor decompressor;
    std::string text = "left over";
    EXPECT_GT(0, decompressor.decompress(datagram.data(), static_cast<int>(datagram.size()), text))
        << name;
    EXPECT_EQ("", text) << name;
    EXPECT_NE("", decompressor.error()) << name;
  }
  std::string datagram = "left over";
  EXPECT_GT(0, GZCompressor(10).compress("(done)", 7, datagram));
  EXPECT_EQ("", datagram);
}

// A termination signal ends the loop at once; the shutdown is left to the
// program, which carries the termination out.
struct SignalPoint {
  const char *name;
  bool in_connect;
  Calls calls;
};

void PrintTo(const SignalPoint &c, std::ostream *os) {
  *os << c.name;
}

class SignalInCallbackTest : public BasicClientTest,
                             public ::testing::WithParamInterface<SignalPoint> {};

TEST_P(SignalInCallbackTest, EndsTheLoopWithoutShutdown) {
  agent_.on_connect = [&] {
    if (GetParam().in_connect) {
      TerminationSignal::record(SIGTERM);
    }
    return connect(10);
  };
  agent_.on_timeout = [&](int, int) { TerminationSignal::record(SIGTERM); };
  client_.run(&agent_);
  EXPECT_EQ(GetParam().calls, agent_.calls);
  EXPECT_TRUE(client_.isAlive()) << "the goodbye is still to be said";
}

INSTANTIATE_TEST_SUITE_P(Points, SignalInCallbackTest,
                         ::testing::Values(SignalPoint{"connect", true, Calls{"connect"}},
                                           SignalPoint{"timeout", false,
                                                       Calls{"connect", "timeout 1 10"}}));

TEST_F(BasicClientTest, SignalRecordedBeforeRunSkipsTheConnection) {
  TerminationSignal::record(SIGINT);
  client_.run(&agent_);
  EXPECT_TRUE(agent_.calls.empty());
}

TEST_F(BasicClientTest, InterruptedWaitIsNoErrorAndEndsTheLoop) {
  struct sigaction action = {};
  action.sa_handler = &TerminationSignal::record;
  sigemptyset(&action.sa_mask);
  // As the program installs it: restarting calls must not restart the wait.
  action.sa_flags = SA_RESTART;
  struct sigaction previous = {};
  ASSERT_EQ(0, sigaction(SIGUSR1, &action, &previous));

  // The signal must not come before the loop has connected, however slowly
  // this thread gets there, or the loop would end before it began.
  std::promise<void> connected;
  agent_.on_connect = [&] {
    const bool ok = connect(60000);
    connected.set_value();
    return ok;
  };
  const pthread_t loop_thread = pthread_self();
  std::thread interrupter([loop_thread, ready = connected.get_future()] {
    // Bounded, so that a loop that never connects fails the test, not hangs it.
    ready.wait_for(std::chrono::seconds(10));
    // Time for the loop to enter its wait, so that the signal cuts it short.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(loop_thread, SIGUSR1);
  });
  client_.run(&agent_);
  interrupter.join();
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_EQ(SIGUSR1, TerminationSignal::signalNumber());
  EXPECT_EQ((Calls{"connect"}), agent_.calls);
  EXPECT_TRUE(sink_.reports.empty());
}

} // namespace
} // namespace zanto
