/*
 * Drives a CoachAgent through the ConnectedCoach harness: server texts go in with deliver or
 * dispatch, and sentTexts returns what the coach sent since its last reading. The tests cover
 * option parsing, the debug log, registration, message dispatch, when decide runs, and the guards
 * on each sending operation. RecordingCoach records the world time of each decision and every game
 * event it is given, and EagerCoach keeps what each sending call returned. Most tests begin with
 * startRegistered, which answers the init and discards the follow-up requests, so later readings
 * hold only what the step under test sent. Reports are caught with agentReportsOf or captureOutput
 * and compared as exact text.
 */
#include "zanto/coach/coach_agent.h"

#include "coach/connected_coach.h"
#include "support/global_view.h"
#include "zanto/agent/basic_client.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/graphic/team_graphic.h"
#include "zanto/rules/player_param.h"

#include "support/captured_output.h"
#include "support/game_event_print.h"
#include "support/recording_sink.h"
#include "support/reported_text.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using zanto::SimTime;
using zanto::support::captureOutput;
using zanto::support::GlobalView;
using Output = zanto::support::CapturedOutput;
using Reported = zanto_test::ReportedText;
using zanto_test::agentReportsOf;

namespace {

/// A coach whose decision only records when it ran.
class RecordingCoach : public zanto::CoachAgent {
public:
  using CoachAgent::configure;
  using CoachAgent::dispatch;
  using CoachAgent::handleConnect;
  using CoachAgent::handleMessage;
  using CoachAgent::handleShutdown;
  using CoachAgent::handleTimeout;
  using CoachAgent::mutableWorld;

