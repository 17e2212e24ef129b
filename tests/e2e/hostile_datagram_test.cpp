// The coach program against a server that sends what no real server sends:
// every hostile datagram is reported in one line, and the coach neither
// crashes, hangs, goes silent nor lets anyone else steer it.

#include "support/child_process.h"
#include "support/fixture_messages.h"
#include "support/global_view.h"
#include "support/scripted_server.h"
#include "support/udp_peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using zanto::support::ChildProcess;
using zanto::support::GlobalView;
using zanto::support::recordedStart;
using zanto::support::ScriptedServer;
using zanto::support::textsStartingWith;
using zanto::support::UdpDatagram;
using zanto::support::UdpPeer;

namespace {

// Upper bound for each wait on the coach before the test fails.
const int ANSWER_MSEC = 5000;

class HostileServerTest : public testing::Test {
protected:
  /// Starts the coach, registers it on the left and sends the recorded
  /// parameters.
  void startRegistered(const std::vector<std::string> &options = {}) {
    ASSERT_TRUE(server_.isOpen());
    std::vector<std::string> args = {
        "--host", "127.0.0.1", "--port", std::to_string(server_.port()), "-t", "TeamA"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_TRUE(coach_.start(TARVO_COACH_PATH, args));
    std::string init;
    ASSERT_TRUE(server_.awaitRegistration(init, ANSWER_MSEC));
    ASSERT_TRUE(server_.send("(init l ok)"));
    // The eye request must arrive before the parameters are sent.
    ASSERT_TRUE(server_.receiveUntil("(eye on)", ANSWER_MSEC));
    ASSERT_TRUE(server_.send(recordedStart("real_server_v9.4.txt")));
  }

  /// The texts, the view of the cycle and a think; what came before the done.
  std::vector<std::string> step(long cycle, const std::vector<std::string> &texts = {}) {
    server_.send(texts);
    server_.send(view_.text(cycle));
    std::vector<std::string> sent;
    EXPECT_TRUE(server_.think(sent, ANSWER_MSEC)) << "no (done) at cycle " << cycle;
    return sent;
  }

  // Steps the two cycles after cycle, so the coach shows it still answers each think.
  void playOnAfter(long cycle) {
    for (long next = cycle + 1; next <= cycle + 2; ++next) {
      step(next);
    }
  }

  // time_over must bring a goodbye, exit status 0 and the closing line on standard output.
  void endGame(long cycle) {
    server_.send("(hear " + std::to_string(cycle) + " referee time_over)");
    EXPECT_TRUE(server_.receiveUntil("(bye)", ANSWER_MSEC));
    ASSERT_TRUE(coach_.waitForExit(ANSWER_MSEC));
    EXPECT_EQ(0, coach_.exitStatus());
    EXPECT_THAT(coach_.standardOutput(), HasSubstr("TeamA coach: finished.\n"));
  }

  ScriptedServer server_;
  ChildProcess coach_;
  GlobalView view_{"TeamA", "TeamB"};
};

// texts are sent during play, before the view of cycle 2.
struct HostileCase {
  const char *name;
  std::vector<std::string> texts;
  /// Each of these is part of the coach's error output afterwards.
  std::vector<std::string> reports;
};

// Prints only the name, keeping the hostile bytes out of the test output.
void PrintTo(const HostileCase &c, std::ostream *os) {
  *os << c.name;
}

class HostileDatagramTest : public HostileServerTest,
                            public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDatagramTest, IsReportedAndTheGameGoesOn) {
  startRegistered();
  step(0);
  // Kick off and play on at cycle 1, so the hostile texts arrive during play.
  step(1, {"(hear 0 referee kick_off_l)", "(hear 1 referee play_on)"});
  step(2, GetParam().texts);
  playOnAfter(2);
  // Cycles 3 and 4 were stepped, so the game ends at cycle 5.
  endGame(5);
  const std::string err = coach_.standardError();
  for (const std::string &report : GetParam().reports) {
    EXPECT_THAT(err, HasSubstr(report));
  }
  // The terminal-control bytes may reach neither output raw; they appear only as escapes.
  EXPECT_EQ(std::string::npos, err.find('\x1b')) << "raw terminal control on standard error";
  EXPECT_EQ(std::string::npos, coach_.standardOutput().find('\x1b'));
}

// "(warning " + FILLER + ")" is 9 + 5000 + 1 = 5010 bytes, the size in the mark; the part shown is
// 9 + 291 = 300 bytes.
const std::string FILLER(5000, 'w');

// Each case lists only the start of a report where the rest is not pinned down.
// 9223372036854775807 is the largest signed 64-bit value, and 1e999 is beyond the range of a
// double.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileDatagramTest,
    testing::Values(
        HostileCase{"player_types_beyond_reason",
                    {"(player_param (player_types 2000000000))"},
                    {"***ERROR*** player_param: player_types 2000000000 is outside 1 to 300; 18 "
                     "is kept\n"}},
        HostileCase{"cycle_at_the_64_bit_limit",
                    {"(see_global 9223372036854775807 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 "
                     "0))",
                     "(hear 9223372036854775806 referee play_on)"},
                    {"***ERROR*** time out of range msg=[(see_global 9223372036854775807 ",
                     "***ERROR*** time out of range msg=[(hear 9223372036854775806 referee "
                     "play_on)]\n"}},
        HostileCase{
            "terminal_control_and_a_forged_line",
            {"(error \x1b[2J\x1b]0;owned\x07\nTeamA coach: finished.)", "(warning " + FILLER + ")"},
            {" recv (error \\x1b[2J\\x1b]0;owned\\x07\\x0aTeamA coach: finished.)\n",
             " recv (warning " + FILLER.substr(0, 291) + "...[5010 bytes]\n"}},
        HostileCase{"infinite_numbers",
                    {"(see_global 2 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1e999 0 0 0))",
                     "(server_param (ball_decay nan))"},
                    {"***ERROR*** invalide message(2)  ((b) 1e999 0 0 0))]\n",
                     "***ERROR*** not a finite number. [nan]\n"}},
        HostileCase{"flood_of_teammate_messages",
                    {"(hear 2 (p \"TeamA\" 2) \"o0\")", "(hear 2 (p \"TeamA\" 2) \"o0\")",
                     "(hear 2 (p \"TeamA\" 2) \"o0\")", "(hear 2 (p \"TeamA\" 2) \"o0\")",
                     "(hear 2 (p \"TeamA\" 2) \"o0\")",
                     "(hear 2 (p \"TeamA\" 3) \"" + std::string(600, 'w') + "\")"},
                    {"***ERROR*** CoachAudioSensor::parsePlayerMessage. Too many messages of "
                     "player 2 in one cycle\n",
                     "***ERROR*** CoachAudioSensor::parsePlayerMessage. Too long message of player "
                     "3, 600 characters\n"}},
        // Taken at their word, the view would freeze the clock for the rest of the
        // game and the call would end it far too early.
        HostileCase{"cycles_the_server_cannot_have_reached",
                    {"(see_global 999999999 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))",
                     "(hear 234 referee time_over)"},
                    {"***WARNING*** the server's clock cannot be at cycle 999999999 yet; message "
                     "ignored: [(see_global 999999999 ",
                     "***WARNING*** the server's clock cannot be at cycle 234 yet; message "
                     "ignored: [(hear 234 referee time_over)]\n"}},
        // Cut to the buffer, it would read as the end of the game.
        HostileCase{"datagram_over_the_buffer",
                    {"(hear 2 referee time_over)" + std::string(9000, ' ')},
                    {"***WARNING*** BasicSocket::receiveFrom() dropped a datagram of 9027 bytes "
                     "from 127.0.0.1:"}}),
    [](const testing::TestParamInfo<HostileCase> &param_info) {
      return std::string(param_info.param.name);
    });

