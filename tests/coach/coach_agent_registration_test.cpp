// Registration as a real server answers it: refused inits and their
// retries, team names the server cannot take, the silence before any
// answer, compression acknowledgements and how the run ends.

#include "zanto/coach/coach_agent.h"
#include "zanto/coach/registration_watch.h"

#include "coach/connected_coach.h"
#include "support/captured_output.h"
#include "support/reported_text.h"
#include "support/udp_peer.h"
#include "zanto/agent/basic_client.h"
#include "zanto/network/gz_compressor.h"
#include "zanto/network/gz_decompressor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using zanto::support::captureOutput;
using Output = zanto::support::CapturedOutput;
using Reported = zanto_test::ReportedText;
using zanto_test::agentReportsOf;
using Clock = std::chrono::steady_clock;

namespace {

// Lifts CoachAgent's protected handlers into public scope so the tests can call configure,
// dispatch and the connect, message, shutdown and time-out slots directly, without a socket loop.
class RegisteringCoach : public zanto::CoachAgent {
public:
  using CoachAgent::configure;
  using CoachAgent::dispatch;
  using CoachAgent::handleConnect;
  using CoachAgent::handleMessage;
  using CoachAgent::handleShutdown;
  using CoachAgent::handleTimeout;

protected:
  // The decision does nothing, so any text the coach sends in these tests comes from registration,
  // retries, probes or compression, never from a strategy.
  void decide() override {}
};

// Each test builds this wrapper and uses its start, deliver, deliverDatagrams, sentTexts and
// sentDatagrams to feed the coach server texts and read back what it sent.
typedef ConnectedCoach<RegisteringCoach> Coach;

// The length passed is text.size() + 1, so the terminating null is compressed too. Plain datagrams
// in these tests carry it as well: "(eye on)" is 8 characters sent as 9 bytes, so a compressed
// datagram built here compares equal to what the coach sends for the same text.
std::string compressed(int level, const std::string &text) {
  std::string datagram;
  zanto::GZCompressor(level).compress(text.c_str(), static_cast<int>(text.size()) + 1, datagram);
  return datagram;
}

// The whole datagram is inflated, so the text returned still ends in the null that was compressed
// with it; callers compare against strings built with that extra byte, as "(check_ball)" with
// length 13.
std::string inflated(const std::string &datagram) {
  std::string text;
  zanto::GZDecompressor().decompress(datagram.data(), static_cast<int>(datagram.size()), text);
  return text;
}

/// Calls the time-out slot every 50 ms for msec milliseconds, as the loop
/// does while the server is quiet, and returns the texts the coach sent with
/// the milliseconds at which each was seen. Each call tells a wait of 50 ms,
/// or with `whole_silence` the time since the start.
std::vector<std::pair<int, std::string>> waitQuietly(Coach &coach, int msec,
                                                     const char *answer_to_init = nullptr,
                                                     bool whole_silence = false) {
  // Each entry pairs the milliseconds since start at which a text was read with the text itself,
  // so callers can check the gaps between retries.
  std::vector<std::pair<int, std::string>> sent;
  const Clock::time_point start = Clock::now();
  int waited = 0;
  // The loop also ends as soon as the coach drops its client, so a test of giving up returns early
  // instead of sleeping through the full msec.
  for (int count = 1; waited < msec && coach.client().isAlive(); ++count) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    waited = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    coach.agent().handleTimeout(count, whole_silence ? waited : 50);
    // sentTexts yields only what was sent since its last reading, as the repeated readings in
    // these tests show, so each pass records just what this time-out call sent.
    for (const std::string &text : coach.sentTexts()) {
      sent.emplace_back(waited, text);
      // With answer_to_init set, every init the coach sends gets that text delivered at once,
      // playing a server that refuses each retry. Only the first six characters are compared, so
      // an init with any team name or version matches.
      if (answer_to_init != nullptr && text.compare(0, 6, "(init ") == 0) {
        coach.deliver({answer_to_init});
      }
    }
  }
  return sent;
}