  // One entry per decide call, in order, holding the world time at that moment. The timing tests
  // trace decisions through this field.
  std::vector<SimTime> decisions;
  // Every event handed to onGameEvent, in arrival order, whether it comes from dispatched
  // messages, sending operations or an added analysis.
  std::vector<zanto::GameEvent> events;

protected:
  void decide() override { decisions.push_back(world().time()); }
  void onGameEvent(const zanto::GameEvent &event) override { events.push_back(event); }
};

typedef ConnectedCoach<RecordingCoach> Coach;

// A global view for the given cycle, built by GlobalView with TeamA on the left and TeamB on the
// right.
std::string view(long cycle) {
  return GlobalView("TeamA", "TeamB").text(cycle);
}

/// A coach registered on the left as "TeamA", its follow-up requests drained.
void startRegistered(Coach &coach, const std::vector<std::string> &options = {}) {
  std::vector<std::string> all = {"-t", "TeamA"};
  all.insert(all.end(), options.begin(), options.end());
  // The extra options follow "-t TeamA". The registration answer always puts the coach on the
  // left.
  ASSERT_TRUE(coach.start(all));
  coach.deliver({"(init l ok)"});
  coach.sentTexts();
}

// ---------------------------------------------------------------------------
// Options

TEST(CoachAgentConfigureTest, HelpPrintsBothOptionMapsAndStopsTheProgram) {
  zanto::BasicClient client;
  // The client starts alive, so the test can check that --help turned it off.
  client.setAlive(true);
  RecordingCoach coach;
  const char *argv[] = {"tarvo_coach", "--help"};
  bool result = true;
  const Reported output = agentReportsOf(coach, [&] { result = coach.init(&client, 2, argv); });
  EXPECT_FALSE(result);
  EXPECT_FALSE(client.isAlive());
  // The values shown are those at the time of printing: help is on.
  EXPECT_THAT(output.out,
              HasSubstr("System options:\n"
                        "    --help : (DefaultValue=\"on\")\n"
                        "        print help message.\n"
                        "    --coach-config <Value> : (DefaultValue=\"\")\n"
                        "        specifies coach config file.\n"
                        "Coach options:\n"
                        "    --team_name [ -t ] <Value> : (DefaultValue=\"VESKAR_base\")\n"
                        "    --version [ -v ] <Value>"));
  // The library's help has no usage line and leaves the coach options undescribed.
  EXPECT_EQ(0u, output.out.find("System options:\n"));
}

TEST(CoachAgentConfigureTest, CommandLineWinsOverTheConfigurationFile) {
  const std::string path = testing::TempDir() + "coach_agent_test.conf";
  // The file uses three separators, a colon, '=' and a space, and each is read: team_name and
  // use_eye come from the file. Its port of 6000 loses to the 6001 given on the command line.
  std::ofstream(path) << "# options\nport: 6000\nteam_name = FromFile\nuse_eye off\n";
  zanto::BasicClient client;
  RecordingCoach coach;
  const char *argv[] = {"tarvo_coach", "--coach-config", path.c_str(), "--port", "6001"};
  ASSERT_TRUE(coach.init(&client, 5, argv));
  EXPECT_EQ(6001, coach.config().port());
  EXPECT_EQ("FromFile", coach.config().team_name());
  EXPECT_FALSE(coach.config().use_eye());
  std::remove(path.c_str());
}

// A coach that played with defaults its user did not mean would fail quietly.
TEST(CoachAgentConfigureTest, MissingConfigurationFileStopsTheCoach) {
  zanto::BasicClient client;
  RecordingCoach coach;
  const char *argv[] = {"tarvo_coach", "--coach-config", "/nonexistent/coach.conf", "-t", "X"};
  bool result = true;
  // The missing file produces two error lines, one from the file parser and one from the coach
  // naming the system error, and init returns false.
  const Output output = captureOutput([&] { result = coach.init(&client, 5, argv); });
  EXPECT_FALSE(result);
  EXPECT_EQ("***ERROR*** ConfFileParser. Failed to open config file [/nonexistent/coach.conf]\n"
            "coach: ***ERROR*** /nonexistent/coach.conf: the configuration file cannot be read "
            "(No such file or directory); expected a readable file of \"name: value\" lines\n",
            output.err);
}

TEST(CoachAgentConfigureTest, MotionAnalysisIsOffUnlessAnOptionTurnsItOn) {
  const std::string path = testing::TempDir() + "coach_agent_motion.conf";
  std::ofstream(path) << "motion_analysis: on\n";
  zanto::BasicClient client;
  RecordingCoach plain;
  const char *plain_argv[] = {"tarvo_coach"};
  // The same client serves all three coaches. Only init is called, so each coach's analyzer shows
  // the setting right after the options were read.
  ASSERT_TRUE(plain.init(&client, 1, plain_argv));
  EXPECT_FALSE(plain.world().analyzer().motionAnalysis());
  RecordingCoach from_file;
  const char *file_argv[] = {"tarvo_coach", "--coach-config", path.c_str()};
  ASSERT_TRUE(from_file.init(&client, 3, file_argv));
  EXPECT_TRUE(from_file.world().analyzer().motionAnalysis());
  RecordingCoach from_command_line;
  const char *command_argv[] = {"tarvo_coach", "--motion_analysis", "on"};
  ASSERT_TRUE(from_command_line.init(&client, 3, command_argv));
  EXPECT_TRUE(from_command_line.world().analyzer().motionAnalysis());
  std::remove(path.c_str());
}

// ---------------------------------------------------------------------------
// Debug log

class CoachAgentDebugLogTest : public testing::Test {
protected:
  // The logger is process-wide: unbind it from the coach that goes away.
  void TearDown() override {
    zanto::debug_logger.close();
    zanto::debug_logger.setLevel(nullptr, zanto::DebugLogger::ALL, false);
  }
};

TEST_F(CoachAgentDebugLogTest, LogIsOpenedOnRegistrationAndStampedWithTheCoachsTime) {
  const std::string dir = testing::TempDir();
  // The log path joins the directory and "TeamA-coach.txt", adding a slash only when TempDir does
  // not end with one.
  const std::string path = dir + (dir[dir.size() - 1] == '/' ? "" : "/") + "TeamA-coach.txt";
  std::remove(path.c_str());
  Coach coach;
  startRegistered(coach, {"--debug", "--debug_system", "--log_dir", dir, "--log_ext", ".txt"});
  // Each view of cycle 0 adds one to the stopped count, [0, 1] and then [0, 2], so the expected
  // record is stamped "CYCLE 0-2".
  coach.deliver({view(0), view(0)});
  // The logger is closed before the file is read so that every record has been written out.
  zanto::debug_logger.close();
  std::ifstream log(path);
  std::stringstream records;
  records << log.rdbuf();
  EXPECT_THAT(records.str(),
              HasSubstr("0 -1 T CYCLE 0-2 -------------------- stopped time was updated by "
                        "see_global\n"));
  std::remove(path.c_str());
}

TEST_F(CoachAgentDebugLogTest, UnwritableLogIsReportedAndTheGameGoesOn) {
  struct Case {
    const char *log_dir;
    const char *report;
  };
  // The directory is given with and without a trailing slash, and the report names the same path
  // both times, so no doubled slash appears.
  const Case cases[] = {
      {"/nonexistent", "TeamA coach:  Failed to open file [/nonexistent/TeamA-coach.log]\n"},
      {"/nonexistent/", "TeamA coach:  Failed to open file [/nonexistent/TeamA-coach.log]\n"},
  };
  for (const Case &c : cases) {
    Coach coach;
    ASSERT_TRUE(coach.start({"-t", "TeamA", "--debug", "--log_dir", c.log_dir}));
    const Reported output = agentReportsOf(coach.agent(), [&] { coach.deliver({"(init l ok)"}); });
    EXPECT_EQ(c.report, output.err) << c.log_dir;
    // A log that cannot be opened does not stop registration: the eye request still follows the
    // answer, and the logger stays closed.
    EXPECT_THAT(coach.sentTexts(), ElementsAre("(eye on)"));
    EXPECT_FALSE(zanto::debug_logger.isOpen());
  }
}

// ---------------------------------------------------------------------------
// Registration

TEST(CoachAgentRegistrationTest, InitCommandCarriesTeamVersionAndOptionalCoachName) {
  struct Case {
    std::vector<std::string> options;
    const char *init;
  };
  // The default team is VESKAR_base and the default version 9.4. A coach name reaches the init
  // only when --use_coach_name is on.
  const Case cases[] = {
      {{}, "(init VESKAR_base (version 9.4))"},
      {{"-t", "TeamA", "-v", "13"}, "(init TeamA (version 13))"},
      {{"--coach_name", "Tutor"}, "(init VESKAR_base (version 9.4))"},
      {{"--use_coach_name", "on", "--coach_name", "Tutor"},
       "(init VESKAR_base Tutor (version 9.4))"},
  };
  for (const Case &c : cases) {
    Coach coach;
    ASSERT_TRUE(coach.start(c.options));
    EXPECT_EQ(c.init, coach.initText());
  }
}

TEST(CoachAgentRegistrationTest, InitAnswerSetsTheSideAndSendsTheFollowUpRequests) {
  struct Case {
    std::vector<std::string> options;
    const char *answer;
    zanto::Side side;
    std::vector<std::string> requests;
  };
  // The side comes from the letter in the answer. The follow-up requests depend on the options:
  // the eye request unless --use_eye is off, and a compression request only for a level above 0.
  const Case cases[] = {
      {{}, "(init r ok)", zanto::RIGHT, {"(eye on)"}},
      {{"--compression", "5"}, "(init l ok)", zanto::LEFT, {"(eye on)", "(compression 5)"}},
      {{"--use_eye", "off", "--compression", "0"}, "(init l ok)", zanto::LEFT, {}},
  };
  for (const Case &c : cases) {
    Coach coach;
    ASSERT_TRUE(coach.start(c.options));
    coach.deliver({c.answer});
    EXPECT_EQ(c.side, coach.agent().world().ourSide()) << c.answer;
    EXPECT_EQ(c.requests, coach.sentTexts()) << c.answer;
    EXPECT_TRUE(coach.client().isAlive());
  }
}

TEST(CoachAgentRegistrationTest, UnreadableInitAnswerEndsTheRunBeforeRegistration) {
  // One answer has an unknown side letter and the other is cut short. Either one ends the run, and
  // the side stays NEUTRAL.
  const char *answers[] = {"(init x ok)", "(init "};
  for (const char *answer : answers) {
    Coach coach;
    ASSERT_TRUE(coach.start({"-t", "TeamA"}));
    coach.deliver({answer});
    EXPECT_FALSE(coach.client().isAlive()) << answer;
    EXPECT_EQ(zanto::NEUTRAL, coach.agent().world().ourSide());
  }
  Coach coach;
  ASSERT_TRUE(coach.start({"-t", "TeamA"}));
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.agent().dispatch("(init x ok)"); });
  EXPECT_THAT(output.err, HasSubstr("TeamA coach: [-1, 0] received unexpected init message. "
                                    "(init x ok)\n"));
}

TEST(CoachAgentRegistrationTest, StrayInitAnswerAfterRegistrationIsReportedAndIgnored) {
  Coach coach;
  startRegistered(coach);
  const Reported output = agentReportsOf(coach.agent(), [&] {
    // After registration the same two texts are reported and ignored: the run goes on and the side
    // stays LEFT.
    coach.agent().dispatch("(init x ok)");
    coach.agent().dispatch("(init ");
  });
  EXPECT_THAT(output.err, HasSubstr("received unexpected init message. (init x ok)\n"));
  EXPECT_TRUE(coach.client().isAlive());
  EXPECT_EQ(zanto::LEFT, coach.agent().world().ourSide());
}

// ---------------------------------------------------------------------------
// Dispatch