// A second socket on another port pretends to be the server.
TEST_F(HostileServerTest, OnlyTheServersOwnPortIsHeardAndAnswered) {
  startRegistered();
  step(0);
  UdpPeer stranger;
  ASSERT_TRUE(stranger.isOpen());
  // coach() is the coach's address, so the stranger's datagrams reach the same socket the server
  // uses.
  stranger.sendText(server_.coach(), "(think)");
  stranger.sendText(server_.coach(), "(hear 0 referee time_over)");
  // No answer and no goodbye: neither the stranger's think nor its time_over was obeyed.
  EXPECT_THAT(step(0), IsEmpty());
  playOnAfter(0);

  UdpDatagram datagram;
  // 200 ms with nothing back means the coach never replied to the stranger.
  EXPECT_FALSE(stranger.receive(datagram, 200)) << "answered " << datagram.text;
  EXPECT_TRUE(coach_.isRunning());
  EXPECT_THAT(coach_.standardError(),
              HasSubstr("***WARNING*** BasicSocket::receiveFrom() dropped a datagram from "
                        "127.0.0.1:" +
                        std::to_string(stranger.port()) + ", not the server's port " +
                        std::to_string(server_.gamePort()) + "\n"));
  // Cycles 1 and 2 were stepped after cycle 0.
  endGame(3);
}

TEST_F(HostileServerTest, OfferingTypesBeyondReasonStillAssignsBeforeKickOffPromptly) {
  startRegistered();
  // The largest limit the server's range allows, far beyond the team.
  server_.send("(player_param (pt_max 100))");
  for (int view = 1; view <= 10; ++view) {
    step(0);
  }
  // Every field player takes the fastest type: it is offered once per player.
  const std::vector<std::string> changes = textsStartingWith(step(0), "(change_player_type ");
  ASSERT_EQ(10u, changes.size());
  for (const std::string &change : changes) {
    // Compares the trailing " <id>)" of each change with the first, so all ten must name the same
    // type.
    EXPECT_EQ(changes.front().substr(changes.front().rfind(' ')), change.substr(change.rfind(' ')));
  }
  endGame(0);
}

TEST_F(HostileServerTest, SlowDownBeyondReasonStillNoticesASilentServer) {
  startRegistered({"--server_wait_seconds", "1"});
  // Without synch mode, a huge slow-down factor would stretch the wait; the coach must still give
  // up on the silent server within ANSWER_MSEC.
  server_.send("(server_param (synch_mode 0)(slow_down_factor 1000000))");
  ASSERT_TRUE(coach_.waitForExit(ANSWER_MSEC)) << "still waiting for a silent server";
  // A server that falls silent after registration ends the run with status 3.
  EXPECT_EQ(3, coach_.exitStatus());
  EXPECT_THAT(coach_.standardError(), HasSubstr(" ***WARNING*** slow_down_factor 1000000 is "
                                                "taken as 10\n"));
  EXPECT_THAT(coach_.standardOutput(), HasSubstr("TeamA coach: waited 1 seconds. server down??\n"
                                                 "TeamA coach: finished.\n"));
}

} // namespace