// ---------------------------------------------------------------------------
// Team names

TEST(CoachAgentTeamNameTest, OnlyNamesTheServerCanTakeAreAccepted) {
  // The boundary pairs are 15 characters, accepted, against 16, refused. Each refused name carries
  // a space, nothing at all, parentheses, a quote, or bytes outside letters, digits, '-' and '_'.
  const std::pair<std::string, bool> cases[] = {
      {"TeamA", true},
      {"a", true},
      {"Tarvo-coach_09", true},
      {"ABCDEFGHIJKLMNO", true},
      {"ABCDEFGHIJKLMNOP", false},
      {"My Team", false},
      {"", false},
      {"Team(1)", false},
      {"Te\"am", false},
      {"T\xc3\xa9", false},
  };
  for (const auto &[name, usable] : cases) {
    zanto::BasicClient client;
    RegisteringCoach coach;
    const char *argv[] = {"tarvo_coach", "-t", name.c_str()};
    // configured starts as the opposite of the expected result, so an init call that never assigns
    // it still fails the check.
    bool configured = !usable;
    const Reported output =
        agentReportsOf(coach, [&] { configured = coach.init(&client, 3, argv); });
    EXPECT_EQ(usable, configured) << name;
    if (usable) {
      EXPECT_EQ("", output.err) << name;
    } else {
      EXPECT_EQ("coach: ***ERROR*** the team name [" + name +
                    "] cannot be used: the server takes 1 to 15 letters, digits, '-' or '_'\n",
                output.err);
    }
  }
}

// ---------------------------------------------------------------------------
// Refused inits

TEST(CoachAgentRefusalTest, EachRefusalOfTheInitIsEchoedAndExplained) {
  // Each of the four refusals the coach explains is paired with the explanation expected after its
  // echo. Both lines carry the prefix "[-1, 0]" because no time has been seen yet, and 9.4 is the
  // version a coach sends when no -v is given.
  const std::pair<const char *, const char *> cases[] = {
      {"(error no_such_team)",
       "the server has no player of team TeamA yet, and a coach can only join a team on the "
       "field: start the players first, or give the coach --init_retry on to wait for them"},
      {"(error illegal_client_version)",
       "the server does not accept protocol version 9.4: start the coach with a --version the "
       "server speaks"},
      {"(error no_more_team_or_player_or_goalie)",
       "the server has no place for this coach: team TeamA has an online coach already, or two "
       "other teams are playing"},
      {"(error illegal_teamname)",
       "the server does not accept the team name TeamA: use 1 to 15 letters, digits, '-' or '_'"},
  };
  for (const auto &refusal_case : cases) {
    // A lambda cannot capture a structured binding before C++20.
    const std::string refusal = refusal_case.first;
    const std::string explanation = refusal_case.second;
    Coach coach;
    ASSERT_TRUE(coach.start({"-t", "TeamA"}));
    // Both lines are expected on the error stream, the echo first and then the explanation.
    const Reported output = agentReportsOf(coach.agent(), [&] { coach.deliver({refusal}); });
    EXPECT_EQ(std::string("TeamA coach: [-1, 0] recv ") + refusal + "\nTeamA coach: [-1, 0] " +
                  explanation + "\n",
              output.err);
    EXPECT_TRUE(coach.client().isAlive()) << "the time-out rule ends the run";
  }
}

// An error outside the four explained ones is echoed only. Once "(init l ok)" has been taken, even
// no_such_team is echoed only, because it can no longer be about the init.
TEST(CoachAgentRefusalTest, OtherErrorsAndErrorsAfterRegistrationAreOnlyEchoed) {
  Coach coach;
  ASSERT_TRUE(coach.start({"-t", "TeamA"}));
  Reported output =
      agentReportsOf(coach.agent(), [&] { coach.deliver({"(error unknown_command)"}); });
  EXPECT_EQ("TeamA coach: [-1, 0] recv (error unknown_command)\n", output.err);
  coach.deliver({"(init l ok)"});
  output = agentReportsOf(coach.agent(), [&] { coach.deliver({"(error no_such_team)"}); });
  EXPECT_EQ("TeamA coach: [-1, 0] recv (error no_such_team)\n", output.err);
}