TEST(CoachAgentDispatchTest, EachMessageReachesItsHandler) {
  struct Case {
    const char *text;
    const char *out; // expected on standard output, "" for nothing
    const char *err; // expected on standard error, "" for nothing
  };
  // Each row gives a message and what must appear on each stream. An empty expectation means
  // nothing may be printed at all, not merely that the text is absent. Times above 1000000000 and
  // below 0 are refused before they reach the clock. Control bytes in echoed text are printed as
  // \x escapes, so an embedded newline cannot start a line of its own.
  const Case cases[] = {
      {"(error illegal_command_form)", "", " recv (error illegal_command_form)\n"},
      {"(warning no_left_of_that_type)", "", " recv (warning no_left_of_that_type)\n"},
      {"(score 10 1 0)", "", " recv (score 10 1 0)\n"},
      {"(include x)", "", " recv (include x)\n"},
      {"(clang (ver (p \"TeamA\" 1) 7 19))", "", ""},
      {"(ok say)", "", ""},
      {"(ok eye on)", " recv (ok eye on)\n", ""},
      {"(ok look 0 ((b) 0 0 0 0))", "]recv (ok look ...\n", ""},
      {"(ok check_ball 0 in_field)", " recv (ok check_ball ...\n", ""},
      {"(ok team_graphic -1 3)", " recv illegal message. (ok team_graphic -1 3)\n", ""},
      {"(ok team_graphic 2)", " recv illegal message. (ok team_graphic 2)\n", ""},
      {"(ok bye)", " recv (ok bye)\n", ""},
      {"(ok change_player_type 4 2)", "", ""},
      {"(unknown 1)", "", " received unsupported Message : [(unknown 1)]\n"},
      {"", "", " received unsupported Message : []\n"},
      {"(see_global", "", " received unsupported Message : [(see_global]\n"},
      {"(thinking)", "", " received unsupported Message : [(thinking)]\n"},
      {"(see_global x)", "",
       " coach:[-1, 0] ***ERROR*** failed to parse time msg=[(see_global x)]\n"},
      {"(hear 3", "", " Error. failed to parse audio sender. [(hear 3\n"},
      {"(hear 3 )", "", ""}, // a sender of its own kind: ignored
      {"(hear 3 referee )", "", " ***ERROR*** Failed to scan playmode.(hear 3 referee )\n"},
      {"(hear 3 referee no_such_mode)", "", ""},
      {"(change_player_type x)", "", " ***ERROR*** parse error. (change_player_type x)\n"},
      // Times beyond any game are refused before they reach the clock.
      {"(see_global 9223372036854775807 ((b) 0 0 0 0))", "",
       " coach:[-1, 0] ***ERROR*** time out of range msg=[(see_global 9223372036854775807 ((b) 0 "
       "0 0 0))]\n"},
      {"(hear 1000000001 referee time_over)", "",
       " ***ERROR*** time out of range msg=[(hear 1000000001 referee time_over)]\n"},
      {"(hear -1 referee play_on)", "",
       " ***ERROR*** time out of range msg=[(hear -1 referee "
       "play_on)]\n"},
      // Echoed text can neither steer the terminal nor forge a line.
      {"(error \x1b[2J\nTeamA coach: finished.)", "",
       " recv (error \\x1b[2J\\x0aTeamA coach: finished.)\n"},
  };
  Coach coach;
  startRegistered(coach);
  for (const Case &c : cases) {
    const Reported output = agentReportsOf(coach.agent(), [&] { coach.agent().dispatch(c.text); });
    // The first character is checked because an empty expectation is compared with equality, while
    // any other is matched as a substring.
    if (*c.out == '\0') {
      EXPECT_EQ("", output.out) << c.text;
    } else {
      EXPECT_THAT(output.out, HasSubstr(c.out)) << c.text;
    }
    if (*c.err == '\0') {
      EXPECT_EQ("", output.err) << c.text;
    } else {
      EXPECT_THAT(output.err, HasSubstr(c.err)) << c.text;
    }
  }
  EXPECT_TRUE(coach.client().isAlive());
  // The two team_graphic answers whose numbers were out of range or missing must not have added
  // any tile.
  EXPECT_TRUE(coach.agent().acknowledgedTiles().empty());
}

TEST(CoachAgentDispatchTest, DiagnosticsStartWithTeamNameAndWorldTime) {
  Coach coach;
  startRegistered(coach);
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.agent().dispatch("(error x)"); });
  // Reports begin with the team name, "coach:", and the world time as [cycle, stopped count],
  // which is [-1, 0] before any time has been seen.
  EXPECT_EQ("TeamA coach: [-1, 0] recv (error x)\n", output.err);
}

TEST(CoachAgentDispatchTest, TypeChangesGoToTheRightTeam) {
  Coach coach;
  startRegistered(coach);
  // Traced by the expectations: a change carrying a type sets our left player 4 to type 2, and a
  // change carrying only a number marks opponent 7 with -1. The acknowledgement of our own change
  // of player 5 leaves its type at 0, and untouched players read 0.
  coach.agent().dispatch("(change_player_type 4 2)");
  coach.agent().dispatch("(change_player_type 7)");
  coach.agent().dispatch("(ok change_player_type 5 3)");
  const zanto::CoachWorldModel &world = coach.agent().world();
  EXPECT_EQ(2, world.playerTypeOf(zanto::LEFT, 4));
  EXPECT_EQ(-1, world.playerTypeOf(zanto::RIGHT, 7));
  EXPECT_EQ(0, world.playerTypeOf(zanto::LEFT, 5));
  EXPECT_EQ(0, world.playerTypeOf(zanto::RIGHT, 4));
}

// The team coach learns from events which of its changes the server made or
// refused; a refusal of some other command is no such event.
TEST(CoachAgentDispatchTest, OwnTypeChangesAndRefusedChangesAreEvents) {
  using zanto::GameEvent;
  Coach coach;
  startRegistered(coach);
  RecordingCoach &agent = coach.agent();
  agentReportsOf(agent, [&] {
    for (const char *text :
         {"(change_player_type 4 2)", "(ok change_player_type 4 2)", "(change_player_type 7)",
          "(change_player_type 12 2)", "(change_player_type 4 9999)", "(warning no_subs_left)",
          "(warning cannot_sub_while_playon)", "(warning no_left_of_that_type)",
          "(warning max_of_that_type_on_field)", "(error cannot_say_freeform_while_playon)",
          "(warning no_subs_left_at_all)", "(error unknown_command)"}) {
      // Only the first change becomes a typeChanged event. Its acknowledgement, the opponent's
      // change, the out-of-range unit and type, no_subs_left_at_all and both errors give none. The
      // four other warnings are refusals, each naming player 0 and type -1 because no change of
      // ours was pending.
      agent.dispatch(text);
    }
  });
  const SimTime now = agent.world().time();
  EXPECT_THAT(agent.events,
              ElementsAre(GameEvent::typeChanged(now, 4, 2),
                          GameEvent::typeChangeRefused(now, 0, -1, "no_subs_left"),
                          GameEvent::typeChangeRefused(now, 0, -1, "cannot_sub_while_playon"),
                          GameEvent::typeChangeRefused(now, 0, -1, "no_left_of_that_type"),
                          GameEvent::typeChangeRefused(now, 0, -1, "max_of_that_type_on_field")));
}

