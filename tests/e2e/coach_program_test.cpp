// The coach program as a user runs it: the real binary in its own process
// against a scripted server on the loopback interface.

#include "support/child_process.h"
#include "support/fixture_messages.h"
#include "support/global_view.h"
#include "support/scripted_server.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using zanto::support::ChildProcess;
using zanto::support::fixtureMessages;
using zanto::support::GlobalView;
using zanto::support::recordedStart;
using zanto::support::ScriptedServer;
using zanto::support::textsStartingWith;

namespace {

// Messages recorded from a real server at protocol 9.4; every parameter and player type used below
// is read from this file.
const char FIXTURE[] = "real_server_v9.4.txt";
// Upper bound for each wait on the coach; when it passes, the test fails instead of hanging.
const int ANSWER_MSEC = 5000;

/// The recorded player types, read as the coach reads them.
std::vector<zanto::PlayerType> recordedTypes() {
  // The parameter singletons are parsed before the types are built, because PlayerType reads sp;
  // at(0) throws and fails the test if the fixture lacks the message.
  zanto::ServerParam &sp = zanto::ServerParam::instance();
  sp.parse(fixtureMessages(FIXTURE, "(server_param ").at(0).c_str(), 9.4);
  zanto::PlayerParam::instance().readParamMessage(
      fixtureMessages(FIXTURE, "(player_param ").at(0).c_str(), 9.4);
  std::vector<zanto::PlayerType> types;
  for (const std::string &message : fixtureMessages(FIXTURE, "(player_type ")) {
    types.push_back(zanto::PlayerType(sp, message.c_str(), 9.4));
  }
  return types;
}

/// The changes the coach is expected to ask for: uniform numbers 9, 10, 11,
/// 2, 3, 6, 4, 5, 7, 8 in turn take the fastest type still on offer; types
/// within 0.01 of the best speed so far compete on dashes to top speed,
/// then on stamina used at top speed.
std::vector<std::string> expectedTypeChanges(const std::vector<zanto::PlayerType> &types) {
  const zanto::ServerParam &sp = zanto::ServerParam::instance();
  const zanto::PlayerParam &pp = zanto::PlayerParam::instance();
  // Power needed to hold top speed at full effort, less the stamina regained per cycle; the
  // smaller value is the cheaper type.
  auto stamina_use = [&sp](const zanto::PlayerType &t) {
    return t.powerToHoldTopSpeed(sp, t.effort_max()) - t.stamina_inc_max();
  };
  std::vector<zanto::PlayerType> offer;
  for (const zanto::PlayerType &type : types) {
    // Copies on offer: each non-default type pt_max times; type 0 either 11 times or pt_max − 1
    // times, depending on allow_mult_default_type. std::max keeps a negative count from reaching
    // insert.
    const int count = type.id() != 0                 ? pp.pt_max()
                      : pp.allow_mult_default_type() ? 11
                                                     : pp.pt_max() - 1;
    offer.insert(offer.end(), std::max(count, 0), type);
  }
  // Sorts fastest first; a stable sort keeps the recorded order among equal speeds, so the earlier
  // type wins exact ties below.
  std::stable_sort(offer.begin(), offer.end(), [](const auto &a, const auto &b) {
    return a.maxReachableSpeed() > b.maxReachableSpeed();
  });
  std::vector<std::string> changes;
  // Uniform numbers in the order the coach assigns them; once the offer runs out, the rest get no
  // change, and the list is shorter than ten.
  for (const int unum : {9, 10, 11, 2, 3, 6, 4, 5, 7, 8}) {
    if (offer.empty()) {
      continue;
    }
    std::size_t best = 0;
    // The window is measured from the current best, so it moves when best does. With speeds 1.20,
    // 1.195 and 1.188: 1.195 ≥ 1.19 enters. If 1.195 wins, 1.188 ≥ 1.185 enters as well. If it
    // does not win, 1.188 < 1.19 ends the scan.
    for (std::size_t i = 1;
         i < offer.size() && offer[i].maxReachableSpeed() >= offer[best].maxReachableSpeed() - 0.01;
         ++i) {
      const bool quicker = offer[i].dashesToTopSpeed() < offer[best].dashesToTopSpeed();
      const bool cheaper = offer[i].dashesToTopSpeed() == offer[best].dashesToTopSpeed() &&
                           stamina_use(offer[i]) < stamina_use(offer[best]);
      if (quicker || cheaper) {
        best = i;
      }
    }
    changes.push_back("(change_player_type " + std::to_string(unum) + " " +
                      std::to_string(offer[best].id()) + ")");
    // Removes one copy only, so a type offered a limited number of times runs out.
    offer.erase(offer.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return changes;
}

class CoachProgramTest : public testing::Test {
protected:
  // Runs the built coach from TARVO_COACH_PATH; extra options come after the defaults.
  void startCoach(const std::vector<std::string> &options = {}) {
    ASSERT_TRUE(server_.isOpen());
    std::vector<std::string> args = {
        "--host", "127.0.0.1", "--port", std::to_string(server_.port()), "-t", "TeamA"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_TRUE(coach_.start(TARVO_COACH_PATH, args));
  }

  /// Answers the init from the game port; the eye request comes back there.
  void registerOnTheLeft(bool expect_eye = true) {
    std::string init;
    ASSERT_TRUE(server_.awaitRegistration(init, ANSWER_MSEC));
    // The coach registers with its team name and protocol version 9.4 when no version is given.
    EXPECT_EQ("(init TeamA (version 9.4))", init);
    ASSERT_TRUE(server_.send("(init l ok)"));
    if (expect_eye) {
      ASSERT_TRUE(server_.receiveUntil("(eye on)", ANSWER_MSEC));
    }
  }

  void startRegisteredWithRecordedParameters() {
    startCoach();
    registerOnTheLeft();
    // Sends the fixture's parameter and type messages, which the coach needs before it can choose
    // types.
    ASSERT_TRUE(server_.send(recordedStart(FIXTURE)));
  }

  /// One synchronous step: the texts, then the global view of the cycle,
  /// then a think that must be answered; returns what came before the done.
  std::vector<std::string> step(long cycle, const std::vector<std::string> &texts = {}) {
    // The order matters: texts first, then the view of the cycle, then a think the coach must
    // answer with done; sent holds what it said before the done.
    server_.send(texts);
    server_.send(view_.text(cycle));
    std::vector<std::string> sent;
    EXPECT_TRUE(server_.think(sent, ANSWER_MSEC)) << "no (done) at cycle " << cycle;
    return sent;
  }

  void endGame(long cycle) {
    server_.send("(hear " + std::to_string(cycle) + " referee time_over)");
    EXPECT_TRUE(server_.receiveUntil("(bye)", ANSWER_MSEC));
    ASSERT_TRUE(coach_.waitForExit(ANSWER_MSEC));
    EXPECT_EQ(0, coach_.exitStatus());
    EXPECT_THAT(coach_.standardOutput(), HasSubstr("TeamA coach: finished.\n"));
  }

  ScriptedServer server_;
  ChildProcess coach_;
  // Builds the see_global text for both teams; tests move its players and ball between steps.
  GlobalView view_{"TeamA", "TeamB"};
};

TEST_F(CoachProgramTest, RegistersAndSendsItsFollowUpRequestsToTheServersOwnPort) {
  // Compression level 3 makes the coach ask the server for it right after registering.
  startCoach({"--compression", "3"});
  registerOnTheLeft();
  std::string request;
  ASSERT_TRUE(server_.receive(request, ANSWER_MSEC));
  EXPECT_EQ("(compression 3)", request);
  // The follow-up request arrives at the game port, which differs from the port the coach first
  // registered with.
  EXPECT_NE(server_.port(), server_.gamePort());
  // From its request on the coach compresses what it sends, its goodbye too.
  server_.send("(hear 0 referee time_over)");
  std::string bye;
  ASSERT_TRUE(server_.receive(bye, ANSWER_MSEC));
  // The goodbye is compressed too, because the coach compresses everything it sends from its
  // request on.
  EXPECT_EQ("\x78\x5e", bye.substr(0, 2)) << "a zlib stream of level 3";
  ASSERT_TRUE(coach_.waitForExit(ANSWER_MSEC));
  EXPECT_EQ(0, coach_.exitStatus());
}

TEST_F(CoachProgramTest, AssignsTheFastestTypesAfterElevenViewsOfStoppedTime) {
  // The expectation is computed from the same fixture the coach reads, so it follows the recorded
  // types.
  const std::vector<std::string> expected = expectedTypeChanges(recordedTypes());
  ASSERT_EQ(10u, expected.size());
  startRegisteredWithRecordedParameters();

  // Ten views of time stopped at cycle 0 bring no change; the eleventh brings all ten in one
  // think, and the twelfth brings nothing, so types are assigned only once.
  for (int view = 1; view <= 10; ++view) {
    EXPECT_THAT(step(0), IsEmpty()) << "view " << view;
  }
  EXPECT_EQ(expected, step(0));
  EXPECT_THAT(step(0), IsEmpty());

  // The type table shows every type the server sent.
  const std::string err = coach_.standardError();
  // A table row starts with a number, two spaces, a number with three decimals and two spaces; 18
  // rows means one per type in the fixture.
  const std::regex row("^\\d+  \\d\\.\\d{3}  ");
  std::istringstream lines(err);
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    rows += std::regex_search(line, row) ? 1 : 0;
  }
  EXPECT_EQ(18, rows);
  endGame(0);
}

TEST_F(CoachProgramTest, AnnouncesASubstitutedOpponentOnceItsMovementGivesItAway) {
  // The substitute moves as a player of type 6 does; its turn shows the
  // speed decay of its type, its kick a reach only the widest types have.
  const zanto::PlayerType type = recordedTypes().at(6);
  // Two views with time stopped, then kick off at cycle 1 and play on from cycle 3.
  startRegisteredWithRecordedParameters();
  step(0);
  step(0);
  step(1, {"(hear 0 referee kick_off_l)"});
  step(2);
  step(3, {"(hear 3 referee play_on)"});
  step(4);

  const double ball_x = 30.0;
  const double ball_y = 30.0;
  // The ball is 0.006 inside the kick reach of type 6, close enough that only the widest types
  // could reach it.
  const double reach = type.kickableRadius() - 0.006;
  zanto::support::ViewPlayer &substitute = view_.player(zanto::RIGHT, 9);
  view_.setBall(ball_x, ball_y, 0.0, 0.0);
  // The substitute starts one metre further back at speed 1, so the next view shows it one metre
  // on, exactly at the ball.
  substitute.x = ball_x - reach - 1.0;
  substitute.y = ball_y;
  substitute.vx = 1.0;
  substitute.body = 0.0;
  // A kick in stops play, and change_player_type 9 without a type says that opponent 9 was
  // replaced; the coach has nothing to announce yet.
  EXPECT_THAT(step(5, {"(hear 5 referee kick_in_r)", "(change_player_type 9)"}), IsEmpty());

  substitute.x += 1.0;
  // Its speed after one cycle of its type's decay from 1.0, and its body turned 40 degrees; the
  // turn shows the decay of its type.
  substitute.vx = type.player_decay();
  substitute.body = 40.0;
  EXPECT_THAT(step(6), IsEmpty());

  // One more cycle of movement and decay; the ball now moves away at 1.88, so the substitute
  // kicked it from the type-6 reach.
  substitute.x += substitute.vx;
  substitute.vx *= type.player_decay();
  view_.setBall(ball_x + 2.0, ball_y, 1.88, 0.0);
  // The freeform lists every opponent number, with 0 for an unknown type and 6 for the substitute.
  EXPECT_THAT(step(7), ElementsAre("(say (freeform \"(player_types (1 0)(2 0)(3 0)(4 0)(5 0)"
                                   "(6 0)(7 0)(8 0)(9 6)(10 0)(11 0))\"))"));
  EXPECT_THAT(coach_.standardOutput(),
              HasSubstr("[7, 0] TeamA Coach: determined opponent 9 type = 6\n"));
  EXPECT_THAT(coach_.standardOutput(),
              HasSubstr("TeamA coach: [7, 0] send freeform (player_types (1 0)(2 0)(3 0)(4 0)"
                        "(5 0)(6 0)(7 0)(8 0)(9 6)(10 0)(11 0))\n"));
  // Nothing at the next cycle, so the announcement is made once.
  EXPECT_THAT(step(8), IsEmpty());
  endGame(9);
}

TEST_F(CoachProgramTest, KeepsAnsweringEveryThinkAfterABurstOfBadMessages) {
  startRegisteredWithRecordedParameters();
  step(0);
  step(1, {"(hear 0 referee kick_off_l)"});
  // Each text is malformed in its own way: an unknown kind, an empty text, cut-off lists,
  // non-numeric times, a bad mode, an unexpected init, and an oversized text.
  const std::vector<std::string> burst = {
      "(unknown_kind 1 2)",
      "",
      "(see_global 2 ((g r) 52.5",
      "(hear x)",
      "(init x ok)",
      "(hear 2 referee not_a_mode)",
      "(change_player_type x)",
      "(server_param (goal_width 14.02",
      "(player_type (id 99)",
      "(ok team_graphic -1 3)",
      std::string(8191, 'x'),
  };
  // The coach still answers the think at once, and the four cycles after it as well.
  EXPECT_THAT(step(2, burst), IsEmpty());
  for (long cycle = 3; cycle <= 6; ++cycle) {
    EXPECT_THAT(step(cycle), IsEmpty());
  }
  const std::string err = coach_.standardError();
  // The time shown is [1, 0] because the texts arrive before the view of cycle 2, when the coach's
  // clock still reads cycle 1.
  EXPECT_THAT(err, HasSubstr("TeamA coach: [1, 0] received unsupported Message : "
                             "[(unknown_kind 1 2)]\n"));
  EXPECT_THAT(err, HasSubstr(" received unsupported Message : []\n"));
  EXPECT_THAT(err, HasSubstr(" ***ERROR*** failed to parse time msg=[(hear x)]\n"));
  EXPECT_THAT(err, HasSubstr(" received unexpected init message. (init x ok)\n"));
  EXPECT_THAT(err, HasSubstr(" ***ERROR*** parse error. (change_player_type x)\n"));
  // This reply is reported on standard output, unlike the others above.
  EXPECT_THAT(coach_.standardOutput(), HasSubstr(" recv illegal message. (ok team_graphic -1 3)"));
  endGame(7);
}

TEST_F(CoachProgramTest, SilentServerIsGivenUpWithTheEyeAndProbedFirstWithout) {
  struct Case {
    const char *use_eye;
    const char *line;
    bool probed;
  };
  // With the eye on, the coach gives up after the wait it was given. With the eye off, it reports
  // 2 seconds and probes with check_ball first.
  const Case cases[] = {{"on", "TeamA coach: waited 1 seconds. server down??\n", false},
                        {"off", "TeamA coach: waited 2 seconds. server down??\n", true}};
  for (const Case &c : cases) {
    ScriptedServer server;
    ChildProcess coach;
    ASSERT_TRUE(coach.start(TARVO_COACH_PATH,
                            {"--host", "127.0.0.1", "--port", std::to_string(server.port()), "-t",
                             "TeamA", "--server_wait_seconds", "1", "--use_eye", c.use_eye}));
    std::string init;
    ASSERT_TRUE(server.awaitRegistration(init, ANSWER_MSEC));
    ASSERT_TRUE(server.send("(init l ok)"));
    // Allows well beyond the one-second wait.
    ASSERT_TRUE(coach.waitForExit(4 * ANSWER_MSEC)) << c.use_eye;
    EXPECT_EQ(3, coach.exitStatus()) << "registered, then the server went silent";
    EXPECT_THAT(coach.standardOutput(),
                HasSubstr(std::string(c.line) + "TeamA coach: finished.\n"));
    // Collects whatever the coach sent until it has been quiet for 100 ms; it gives up with status
    // 3 and never says goodbye.
    const std::vector<std::string> sent = server.receiveUntilQuiet(100);
    EXPECT_EQ(c.probed, !textsStartingWith(sent, "(check_ball)").empty()) << c.use_eye;
    EXPECT_THAT(sent, Not(Contains("(bye)")));
  }
}

// A real server at protocol version 19 sends parameters and view tokens that
// older versions lack; the coach reads them all without a complaint.
TEST_F(CoachProgramTest, ReadsARecordedVersion19ServerWithoutComplaint) {
  startCoach({"--version", "19"});
  std::string init;
  ASSERT_TRUE(server_.awaitRegistration(init, ANSWER_MSEC));
  EXPECT_EQ("(init TeamA (version 19))", init);
  // An empty prefix takes every recorded message.
  const std::vector<std::string> recorded = fixtureMessages("real_server_v19.txt", "");
  ASSERT_GT(recorded.size(), 200u);
  ASSERT_EQ("(init l ok)", recorded.front());
  // In small groups, so that the coach's socket never overflows.
  long last_cycle = 0;
  // The first 200 messages go out in 20 groups of 10, and the coach's replies are drained between
  // groups; the size check above keeps the range in bounds.
  for (std::size_t first = 0; first < 200; first += 10) {
    ASSERT_TRUE(server_.send(
        std::vector<std::string>(recorded.begin() + first, recorded.begin() + first + 10)));
    server_.receiveUntilQuiet(20);
    for (std::size_t i = first; i < first + 10; ++i) {
      // sscanf stores a value only when the message starts with see_global followed by a number,
      // so last_cycle ends as the cycle of the last view among the 200.
      std::sscanf(recorded[i].c_str(), "(see_global %ld", &last_cycle);
    }
  }
  // time_over comes one cycle after the last view.
  endGame(last_cycle + 1);
  const std::string err = coach_.standardError();
  std::string lowered = err;
  // Lower case, so "Error", "ERROR" and "error" all fail the checks below.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), ::tolower);
  EXPECT_EQ(std::string::npos, lowered.find("error")) << err;
  EXPECT_EQ(std::string::npos, lowered.find("unsupported")) << err;
  EXPECT_THAT(coach_.standardOutput(), HasSubstr("TeamA coach: finished.\n"));
}

TEST_F(CoachProgramTest, TerminationSignalSaysGoodbyeAndExitsWithOne) {
  startRegisteredWithRecordedParameters();
  step(0);
  // Terminated after one step, the coach still says goodbye and exits with status 1.
  ASSERT_TRUE(coach_.sendSignal(SIGTERM));
  EXPECT_TRUE(server_.receiveUntil("(bye)", ANSWER_MSEC));
  ASSERT_TRUE(coach_.waitForExit(ANSWER_MSEC));
  EXPECT_EQ(1, coach_.exitStatus());
  EXPECT_THAT(coach_.standardError(), HasSubstr("Killed. Exiting...\n"));
  EXPECT_THAT(coach_.standardOutput(), HasSubstr("TeamA coach: finished.\n"));
}

} // namespace