// Traced on a fixed start: the first init goes at 0 ms, and no retry is due until startRetrying.
// After that a retry is due at 500 ms but not at 499. A new init at 520 moves the next one to
// 1020. msecSinceFirstInit still counts from the init at 0, giving 1020, and reads 0 before any
// init was sent.
TEST(RegistrationWatchTest, RetriesAreDueHalfASecondAfterTheLastInitWhileRetrying) {
  zanto::RegistrationWatch watch;
  const Clock::time_point start = Clock::now();
  const auto at = [&](int msec) { return start + std::chrono::milliseconds(msec); };
  EXPECT_EQ(0, watch.msecSinceFirstInit(at(100)));
  watch.initSent(at(0));
  EXPECT_FALSE(watch.retryDue(at(600))) << "not retrying";
  watch.startRetrying();
  EXPECT_FALSE(watch.retryDue(at(499)));
  EXPECT_TRUE(watch.retryDue(at(500)));
  watch.initSent(at(520));
  EXPECT_FALSE(watch.retryDue(at(1019)));
  EXPECT_TRUE(watch.retryDue(at(1020)));
  EXPECT_EQ(1020, watch.msecSinceFirstInit(at(1020)));
  watch.stopRetrying();
  EXPECT_FALSE(watch.retryDue(at(5000)));
  EXPECT_FALSE(watch.hasHeardFromServer());
  watch.heardFromServer();
  EXPECT_TRUE(watch.hasHeardFromServer());
}

TEST(CoachAgentRetryTest, WithRetriesOnTheInitComesAgainEveryHalfSecondUntilRegistered) {
  Coach coach;
  // With --init_retry on, the explanation of the refusal ends by announcing the half-second
  // retries.
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--init_retry", "on"}));
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.deliver({"(error no_such_team)"}); });
  EXPECT_THAT(output.err, HasSubstr("; the coach sends its init again every half second until "
                                    "then\n"));

  // In 1200 ms of quiet, two retries fit, near 500 and 1000 ms. The gaps are checked against 450
  // rather than 500 to allow for timer slack.
  const auto sent = waitQuietly(coach, 1200);
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ("(init TeamA (version 9.4))", sent[0].second);
  EXPECT_EQ("(init TeamA (version 9.4))", sent[1].second);
  EXPECT_GE(sent[0].first, 450);
  EXPECT_GE(sent[1].first - sent[0].first, 450);

  // A refusal of a retry is echoed, but not explained again.
  const Reported again =
      agentReportsOf(coach.agent(), [&] { coach.deliver({"(error no_such_team)"}); });
  EXPECT_EQ("TeamA coach: [-1, 0] recv (error no_such_team)\n", again.err);

  // Once the init is answered the retries stop. The reading of sentTexts discards the follow-up
  // requests, so the 700 ms that follow must send nothing at all.
  coach.deliver({"(init l ok)"});
  coach.sentTexts();
  EXPECT_THAT(waitQuietly(coach, 700), IsEmpty());
}

TEST(CoachAgentRetryTest, WithoutRetriesTheInitIsSentOnce) {
  // The check runs both after a refusal and with no answer at all; in either case, 700 ms of
  // time-outs bring no second init.
  for (const bool refused : {true, false}) {
    Coach coach;
    ASSERT_TRUE(coach.start({"-t", "TeamA"}));
    if (refused) {
      coach.deliver({"(error no_such_team)"});
    }
    EXPECT_THAT(waitQuietly(coach, 700), IsEmpty()) << refused;
  }
}