// A refusal names no player: it is about the oldest change not answered yet.
TEST(CoachAgentDispatchTest, RefusedChangeNamesThePlayerAndTheTypeAsked) {
  using zanto::GameEvent;
  Coach coach;
  startRegistered(coach);
  RecordingCoach &agent = coach.agent();
  agentReportsOf(agent, [&] {
    // Two changes are pending, 4 to type 2 and then 5 to type 3. The first refusal takes the
    // oldest, 4 and 2. The acknowledgement of 5 and 3 clears the other, so the second refusal
    // finds nothing pending and names 0 and -1.
    ASSERT_TRUE(agent.doChangePlayerType(4, 2));
    ASSERT_TRUE(agent.doChangePlayerType(5, 3));
    coach.deliver({"(warning no_subs_left)", "(ok change_player_type 5 3)",
                   "(warning no_left_of_that_type)"});
  });
  std::vector<GameEvent> refusals;
  for (const GameEvent &event : agent.events) {
    if (event.kind() == GameEvent::Kind::TypeChangeRefused) {
      refusals.push_back(event);
    }
  }
  const SimTime now = agent.world().time();
  EXPECT_THAT(refusals,
              ElementsAre(GameEvent::typeChangeRefused(now, 4, 2, "no_subs_left"),
                          GameEvent::typeChangeRefused(now, 0, -1, "no_left_of_that_type")));
}

/// What a program's own analysis finds in each view: its cycle.
struct ViewCycle : zanto::Finding {
  // Keeps the cycle of the view it was found in, so the test can check it against the event's own
  // time.
  explicit ViewCycle(long cycle_) : cycle(cycle_) {}
  long cycle;
};

class ViewCycles : public zanto::ViewAnalysis {
public:
  // Each analyzed view yields exactly one finding, stamped with that view's time.
  void analyze(const zanto::AnalyzedView &view, Findings &findings) override {
    findings.push_back(
        zanto::GameEvent::found(view.time, std::make_shared<ViewCycle>(view.time.cycle)));
  }
};

TEST(CoachAgentDispatchTest, FindingsOfTheProgramsOwnAnalysisReachItsEvents) {
  Coach coach;
  startRegistered(coach);
  RecordingCoach &agent = coach.agent();
  // The analysis is added to the world after registration, and its findings reach onGameEvent like
  // any other event.
  agent.mutableWorld().addAnalysis(std::make_shared<ViewCycles>());
  agentReportsOf(agent, [&] { coach.deliver({view(1), view(2)}); });
  std::vector<long> cycles;
  for (const zanto::GameEvent &event : agent.events) {
    // finding returns null for events that carry no ViewCycle, so only this analysis's findings
    // are counted.
    if (const ViewCycle *found = event.finding<ViewCycle>()) {
      EXPECT_EQ(found->cycle, event.time.cycle);
      cycles.push_back(found->cycle);
    }
  }
  EXPECT_THAT(cycles, ElementsAre(1, 2));
}

TEST(CoachAgentDispatchTest, TileAcknowledgementsAreKeptOnce) {
  Coach coach;
  startRegistered(coach);
  // The duplicate (3, 1) is kept once, and the list reads (0, 7) before (3, 1) even though (0, 7)
  // came second.
  coach.agent().dispatch("(ok team_graphic 3 1)");
  coach.agent().dispatch("(ok team_graphic 0 7)");
  coach.agent().dispatch("(ok team_graphic 3 1)");
  EXPECT_THAT(coach.agent().acknowledgedTiles(),
              ElementsAre(zanto::CoachAgent::TileIndex(0, 7), zanto::CoachAgent::TileIndex(3, 1)));
}

TEST(CoachAgentDispatchTest, TeamNamesAnswerStoresTheNamesItCarries) {
  struct Case {
    const char *text;
    const char *left;
    const char *right;
  };
  // A side that the answer leaves out gets an empty name. Each answer is also echoed on standard
  // output.
  const Case cases[] = {
      {"(ok team_names (team l TeamA) (team r TeamB))", "TeamA", "TeamB"},
      {"(ok team_names (team l TeamA))", "TeamA", ""},
      {"(ok team_names)", "", ""},
  };
  for (const Case &c : cases) {
    Coach coach;
    startRegistered(coach);
    const Reported output = agentReportsOf(coach.agent(), [&] { coach.agent().dispatch(c.text); });
    EXPECT_EQ(std::string("TeamA coach: [-1, 0] recv ") + c.text + "\n", output.out);
    EXPECT_EQ(c.left, coach.agent().world().team(zanto::LEFT).name()) << c.text;
    EXPECT_EQ(c.right, coach.agent().world().team(zanto::RIGHT).name()) << c.text;
  }
}

/// A say-message parser that records the items it is handed.
class RecordingSayParser : public zanto::SayMessageParser {
public:
  std::vector<std::string> items;

  // The 'z' header matches the heard text "z", so the parser is handed the message along with
  // sender 7.
  char header() const override { return 'z'; }
  int parse(int sender, const double & /*dir*/, const char *msg,
            const SimTime & /*current*/) override {
    items.push_back(std::to_string(sender) + ":" + msg);
    return 1;
  }
};

TEST(CoachAgentDispatchTest, TeammateSpeechReachesTheSayParsersWhenHearingIsOn) {
  const char *const speech = "(hear 5 (p \"TeamA\" 7) \"z\")";
  struct Case {
    const char *hear_say;
    std::vector<std::string> items;
  };
  const Case cases[] = {{"on", {"7:z"}}, {"off", {}}};
  for (const Case &c : cases) {
    Coach coach;
    // With --hear_say off, teammate speech reaches no parser, so the items stay empty in both
    // deliveries.
    startRegistered(coach, {"--hear_say", c.hear_say});
    boost::shared_ptr<RecordingSayParser> parser(new RecordingSayParser());
    coach.agent().registerSayParser(parser);
    coach.deliver({speech});
    EXPECT_EQ(c.items, parser->items) << c.hear_say;
    // Once 'z' is unregistered, the second delivery adds nothing, so the items match the first
    // expectation again.
    coach.agent().unregisterSayParser('z');
    coach.deliver({speech});
    EXPECT_EQ(c.items, parser->items) << c.hear_say;
  }
}

TEST(CoachAgentDispatchTest, GameOverSaysGoodbyeAndEndsTheRun) {
  Coach coach;
  startRegistered(coach);
  // time_over makes the coach send "(bye)" and drop the client within the same delivery.
  coach.deliver({"(hear 3000 referee time_over)"});
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(bye)"));
  EXPECT_FALSE(coach.client().isAlive());
  EXPECT_TRUE(coach.agent().world().playMode().isGameOver()) << "the end is in the world model";
  // The later shutdown prints the closing line but sends nothing more, since the goodbye was
  // already sent.
  const Reported output = agentReportsOf(coach.agent(), [&] { coach.agent().handleShutdown(); });
  EXPECT_EQ("TeamA coach: finished.\n", output.out);
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

TEST(CoachAgentDispatchTest, RefereeModesReachTheWorldModel) {
  Coach coach;
  startRegistered(coach);
  // kick_off_l and then goal_l_1 leave the mode after a goal for the left side, with a left score
  // of 1 and the time at [1, 0].
  coach.deliver({"(hear 0 referee kick_off_l)", "(hear 1 referee goal_l_1)"});
  const zanto::PlayModeState &mode = coach.agent().world().playMode();
  EXPECT_EQ(zanto::AfterGoal, mode.kind());
  EXPECT_EQ(zanto::LEFT, mode.side());
  EXPECT_EQ(1, mode.scoreLeft());
  EXPECT_EQ(SimTime(1, 0), coach.agent().world().time());
  // An unknown mode name changes nothing: the mode stays the one after the goal.
  coach.deliver({"(hear 2 referee no_such_mode)"});
  EXPECT_EQ(zanto::AfterGoal, coach.agent().world().playMode().kind());
}

// The parameters come once, after registration: at kick-off the coach says
// which never came.
TEST(CoachAgentDispatchTest, ParameterMessagesAreNotedAndWhatNeverCameIsToldAtKickOff) {
  Coach coach;
  startRegistered(coach);
  const zanto::ParameterInventory &parameters = coach.agent().world().parameters();
  EXPECT_TRUE(parameters.expected());
  // The server parameters are noted on arrival; the count of player types stays unknown.
  coach.deliver({"(server_param (player_rand 0.1))"});
  EXPECT_TRUE(parameters.serverParamKnown());
  EXPECT_FALSE(parameters.typeCountKnown());
  coach.deliver({view(0), "(hear 0 referee kick_off_l)"});
  // The warning comes with the first view after kick-off, stamped [1, 0], and names the player
  // parameters that never came.
  const Reported reported = agentReportsOf(coach.agent(), [&] { coach.deliver({view(1)}); });
  EXPECT_EQ("coach: [1, 0] ***WARNING*** parameters never received: player_param; no opponent "
            "type is named\n",
            reported.err);
}

TEST(CoachAgentDispatchTest, ViewHeldBackBehindALaterOneDoesNotTurnTheClockBack) {
  Coach coach;
  startRegistered(coach);
  coach.deliver({"(hear 4 referee play_on)", view(5), view(6)});
  // The view of cycle 5 that arrives after cycle 6 leaves the clock and the see time at 6 and is
  // counted as one older view.
  coach.deliver({view(5)});
  EXPECT_EQ(SimTime(6, 0), coach.agent().world().clock().now());
  EXPECT_EQ(SimTime(6, 0), coach.agent().world().seeTime());
  EXPECT_EQ(1, coach.agent().world().viewFilter().olderViews());
}

// A referee's call held back behind a later view takes effect at its own
// cycle, and the coach neither goes back in time nor decides that time again.
TEST(CoachAgentDispatchTest, MessageHeldBackBehindALaterOneDoesNotTurnTheClockBack) {
  Coach coach;
  startRegistered(coach);
  coach.deliver({"(hear 4 referee play_on)", view(5), view(6), "(think)"});
  // The kick-in of cycle 5 still sets the mode and the world time to 5, yet the clock stays at 6,
  // and this second think decides nothing new.
  coach.deliver({"(hear 5 referee kick_in_l)", "(think)"});
  EXPECT_EQ(SimTime(6, 0), coach.agent().world().clock().now());
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(6, 0)));
  EXPECT_EQ(zanto::KickIn, coach.agent().world().playMode().kind());
  EXPECT_EQ(SimTime(5, 0), coach.agent().world().time());
}

// ---------------------------------------------------------------------------
// Decision timing

TEST(CoachAgentDecisionTest, ThinkIsAnsweredOnceWithAtMostOneDecisionPerTime) {
  Coach coach;
  startRegistered(coach);
  // One view of cycle 0 makes the time [0, 1]. The think decides it once and is answered with
  // "(done)".
  coach.deliver({view(0), "(think)"});
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(0, 1)));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(done)"));

  // A second think at the same time is still answered with "(done)" but brings no second decision.
  coach.deliver({"(think)"});
  EXPECT_EQ(1u, coach.agent().decisions.size());
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(done)"));

  coach.deliver({view(0), "(think)"});
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(0, 1), SimTime(0, 2)));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(done)"));
}

TEST(CoachAgentDecisionTest, BurstOfViewsLeadsToOneDecisionWithTheNewestTime) {
  Coach coach;
  startRegistered(coach);
  // Three views read together count the stopped time up to [0, 3], and only that newest time is
  // decided.
  coach.deliver({view(0), view(0), view(0), "(think)"});
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(0, 3)));
}

// With a server step shorter than the loop's wait no wait ends quietly: a
// time whose view came in an earlier reading is decided when a message of the
// next time comes, before it is read. Views read together still lead to one
// decision, with the newest.
TEST(CoachAgentDecisionTest, ATimeWhoseViewIsInIsDecidedWhenTheNextTimeBegins) {
  Coach coach;
  startRegistered(coach);
  // The first view decides nothing by itself. The second delivery starts by deciding the time [0,
  // 1] of the earlier view, then reads its own view, which makes [0, 2].
  coach.deliver({view(0)});
  coach.deliver({view(0)});
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(0, 1)));

  // The heard message of cycle 1 begins a new time, so [0, 2] is decided before the message is
  // read.
  coach.deliver({"(hear 1 referee play_on)"});
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(0, 1), SimTime(0, 2)));
  coach.deliver({view(2)});
  coach.deliver({"(hear 2 referee kick_in_l)"});
  EXPECT_EQ(2u, coach.agent().decisions.size()) << "a message of the same time decides nothing";
  // Views 3 and 4 arrive in one reading. Before reading them, the coach decides [2, 0]; the heard
  // message of cycle 5 then decides [4, 0]. The reports are captured because this reading spans
  // cycles.
  agentReportsOf(coach.agent(), [&] { coach.deliver({view(3), view(4)}); });
  coach.deliver({"(hear 5 (p \"TeamA\" 2) \"x\")"});
  EXPECT_THAT(coach.agent().decisions,
              ElementsAre(SimTime(0, 1), SimTime(0, 2), SimTime(2, 0), SimTime(4, 0)));
  // No think was delivered, so no "(done)" goes out for any of these decisions.
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

// A message whose cycle the server cannot have reached starts no time: the
// time whose view is in waits for the real next one.
TEST(CoachAgentDecisionTest, AMessageOfAnImplausibleCycleDecidesNothing) {
  Coach coach;
  startRegistered(coach);
  coach.deliver({"(hear 4 referee play_on)", view(5)});
  const Reported reported = agentReportsOf(coach.agent(), [&] {
    // The view of cycle 999999999 is delivered with reports captured, and it moves the clock no
    // further than cycle 5, as checked below.
    coach.deliver({view(999999999)});
    coach.deliver({"(hear 237 referee time_over)"});
  });
  // The time_over of cycle 237 is ignored: no decision, the clock stays at [5, 0], and play stays
  // on.
  EXPECT_THAT(coach.agent().decisions, IsEmpty());
  EXPECT_EQ(SimTime(5, 0), coach.agent().world().clock().now());
  EXPECT_EQ(zanto::PlayOn, coach.agent().world().playMode().kind());
  EXPECT_THAT(reported.err, HasSubstr("TeamA coach: [5, 0] ***WARNING*** the server's clock "
                                      "cannot be at cycle 237 yet; message ignored: [(hear 237 "
                                      "referee time_over)]\n"));
  // The real next view, of cycle 6, is what finally decides [5, 0].
  coach.deliver({view(6)});
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(5, 0)));
  EXPECT_EQ(SimTime(6, 0), coach.agent().world().clock().now());
}