// The coach started before its server: with retries the init goes every half
// second while nothing answers, within the server wait, and nothing else
// goes; then the coach says that nothing answered and what to do.
TEST(CoachAgentRetryTest, WithRetriesAnUnansweredInitComesAgainWithinTheServerWait) {
  Coach coach;
  const Clock::time_point start = Clock::now();
  // The server wait is one second, and whole_silence makes each time-out report the total time
  // elapsed, so the coach can tell when that second has run out.
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--init_retry", "on", "--server_wait_seconds", "1"}));
  std::vector<std::pair<int, std::string>> sent;
  const Reported output =
      agentReportsOf(coach.agent(), [&] { sent = waitQuietly(coach, 3000, nullptr, true); });
  EXPECT_FALSE(coach.client().isAlive());
  // The 3000 ms given to waitQuietly would pass the 2000 ms bound, so this checks that the coach
  // ended the run itself soon after its one-second wait.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
  ASSERT_FALSE(sent.empty());
  int last = 0;
  for (const auto &[msec, text] : sent) {
    EXPECT_EQ("(init TeamA (version 9.4))", text);
    EXPECT_GE(msec - last, 450);
    // No init may go after about a second, and each comes at least 450 ms after the one before;
    // the first is measured from 0.
    EXPECT_LE(msec, 1100);
    last = msec;
  }
  // The port named in the report is the one the coach was configured with, read back from its
  // config.
  const std::string port = std::to_string(coach.agent().config().port());
  EXPECT_EQ("TeamA coach: waited 1 seconds. server down??\n"
            "TeamA coach: nothing answered from host 127.0.0.1 port " +
                port +
                ", though the init was sent every half second for 1 seconds: the server must be "
                "started first, or within 1 seconds of the coach\n",
            output.out);
  EXPECT_EQ(RegisteringCoach::EXIT_NOT_REGISTERED, coach.agent().exitStatus());
}

TEST(CoachAgentRetryTest, RefusalsThatGoOnEndTheRunAfterTheServerWait) {
  Coach coach;
  const Clock::time_point start = Clock::now();
  // Unlike the silent case, the server answers here, and each retry is refused at once by
  // waitQuietly.
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--init_retry", "on", "--server_wait_seconds", "1"}));
  coach.deliver({"(error no_such_team)"});
  std::vector<std::pair<int, std::string>> sent;
  const std::string out = agentReportsOf(coach.agent(), [&] {
                            // Only standard output is kept; it must hold the single giving-up line
                            // and nothing about the server being down.
                            sent = waitQuietly(coach, 3000, "(error no_such_team)");
                          }).out;
  // The answers kept coming, yet after a second of them the coach gives up.
  EXPECT_FALSE(coach.client().isAlive());
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ("(init TeamA (version 9.4))", sent.front().second);
  // The refusal was explained: the server is not down.
  EXPECT_EQ("TeamA coach: waited 1 seconds after the server refused the init: giving up\n", out);
  EXPECT_EQ(RegisteringCoach::EXIT_NOT_REGISTERED, coach.agent().exitStatus());
}

// ---------------------------------------------------------------------------
// Silence and how the run ends

TEST(CoachAgentSilenceTest, NoAnswerAtAllNamesTheHostAndPortTried) {
  // A real UDP socket stands in as the server, so the coach has an actual host and port to report.
  // The test never makes it reply.
  zanto::support::UdpPeer server;
  zanto::BasicClient client;
  RegisteringCoach coach;
  const std::string port = std::to_string(server.port());
  const char *argv[] = {"tarvo_coach", "-t",     "TeamA",     "--host",
                        "127.0.0.1",   "--port", port.c_str()};
  ASSERT_TRUE(coach.init(&client, 7, argv));
  ASSERT_TRUE(coach.handleConnect());
  // 5050 ms passes the five-second wait the report names, with no answer at all, so the coach
  // gives up in this one call.
  const Reported output = agentReportsOf(coach, [&] { coach.handleTimeout(101, 5050); });
  EXPECT_EQ("TeamA coach: waited 5 seconds. server down??\n"
            "TeamA coach: nothing answered from host 127.0.0.1 port " +
                port + ": the server must be started first, then the coach\n",
            output.out);
  EXPECT_FALSE(client.isAlive());
  EXPECT_EQ(RegisteringCoach::EXIT_NOT_REGISTERED, coach.exitStatus());
}