// Different views of one cycle of play show a stop nobody called: a heard
// message of that cycle then starts no new time.
TEST(CoachAgentDecisionTest, AMessageInAStopOnlyTheViewsShowedDecidesNothing) {
  Coach coach;
  startRegistered(coach);
  coach.deliver({"(hear 4 referee play_on)", view(5)});
  GlobalView moved("TeamA", "TeamB");
  // Player 3 is moved by 0.4 in each of the two later views of cycle 5. The stopped count rises to
  // 2 although no stop was called.
  moved.player(zanto::LEFT, 3).x += 0.4;
  coach.deliver({moved.text(5)});
  moved.player(zanto::LEFT, 3).x += 0.4;
  coach.deliver({moved.text(5)});
  ASSERT_EQ(SimTime(5, 2), coach.agent().world().clock().now());
  coach.deliver({"(hear 5 (p \"TeamA\" 2) \"x\")"});
  EXPECT_THAT(coach.agent().decisions, IsEmpty());
}

TEST(CoachAgentDecisionTest, TimeOutDecidesOnceTheViewOfANewTimeIsIn) {
  Coach coach;
  startRegistered(coach);
  coach.deliver({view(0)});
  EXPECT_THAT(coach.agent().decisions, IsEmpty());
  // The view alone decided nothing; the time-outs at 50 and 100 ms bring the single decision of
  // [0, 1].
  coach.agent().handleTimeout(1, 50);
  coach.agent().handleTimeout(2, 100);
  EXPECT_THAT(coach.agent().decisions, ElementsAre(SimTime(0, 1)));
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

TEST(CoachAgentDecisionTest, TimeOutDecidesWithoutAViewAfterTwentyMilliseconds) {
  Coach coach;
  startRegistered(coach, {"--interval_msec", "10"});
  // With --interval_msec 10, the time-out at 10 ms decides nothing and the one at 20 ms decides
  // without any view.
  coach.agent().handleTimeout(1, 10);
  EXPECT_THAT(coach.agent().decisions, IsEmpty());
  coach.agent().handleTimeout(2, 20);
  EXPECT_EQ(1u, coach.agent().decisions.size());
}

TEST(CoachAgentDecisionTest, SlowDownFactorBeyondReasonIsTakenAsTen) {
  Coach coach;
  startRegistered(coach, {"--interval_msec", "10"});
  const Reported output = agentReportsOf(coach.agent(), [&] {
    // A factor of 1000000 is taken as 10, so the wait without a view becomes 200 ms: nothing at
    // 190, one decision at 200.
    coach.agent().dispatch("(server_param (synch_mode 0)(slow_down_factor 1000000))");
  });
  EXPECT_THAT(output.err, HasSubstr(" ***WARNING*** slow_down_factor 1000000 is taken as 10\n"));
  // A decision without a view waits ten times twenty milliseconds, not days.
  coach.agent().handleTimeout(19, 190);
  EXPECT_THAT(coach.agent().decisions, IsEmpty());
  coach.agent().handleTimeout(20, 200);
  EXPECT_EQ(1u, coach.agent().decisions.size());
  // The factor is set back to 1 once the checks are done.
  coach.agent().dispatch("(server_param (slow_down_factor 1))");
}

TEST(CoachAgentDecisionTest, MissedActionIsReportedWhenAReadSpansCycles) {
  Coach coach;
  startRegistered(coach);
  coach.deliver({"(hear 99 referee play_on)"});
  const Reported output = agentReportsOf(coach.agent(), [&] {
    // The heard cycle 99 and then views 100 and 102 in one reading span several steps. The report
    // gives the two messages read and the start and end times [99, 0] and [102, 0].
    coach.deliver({view(100), view(102)});
  });
  EXPECT_THAT(output.err,
              HasSubstr("TeamA coach: parser used several steps -- missed an action!  received2 "
                        "messages     start time=[99, 0] end time=[102, 0]\n"));
}

TEST(CoachAgentDecisionTest, SilentServerIsGivenUpAfterTheWaitWithTheEye) {
  Coach coach;
  startRegistered(coach, {"--server_wait_seconds", "5"});
  // With the eye on and a five-second wait, 5000 ms still keeps the run, while 5050 ms ends it
  // with the report and sends nothing.
  coach.agent().handleTimeout(100, 5000);
  EXPECT_TRUE(coach.client().isAlive());
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.agent().handleTimeout(101, 5050); });
  EXPECT_EQ("TeamA coach: waited 5 seconds. server down??\n", output.out);
  EXPECT_FALSE(coach.client().isAlive());
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

TEST(CoachAgentDecisionTest, SilentServerIsProbedBeforeItIsGivenUpWithoutTheEye) {
  Coach coach;
  startRegistered(coach, {"--server_wait_seconds", "5", "--use_eye", "off"});
  // With the eye off, no probe goes at 5000 ms. The time-outs at 5050 and 10000 ms each send one
  // "(check_ball)" and keep the run alive. The time-out at 10050 ms ends it, reporting ten
  // seconds.
  coach.agent().handleTimeout(100, 5000);
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
  coach.agent().handleTimeout(101, 5050);
  coach.agent().handleTimeout(200, 10000);
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(check_ball)", "(check_ball)"));
  EXPECT_TRUE(coach.client().isAlive());
  const Reported output =
      agentReportsOf(coach.agent(), [&] { coach.agent().handleTimeout(201, 10050); });
  EXPECT_EQ("TeamA coach: waited 10 seconds. server down??\n", output.out);
  EXPECT_FALSE(coach.client().isAlive());
}

// ---------------------------------------------------------------------------
// Sending guards

TEST(CoachAgentSendTest, PlayerTypeChangesAreCheckedBeforeSending) {
  // Seven player types make 0 to 6 the valid types, so 7 and -1 are refused below while 6 is sent.
  // Player numbers 0 and 12 fall outside the range.
  ASSERT_TRUE(
      zanto::PlayerParam::instance().readParamMessage("(player_param (player_types 7))", 9.4));
  Coach coach;
  startRegistered(coach);
  zanto::CoachAgent &agent = coach.agent();
  Reported output = agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doChangePlayerType(12, 0)); });
  EXPECT_EQ("TeamAcoach: [-1, 0] doChangePlayerType. Illegal player number = 12\n", output.err);
  output = agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doChangePlayerType(0, 1)); });
  EXPECT_THAT(output.err, HasSubstr("Illegal player number = 0\n"));
  output = agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doChangePlayerType(3, 7)); });
  EXPECT_EQ("TeamA coach: [-1, 0]doChangePlayerType. Illegal player type = 7\n", output.err);
  output = agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doChangePlayerType(3, -1)); });
  EXPECT_THAT(output.err, HasSubstr("Illegal player type = -1\n"));
  // None of the four refused changes sent anything.
  EXPECT_THAT(coach.sentTexts(), IsEmpty());

  EXPECT_TRUE(agent.doChangePlayerType(3, 6));
  // An empty list of changes is refused. A list of two sends two commands, in the order given.
  EXPECT_FALSE(agent.doChangePlayerTypes({}));
  EXPECT_TRUE(agent.doChangePlayerTypes({{2, 1}, {5, 3}}));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(change_player_type 3 6)", "(change_player_type 2 1)",
                                             "(change_player_type 5 3)"));
}

TEST(CoachAgentSendTest, FreeformLengthIsLimited) {
  Coach coach;
  startRegistered(coach);
  zanto::CoachAgent &agent = coach.agent();
  // 128 characters is the longest freeform accepted. 129 and 0 are refused with the length they
  // had.
  const std::string longest(128, 'a');
  Reported output = agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doFreeform(longest + "a")); });
  EXPECT_EQ("TeamA coach: [-1, 0] ***WARNING** invalid free form message length = 129\n",
            output.err);
  output = agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doFreeform("")); });
  EXPECT_THAT(output.err, HasSubstr("invalid free form message length = 0\n"));
  EXPECT_THAT(coach.sentTexts(), IsEmpty());

  EXPECT_TRUE(agent.doFreeform(longest));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(say (freeform \"" + longest + "\"))"));
}

TEST(CoachAgentSendTest, FreeformWaitsForItsWindowDuringPlayOn) {
  Coach coach;
  startRegistered(coach);
  // During play_on, freeform is refused. After the kick-in of cycle 11 the same text goes out.
  coach.deliver({"(hear 10 referee play_on)"});
  const Reported output =
      agentReportsOf(coach.agent(), [&] { EXPECT_FALSE(coach.agent().doFreeform("(hi)")); });
  EXPECT_EQ("TeamA coach: [10, 0] ***WARNING*** cannot send freeform now. \n", output.err);
  coach.deliver({"(hear 11 referee kick_in_l)"});
  EXPECT_TRUE(coach.agent().doFreeform("(hi)"));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(say (freeform \"(hi)\"))"));
}