// Without the eye the silence probe goes before the server has answered
// anything: besides the init, the one command that may.
TEST(CoachAgentSilenceTest, TheProbeGoesBeforeTheInitIsAnswered) {
  Coach coach;
  // With the eye off and a five-second wait, the time-out at 5050 ms does not end the run. It
  // sends a check_ball request instead, and that goes out even though the init has not been
  // answered.
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--use_eye", "off", "--server_wait_seconds", "5"}));
  coach.agent().handleTimeout(101, 5050);
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(check_ball)"));
  EXPECT_TRUE(coach.client().isAlive());
}

// Three runs end three ways. A refused place leaves the coach unregistered. Registration followed
// by 5050 ms of silence counts as losing the server. time_over ends the game. The constants are
// fixed at 0, 2 and 3.
TEST(CoachAgentSilenceTest, TheEndOfTheRunGivesItsExitStatus) {
  Coach never;
  ASSERT_TRUE(never.start({"-t", "TeamA"}));
  never.deliver({"(error no_more_team_or_player_or_goalie)"});
  EXPECT_EQ(RegisteringCoach::EXIT_NOT_REGISTERED, never.agent().exitStatus());

  Coach silent;
  ASSERT_TRUE(silent.start({"-t", "TeamA"}));
  silent.deliver({"(init l ok)", "(hear 10 referee play_on)"});
  agentReportsOf(silent.agent(), [&] { silent.agent().handleTimeout(101, 5050); });
  EXPECT_FALSE(silent.client().isAlive());
  EXPECT_EQ(RegisteringCoach::EXIT_SERVER_LOST, silent.agent().exitStatus());

  Coach played;
  ASSERT_TRUE(played.start({"-t", "TeamA"}));
  played.deliver({"(init l ok)", "(hear 6000 referee time_over)"});
  EXPECT_FALSE(played.client().isAlive());
  EXPECT_EQ(RegisteringCoach::EXIT_GAME_OVER, played.agent().exitStatus());
  EXPECT_EQ(0, RegisteringCoach::EXIT_GAME_OVER);
  EXPECT_EQ(2, RegisteringCoach::EXIT_NOT_REGISTERED);
  EXPECT_EQ(3, RegisteringCoach::EXIT_SERVER_LOST);
}

// ---------------------------------------------------------------------------
// Compression

TEST(CoachAgentCompressionTest, SendingIsCompressedFromTheRequestReceivingFromTheAcknowledgement) {
  Coach coach;
  // Level 5 is requested right after registration, following the eye request, and both requests go
  // out plain.
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--compression", "5"}));
  coach.deliver({"(init l ok)"});
  EXPECT_THAT(coach.sentDatagrams(),
              ElementsAre(std::string("(eye on)", 9), std::string("(compression 5)", 16)));
  // The server reads whatever follows the request compressed.
  EXPECT_TRUE(coach.agent().doBallCheck());
  // Everything sent after the request is compressed at the requested level, before any
  // acknowledgement arrives.
  EXPECT_THAT(coach.sentDatagrams(), ElementsAre(compressed(5, "(check_ball)")));

  // Its own messages come plain until its acknowledgement of that level.
  const Reported reported = agentReportsOf(coach.agent(), [&] {
    // An acknowledgement of a level other than the one asked for is warned about and ignored. The
    // eye acknowledgement after it is still echoed on standard output.
    coach.deliver({"(ok compression 3)", "(ok eye on)"});
  });
  EXPECT_EQ("TeamA coach: [-1, 0] ***WARNING*** ignored an acknowledgement of compression level 3 "
            "that the coach did not ask for\n",
            reported.err);
  EXPECT_EQ("TeamA coach: [-1, 0] recv (ok eye on)\n", reported.out);

  // Compressed datagrams pass the client too: nothing at all may go wrong.
  const Output output = captureOutput([&] {
    // The acknowledgement of level 5 comes plain, and the answer after it comes compressed. Both
    // are read, and the error stream must stay empty.
    coach.deliverDatagrams(
        {std::string("(ok compression 5)", 19), compressed(5, "(ok check_ball 0 in_field)")});
  });
  EXPECT_EQ("TeamA coach: [-1, 0] set compression level 5\n"
            "TeamA coach: [-1, 0] recv (ok check_ball ...\n",
            output.out);
  EXPECT_EQ("", output.err);
  // After the acknowledgement the coach keeps compressing; the datagram inflates back to the text
  // with its null.
  EXPECT_TRUE(coach.agent().doBallCheck());
  const std::vector<std::string> sent = coach.sentDatagrams();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(std::string("(check_ball)", 13), inflated(sent[0]));
}