TEST(CoachAgentSendTest, OldProtocolSaysOutsidePlayOnOnly) {
  Coach coach;
  // With protocol version 6, the text goes out as a bare "(say ...)" without the freeform wrapper,
  // and only while play is not on.
  startRegistered(coach, {"-v", "6"});
  EXPECT_TRUE(coach.agent().doFreeform("(hi)"));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(say (hi))"));
  coach.deliver({"(hear 10 referee play_on)"});
  const Reported output =
      agentReportsOf(coach.agent(), [&] { EXPECT_FALSE(coach.agent().doFreeform("(hi)")); });
  EXPECT_EQ("TeamA coach: [10, 0] ***WARNING*** cannot send message while playon. \n", output.err);
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

TEST(CoachAgentSendTest, TeamGraphicTilesAreLimitedPerCycle) {
  // A 16-by-8 image in two colours: its left 8-by-8 tile uses 'a' and its right one 'b'. Tile (1,
  // 0) is therefore the right half, sent with its single colour.
  const char *const xpm[] = {"16 8 2 1",         "a c #000000",      "b c #ffffff",
                             "aaaaaaaabbbbbbbb", "aaaaaaaabbbbbbbb", "aaaaaaaabbbbbbbb",
                             "aaaaaaaabbbbbbbb", "aaaaaaaabbbbbbbb", "aaaaaaaabbbbbbbb",
                             "aaaaaaaabbbbbbbb", "aaaaaaaabbbbbbbb"};
  zanto::TeamGraphic graphic;
  ASSERT_TRUE(graphic.buildFromXpm(xpm));
  Coach coach;
  startRegistered(coach);
  zanto::CoachAgent &agent = coach.agent();

  EXPECT_TRUE(agent.doTeamGraphicTile(1, 0, graphic));
  EXPECT_THAT(coach.sentTexts(),
              ElementsAre("(team_graphic (1 0 \"8 8 1 1\" \"b c #ffffff\" \"bbbbbbbb\" "
                          "\"bbbbbbbb\" \"bbbbbbbb\" \"bbbbbbbb\" \"bbbbbbbb\" \"bbbbbbbb\" "
                          "\"bbbbbbbb\" \"bbbbbbbb\"))"));
  const Reported output =
      agentReportsOf(agent, [&] { EXPECT_FALSE(agent.doTeamGraphicTile(5, 5, graphic)); });
  EXPECT_THAT(output.err,
              HasSubstr(" ***WARNING*** The xpm tile (5,5) does not found in the team graphic.\n"));
  // i numbers the attempts in this cycle from 3 because two came before. After 31 tiles sent and
  // one refused, the next attempt fails.
  for (int i = 3; i <= 32; ++i) {
    EXPECT_TRUE(agent.doTeamGraphicTile(0, 0, graphic)) << i;
  }
  EXPECT_FALSE(agent.doTeamGraphicTile(0, 0, graphic));
  // A heard message of the standing cycle is the same moment: the count goes on.
  coach.deliver({"(hear 0 referee no_such_mode)"});
  EXPECT_FALSE(agent.doTeamGraphicTile(0, 0, graphic));
  coach.deliver({view(0)});
  EXPECT_TRUE(agent.doTeamGraphicTile(0, 0, graphic));
}

/// A coach whose decision tries every sending operation and keeps what each
/// returned.
class EagerCoach : public zanto::CoachAgent {
public:
  using CoachAgent::handleConnect;
  using CoachAgent::handleMessage;
  using CoachAgent::handleTimeout;

  // The graphic is built once from XPM, a single 8-by-8 tile, so tile (0, 0) exists for decide.
  EagerCoach() { graphic_.buildFromXpm(XPM); }

  std::vector<bool> sent;
  bool freeform_allowed = true;

protected:
  void decide() override {
    // Records whether freeform was allowed at the moment of the decision, since the allowance
    // depends on the state at that time.
    freeform_allowed = world().freeformAllowedNow();
    // Calls all eight sending operations once, in a fixed order, and keeps each result in that
    // order.
    sent = {doChangePlayerType(2, 1), doChangePlayerTypes({{3, 1}, {4, 2}}),
            doFreeform("(hi)"),       doTeamGraphicTile(0, 0, graphic_),
            doEyeMode(true),          doLookRequest(),
            doTeamNamesRequest(),     doBallCheck()};
  }

private:
  static constexpr const char *XPM[] = {"8 8 1 1",  "a c #000000", "aaaaaaaa", "aaaaaaaa",
                                        "aaaaaaaa", "aaaaaaaa",    "aaaaaaaa", "aaaaaaaa",
                                        "aaaaaaaa", "aaaaaaaa"};
  zanto::TeamGraphic graphic_;
};

// Before the server answers the init, a decision that tries to send gets one
// refusal per operation and nothing but the init leaves the coach; after the
// answer the same decision sends everything.
TEST(CoachAgentSendTest, NothingButTheInitGoesBeforeTheServerTookIt) {
  ConnectedCoach<EagerCoach> coach;
  ASSERT_TRUE(coach.start({"-t", "TeamA"}));
  EXPECT_EQ("(init TeamA (version 9.4))", coach.initText());
  // Before any answer, the time-out still runs decide: all eight operations are refused, one
  // warning each, and nothing is sent.
  const Reported before =
      agentReportsOf(coach.agent(), [&] { coach.agent().handleTimeout(1, 50); });
  EXPECT_THAT(coach.agent().sent,
              ElementsAre(false, false, false, false, false, false, false, false));
  EXPECT_FALSE(coach.agent().freeform_allowed);
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
  std::string expected;
  for (const char *operation :
       {"doChangePlayerType", "doChangePlayerTypes", "doFreeform", "doTeamGraphicTile", "doEyeMode",
        "doLookRequest", "doTeamNamesRequest", "doBallCheck"}) {
    expected += std::string("TeamA coach: [-1, 0] ***WARNING*** ") + operation +
                ": the server has not taken the init yet; nothing sent\n";
  }
  EXPECT_EQ(expected, before.err);
  EXPECT_EQ("", before.out);

  // The answer brings only the eye request. Once the view of cycle 0 is in, the next time-out
  // decides with registration done.
  coach.deliver({"(init l ok)", view(0)});
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(eye on)"));
  coach.agent().handleTimeout(1, 50);
  EXPECT_THAT(coach.agent().sent, ElementsAre(true, true, true, true, true, true, true, true));
  EXPECT_TRUE(coach.agent().freeform_allowed);
  // Eight operations give nine texts because the list of two type changes sends two commands.
  EXPECT_EQ(9u, coach.sentTexts().size());
}

TEST(CoachAgentSendTest, RequestsHaveTheirCommandTexts) {
  Coach coach;
  startRegistered(coach);
  zanto::CoachAgent &agent = coach.agent();
  EXPECT_TRUE(agent.doEyeMode(false));
  EXPECT_TRUE(agent.doLookRequest());
  EXPECT_TRUE(agent.doTeamNamesRequest());
  EXPECT_TRUE(agent.doBallCheck());
  EXPECT_THAT(coach.sentTexts(),
              ElementsAre("(eye off)", "(look)", "(team_names)", "(check_ball)"));
}

// A change is told as it is asked for, refused or not; a freeform message
// once it went out or was refused.
TEST(CoachAgentSendTest, SendingOperationsTellTheirEvents) {
  using zanto::GameEvent;
  ASSERT_TRUE(
      zanto::PlayerParam::instance().readParamMessage("(player_param (player_types 7))", 9.4));
  Coach coach;
  startRegistered(coach);
  RecordingCoach &agent = coach.agent();
  // The change of 12 is told as an event although it was refused, and each change in the list is
  // told. The empty freeform is told as not sent and "(hi)" as sent. All events carry [-1, 0]
  // because no time has been seen.
  agentReportsOf(agent, [&] {
    EXPECT_FALSE(agent.doChangePlayerType(12, 0));
    EXPECT_TRUE(agent.doChangePlayerTypes({{3, 6}, {4, 2}}));
    EXPECT_FALSE(agent.doFreeform(""));
    EXPECT_TRUE(agent.doFreeform("(hi)"));
  });
  const SimTime before_kick_off(-1, 0);
  EXPECT_THAT(agent.events, ElementsAre(GameEvent::playerTypeChange(before_kick_off, 12, 0),
                                        GameEvent::playerTypeChange(before_kick_off, 3, 6),
                                        GameEvent::playerTypeChange(before_kick_off, 4, 2),
                                        GameEvent::freeform(before_kick_off, "", false),
                                        GameEvent::freeform(before_kick_off, "(hi)", true)));
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(change_player_type 3 6)", "(change_player_type 4 2)",
                                             "(say (freeform \"(hi)\"))"));
}

TEST(CoachAgentSendTest, ReportsGoToTheSinkTheProgramSets) {
  Coach coach;
  startRegistered(coach);
  zanto_test::RecordingSink sink;
  // While the sink is set, reports reach it as lines without their newline and nothing is printed
  // on either stream.
  coach.agent().setReportSink(sink);
  Output output = captureOutput([&] {
    coach.agent().dispatch("(error x)");
    coach.agent().finish();
  });
  EXPECT_EQ("", output.out);
  EXPECT_EQ("", output.err);
  EXPECT_THAT(sink.lines(),
              ElementsAre("TeamA coach: [-1, 0] recv (error x)", "TeamA coach: finished."));

  // Setting the stream sink back sends reports to the error stream again, and the recording sink
  // keeps only its two earlier reports.
  coach.agent().setReportSink(zanto::StreamReportSink::instance());
  output = captureOutput([&] { coach.agent().dispatch("(error y)"); });
  EXPECT_EQ("TeamA coach: [-1, 0] recv (error y)\n", output.err);
  EXPECT_EQ(2u, sink.reports.size());
}

TEST(CoachAgentSendTest, FinishSaysGoodbyeOnlyWhileConnected) {
  Coach coach;
  startRegistered(coach);
  // The first finish sends "(bye)" and drops the client. The second still prints the closing line
  // but sends nothing, since the client is no longer alive.
  Reported output = agentReportsOf(coach.agent(), [&] { coach.agent().finish(); });
  EXPECT_EQ("TeamA coach: finished.\n", output.out);
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(bye)"));
  EXPECT_FALSE(coach.client().isAlive());
  output = agentReportsOf(coach.agent(), [&] { coach.agent().finish(); });
  EXPECT_EQ("TeamA coach: finished.\n", output.out);
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

TEST(CoachAgentSendTest, EmptyHostIsRefusedWithoutASocket) {
  zanto::BasicClient client;
  RecordingCoach coach;
  const char *argv[] = {"tarvo_coach", "--host", "", "-t", "TeamA"};
  // An empty host passes init; the refusal comes only at connect.
  ASSERT_TRUE(coach.init(&client, 5, argv));
  bool connected = true;
  const Reported output = agentReportsOf(coach, [&] { connected = coach.handleConnect(); });
  EXPECT_FALSE(connected);
  EXPECT_EQ("TeamA coach: ***ERROR*** coach: server host name is empty\n", output.err);
  EXPECT_FALSE(client.isAlive());
  // With no socket, sendText returns 0.
  EXPECT_EQ(0, client.sendText("(bye)"));
}

} // namespace