TEST(CoachAgentCompressionTest, ARefusedRequestTurnsSendingPlainAgain) {
  Coach coach;
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--compression", "5"}));
  coach.deliver({"(init l ok)"});
  // This reading discards the eye and compression requests, so the next reading holds only the
  // ball check.
  coach.sentTexts();
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.deliver({"(warning compression_unsupported)"}); });
  EXPECT_EQ("TeamA coach: [-1, 0] recv (warning compression_unsupported)\n"
            "TeamA coach: [-1, 0] ***WARNING*** the server refused compression; messages stay "
            "uncompressed\n",
            output.err);
  EXPECT_TRUE(coach.agent().doBallCheck());
  EXPECT_THAT(coach.sentDatagrams(), ElementsAre(std::string("(check_ball)", 13)));
  // A late acknowledgement no longer counts.
  captureOutput([&] { coach.deliver({"(ok compression 5)"}); });
  EXPECT_TRUE(coach.agent().doBallCheck());
  EXPECT_THAT(coach.sentDatagrams(), ElementsAre(std::string("(check_ball)", 13)));
}

TEST(CoachAgentCompressionTest, AnUnrequestedAcknowledgementLeavesTheCoachUncompressed) {
  Coach coach;
  // No --compression option is given, so after registration no text mentions compression at all.
  ASSERT_TRUE(coach.start({"-t", "TeamA"}));
  coach.deliver({"(init l ok)"});
  EXPECT_THAT(coach.sentTexts(), Not(testing::Contains(HasSubstr("compression"))));
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.deliver({"(ok compression 1)"}); });
  EXPECT_THAT(output.err, HasSubstr("ignored an acknowledgement of compression level 1"));
  // The unasked acknowledgement prints nothing on standard output; its only report is the warning
  // on the error stream.
  EXPECT_EQ("", output.out);
  coach.deliver({"(ok eye on)"});
  EXPECT_TRUE(coach.agent().doBallCheck());
  EXPECT_THAT(coach.sentDatagrams(), ElementsAre(std::string("(check_ball)", 13)));
}

TEST(CoachAgentCompressionTest, ALevelAboveNineIsRefusedAtTheStartAndNeverRequested) {
  Coach coach;
  const Reported output = agentReportsOf(coach.agent(), [&] {
    // Level 12 is outside 1 to 9. start still succeeds, and the warning comes while the options
    // are read.
    ASSERT_TRUE(coach.start({"-t", "TeamA", "--compression", "12"}));
  });
  EXPECT_EQ("TeamA coach: ***WARNING*** compression level 12 cannot be used (1 to 9); messages "
            "stay uncompressed\n",
            output.err);
  coach.deliver({"(init l ok)"});
  // After registration only the eye request goes out; level 12 is never sent.
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(eye on)"));
}

} // namespace
