/*
 * Drives the team coach inside the test process through ConnectedCoach, which feeds it server
 * texts with deliver and returns the commands it sent with sentTexts. Each sentTexts call drains
 * the list, so tests call it once to discard what came before. The suites cover the player type
 * assignment before kick-off, the team logo sent in tiles, the freeform announcement of opponent
 * types, the lines printed for game events, and command line and configuration handling. Player
 * parameters and types live in process-wide singletons, so the fixture resets the parameters
 * before and after each test and installs the six extra types once.
 */
#include "team/tarvo_coach.h"

#include "coach/connected_coach.h"
#include "support/global_view.h"
#include "zanto/agent/basic_client.h"
#include "zanto/param/coach_config.h"
#include "zanto/param/param_map.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include "support/captured_output.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using zanto::PlayerParam;
using zanto::PlayerType;
using zanto::PlayerTypeSet;
using zanto::ServerParam;

namespace {

// Widens protected members of the coach and its base to public, so tests can call decide and
// onGameEvent or edit the world directly; it adds no state or behaviour.
class TestableTarvoCoach : public TarvoCoach {
public:
  using CoachAgent::dispatch;
  using CoachAgent::handleConnect;
  using CoachAgent::handleMessage;
  using CoachAgent::mutableWorld;
  using TarvoCoach::decide;
  using TarvoCoach::onGameEvent;
};

typedef ConnectedCoach<TestableTarvoCoach> Coach;

using Output = zanto::support::CapturedOutput;
using zanto::support::captureOutput;

// Feeds a player_param message to the PlayerParam singleton, so the limits hold for every coach in
// the process until the next call. Because the helper returns void, its ASSERT ends only the
// helper and not the calling test.
void readPlayerParams(int player_types, int pt_max, bool allow_mult_default_type) {
  std::ostringstream os;
  os << "(player_param (player_types " << player_types << ")(pt_max " << pt_max
     << ")(allow_mult_default_type " << (allow_mult_default_type ? 1 : 0) << "))";
  ASSERT_TRUE(PlayerParam::instance().readParamMessage(os.str().c_str(), 9.4));
}

/// Types 1 to 6 with top speeds 1.15 down to 0.85; the default type 0 reaches 1.0.
void installTypes() {
  // Each speed becomes a dash_power_rate of speed times 0.006. Type 1 gets 0.0069 against the
  // default type's 0.006, so the types rank from 1, the fastest, to 6, the slowest.
  const double speeds[] = {1.15, 1.10, 1.05, 0.95, 0.90, 0.85};
  for (int id = 1; id <= 6; ++id) {
    // The type set outlives a single test, so an id that an earlier test added is left as it is.
    if (PlayerTypeSet::instance().types().count(id) != 0) {
      continue;
    }
    std::ostringstream os;
    os << "(player_type (id " << id << ")(player_speed_max 1.2)(stamina_inc_max 45)"
       << "(player_decay 0.4)(inertia_moment 5)(dash_power_rate " << speeds[id - 1] * 0.006
       << ")(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)(extra_stamina 50)"
       << "(effort_max 1)(effort_min 0.6))";
    PlayerTypeSet::instance().addType(PlayerType(ServerParam::instance(), os.str().c_str(), 9.4));
  }
}

class TarvoCoachTest : public testing::Test {
protected:
  void SetUp() override {
    // Seven types with ids 0 to 6, at most three players per type, and the default type free to be
    // shared.
    readPlayerParams(7, 3, true);
    installTypes();
  }
  // Undoes tests that change the limits, such as the one with 300 types or the ones with a pt_max
  // of 0.
  void TearDown() override { readPlayerParams(7, 3, true); }

  /// Registers on the left and lets `views` global views of cycle 0 arrive,
  /// answering one think at the end.
  std::vector<std::string> playBeforeKickOff(Coach &coach, int views,
                                             const std::vector<std::string> &options = {}) {
    // The team name comes first so that options appended by a test follow it.
    std::vector<std::string> all = {"-t", "TeamA"};
    all.insert(all.end(), options.begin(), options.end());
    EXPECT_TRUE(coach.start(all));
    coach.deliver({"(init l ok)"});
    // Discards whatever the coach sent on registering, so the result holds only what the views and
    // the think produced.
    coach.sentTexts();
    // All views are the same cycle-0 view of a stopped game; the think at the end makes the coach
    // decide and answer with (done).
    std::vector<std::string> texts(views, zanto::support::GlobalView("TeamA", "B").text(0));
    texts.push_back("(think)");
    coach.deliver(texts);
    return coach.sentTexts();
  }
};

// Turns (uniform number, type) pairs into commands in the given order; {9, 1} becomes
// (change_player_type 9 1).
std::vector<std::string> changeCommands(const std::vector<std::pair<int, int>> &changes) {
  std::vector<std::string> texts;
  for (const std::pair<int, int> &change : changes) {
    texts.push_back("(change_player_type " + std::to_string(change.first) + " " +
                    std::to_string(change.second) + ")");
  }
  return texts;
}

// ---------------------------------------------------------------------------
// Player type assignment

TEST_F(TarvoCoachTest, AssignmentWaitsForElevenStoppedViewsAtCycleZero) {
  Coach coach;
  // Ten stopped views are one short, so the think is answered with (done) alone.
  EXPECT_THAT(playBeforeKickOff(coach, 10), ElementsAre("(done)"));
}

TEST_F(TarvoCoachTest, AssignmentHandsOutTheFastestTypesInUniformNumberOrder) {
  struct Case {
    int pt_max;
    bool allow_mult_default_type;
    std::vector<std::pair<int, int>> changes;
  };
  // Uniform number 1 never appears. With pt_max 3, types 1 to 3 fill nine places in the order 9,
  // 10, 11, 2, 3, 6, 4, 5, 7, and player 8 gets type 0 whether or not the default type may be
  // shared. With pt_max 1 and no sharing, types 1 to 6 cover six players, and the other four get
  // no command.
  const Case cases[] = {
      {3, true, {{9, 1}, {10, 1}, {11, 1}, {2, 2}, {3, 2}, {6, 2}, {4, 3}, {5, 3}, {7, 3}, {8, 0}}},
      {3,
       false,
       {{9, 1}, {10, 1}, {11, 1}, {2, 2}, {3, 2}, {6, 2}, {4, 3}, {5, 3}, {7, 3}, {8, 0}}},
      // One of each type; the default type only where many may share it.
      {1, true, {{9, 1}, {10, 2}, {11, 3}, {2, 0}, {3, 0}, {6, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}}},
      {1, false, {{9, 1}, {10, 2}, {11, 3}, {2, 4}, {3, 5}, {6, 6}}},
      // A limit beyond the team offers each type to every player, and no more.
      {100,
       false,
       {{9, 1}, {10, 1}, {11, 1}, {2, 1}, {3, 1}, {6, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}}},
  };
  for (const Case &c : cases) {
    // Changes the shared limits for each case; TearDown restores them after the loop.
    readPlayerParams(7, c.pt_max, c.allow_mult_default_type);
    Coach coach;
    std::vector<std::string> sent;
    // Captures standard output and error so the printed change lines and the type table can be
    // checked.
    const Output output = captureOutput([&] { sent = playBeforeKickOff(coach, 11); });
    std::vector<std::string> expected = changeCommands(c.changes);
    expected.push_back("(done)");
    EXPECT_EQ(expected, sent) << "pt_max " << c.pt_max << " mult " << c.allow_mult_default_type;
    EXPECT_THAT(output.out, HasSubstr("TeamA coach: change player 9 to type 1\n"));
    // Standard error carries a table of the types, opening with a row for the default type.
    EXPECT_THAT(output.err, HasSubstr("id speed step inc  power  stam decay moment dprate   karea "
                                      " krand effmax effmin\n"
                                      "0  1.000   6  45.0 100.0  55.0 0.400   5.0  0.00600  1.085  "
                                      "0.00  1.000  0.600\n"));
  }
}

// The views show six players of ours: the best types go to them, in the
// order of numbers, and none to a number nobody plays under.
TEST_F(TarvoCoachTest, TeamOfSixGetsTheBestTypesOnThePlayersItHas) {
  // Runs from both sides, with our team named in the view on the side we registered for.
  for (const zanto::Side ours : {zanto::LEFT, zanto::RIGHT}) {
    Coach coach;
    ASSERT_TRUE(coach.start({"-t", "TeamA"}));
    coach.deliver({ours == zanto::LEFT ? "(init l ok)" : "(init r ok)"});
    zanto::support::GlobalView view(ours == zanto::LEFT ? "TeamA" : "B",
                                    ours == zanto::LEFT ? "B" : "TeamA");
    // Only six of our players appear in the view, and changes go to numbers 2 to 6: type 1 to 2, 3
    // and 6, type 2 to 4 and 5, in the same number order as for the full team.
    view.fieldPlayers(ours, 6);
    std::vector<std::string> texts(11, view.text(0));
    texts.push_back("(think)");
    std::vector<std::string> sent;
    captureOutput([&] {
      coach.sentTexts();
      coach.deliver(texts);
      sent = coach.sentTexts();
    });
    std::vector<std::string> expected = changeCommands({{2, 1}, {3, 1}, {6, 1}, {4, 2}, {5, 2}});
    expected.push_back("(done)");
    EXPECT_EQ(expected, sent) << (ours == zanto::LEFT ? "left" : "right");
  }
}

TEST_F(TarvoCoachTest, AssignmentRunsOnce) {
  Coach coach;
  // Ten change commands and (done).
  ASSERT_EQ(11u, playBeforeKickOff(coach, 11).size());
  // A further cycle-0 view and think after the assignment bring only (done), so the changes go out
  // once.
  coach.deliver({zanto::support::GlobalView("TeamA", "B").text(0), "(think)"});
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(done)"));
}

TEST_F(TarvoCoachTest, NothingToOfferIsAnEmptyAssignment) {
  // -2147483647 - 1 is the lowest int. The literal 2147483648 does not fit in an int, so the value
  // is not written as its negation. Neither pt_max leaves a type to offer.
  for (const int pt_max : {0, -2147483647 - 1}) {
    readPlayerParams(7, pt_max, false);
    Coach coach;
    std::vector<std::string> sent;
    const Output output = captureOutput([&] { sent = playBeforeKickOff(coach, 11); });
    EXPECT_THAT(sent, ElementsAre("(done)")) << pt_max;
    EXPECT_THAT(output.err,
                HasSubstr("***WARNING*** TeamA coach:  empty player type assignment.\n"));
  }
}

TEST_F(TarvoCoachTest, NoAssignmentWithoutHeterogeneousTypes) {
  Coach coach;
  // With heterogeneous types off, eleven stopped views still bring no change commands.
  EXPECT_THAT(playBeforeKickOff(coach, 11, {"--use_hetero", "off"}), ElementsAre("(done)"));
}

TEST_F(TarvoCoachTest, NoAssignmentOnceTheClockHasLeftCycleZero) {
  Coach coach;
  playBeforeKickOff(coach, 3);
  // A stoppage later on counts up stopped time just as well.
  std::vector<std::string> texts = {"(hear 0 referee kick_off_l)", "(hear 1 referee offside_l)"};
  texts.insert(texts.end(), 12, zanto::support::GlobalView("TeamA", "B").text(1));
  texts.push_back("(think)");
  coach.deliver(texts);
  EXPECT_THAT(coach.sentTexts(), ElementsAre("(done)"));
}

// ---------------------------------------------------------------------------
// Team logo

const std::string TEAM_LOGO = ZANTO_FIXTURES_DIR "/../../team/logo.xpm";

// Switches the logo on with the given file and a per-cycle tile limit, which is 32 unless a test
// passes another.
std::vector<std::string> logoOptions(const std::string &path, int per_cycle = 32) {
  return {"--use_team_graphic",           "on",
          "--team_graphic_file",          path,
          "--max_team_graphic_per_cycle", std::to_string(per_cycle)};
}

std::vector<std::string> tileCommands(const std::vector<std::string> &texts) {
  std::vector<std::string> tiles;
  for (const std::string &text : texts) {
    if (text.compare(0, 15, "(team_graphic (") == 0) {
      // 15 is the length of "(team_graphic ("; the substring runs to the second space after it, so
      // "(team_graphic (7 3 ..." yields "7 3".
      tiles.push_back(text.substr(15, text.find(' ', text.find(' ', 15) + 1) - 15));
    }
  }
  return tiles;
}

TEST_F(TarvoCoachTest, LogoGoesOutFromTheLastTileWithinThePerCycleLimitSkippingAcknowledged) {
  Coach coach;
  std::vector<std::string> sent;
  const Output loading =
      captureOutput([&] { sent = playBeforeKickOff(coach, 1, logoOptions(TEAM_LOGO, 5)); });
  // A 64 by 32 image in 8 by 8 tiles gives 8 columns and 4 rows, 32 tiles. With a limit of 5, the
  // first cycle sends column 7 from row 3 down to row 0, then tile 6 3.
  EXPECT_THAT(loading.out,
              HasSubstr("TeamA coach: team graphic " + TEAM_LOGO + ": 64 x 32 pixels, 32 tiles\n"));
  EXPECT_THAT(tileCommands(sent), ElementsAre("7 3", "7 2", "7 1", "7 0", "6 3"));

  // Two of them acknowledged: the next cycle's tiles repeat the other three first.
  coach.deliver({"(ok team_graphic 7 3)", "(ok team_graphic 7 1)",
                 zanto::support::GlobalView("TeamA", "B").text(0), "(think)"});
  // The acknowledged tiles are skipped. The unacknowledged 7 2, 7 0 and 6 3 are sent again ahead
  // of the next new tiles, still five in all.
  EXPECT_THAT(tileCommands(coach.sentTexts()), ElementsAre("7 2", "7 0", "6 3", "6 2", "6 1"));
}

struct BadLogo {
  const char *name;
  std::string content; // written to the logo file; none when empty
  // The text expected between the path and "; no logo is sent." in the warning.
  std::string problem;
};

class TarvoCoachBadLogoTest : public TarvoCoachTest, public testing::WithParamInterface<BadLogo> {};

TEST_P(TarvoCoachBadLogoTest, OneLineNamesTheFileAndTheProblemAndTheCoachPlaysOn) {
  // Its own file: test cases may run in parallel processes.
  const std::string path = testing::TempDir() + "tarvo_coach_logo_" + GetParam().name + "_" +
                           std::to_string(::getpid()) + ".xpm";
  // Removes a file left by an earlier run, so the Missing case finds none.
  std::remove(path.c_str());
  if (!GetParam().content.empty()) {
    // The temporary stream is flushed and closed at the end of this statement, before the coach
    // reads the file.
    std::ofstream(path) << GetParam().content;
  }
  Coach coach;
  std::vector<std::string> sent;
  const Output output =
      captureOutput([&] { sent = playBeforeKickOff(coach, 1, logoOptions(path)); });
  // Standard error holds exactly this one line, and the (done) below shows that the coach kept
  // playing without sending tiles.
  EXPECT_EQ("TeamA coach: ***WARNING*** team graphic file " + path + ": " + GetParam().problem +
                "; no logo is sent.\n",
            output.err);
  EXPECT_THAT(sent, ElementsAre("(done)"));
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TarvoCoachBadLogoTest,
    testing::Values(BadLogo{"Missing", "", "cannot be opened: No such file or directory"},
                    BadLogo{"NotAMultipleOfEight",
                            "\"12 8 1 1\" \". c #000\"" + std::string(8, ' ') + "\"............\"",
                            "the width 12 is not a multiple of 8 up to 256"},
                    BadLogo{"NotAnImage", "PNG\n", "holds no XPM image: no quoted lines"}),
    [](const testing::TestParamInfo<BadLogo> &param_info) {
      return std::string(param_info.param.name);
    });

TEST_F(TarvoCoachTest, LogoSwitchedOnWithoutAFileIsReported) {
  Coach coach;
  std::vector<std::string> sent;
  const Output output = captureOutput([&] {
    sent = playBeforeKickOff(coach, 1, {"--use_team_graphic", "on"});
  });
  EXPECT_EQ("TeamA coach: ***WARNING*** use_team_graphic is on, but no team_graphic_file names "
            "the logo; no logo is sent.\n",
            output.err);
  EXPECT_THAT(sent, ElementsAre("(done)"));
}

TEST_F(TarvoCoachTest, LogoFileIsNotReadWhileTheLogoIsSwitchedOff) {
  Coach coach;
  std::vector<std::string> sent;
  const Output output = captureOutput([&] {
    sent = playBeforeKickOff(coach, 1, {"--team_graphic_file", "/no/such/logo.xpm"});
  });
  // With the logo off, a path that does not exist produces no warning, because the file is not
  // opened.
  EXPECT_THAT(output.err, IsEmpty());
  EXPECT_THAT(sent, ElementsAre("(done)"));
}

// ---------------------------------------------------------------------------
// Opponent types

class TarvoCoachAnnounceTest : public TarvoCoachTest {
protected:
  void SetUp() override {
    TarvoCoachTest::SetUp();
    // The base SetUp runs first so the parameters and types exist before the coach starts;
    // registering on the left makes the opponents the right side.
    ASSERT_TRUE(coach_.start({"-t", "TeamA"}));
    coach_.deliver({"(init l ok)"});
    coach_.sentTexts();
  }

  void recordOpponent(int unum, int type) {
    // Writes a type straight into the coach's world, without any analysis of play.
    coach_.agent().mutableWorld().recordPlayerType(zanto::RIGHT, unum, type);
  }

  std::vector<std::string> decide() {
    // Calling decide directly sends no (done), so an empty result means nothing was announced.
    coach_.agent().decide();
    return coach_.sentTexts();
  }

  static std::string freeform(const std::string &message) {
    return "(say (freeform \"" + message + "\"))";
  }

  Coach coach_;
};

TEST_F(TarvoCoachAnnounceTest, NothingIsAnnouncedWhileEveryOpponentHasTheDefaultType) {
  EXPECT_THAT(decide(), IsEmpty());
}

TEST_F(TarvoCoachAnnounceTest, UnknownTypeIsStoredSilentlyAndCarriedByTheNextAnnouncement) {
  // A type of -1 is recorded but not announced on its own; the next announcement carries it as (5
  // -1).
  recordOpponent(5, -1);
  EXPECT_THAT(decide(), IsEmpty());
  recordOpponent(3, 2);
  const Output output = captureOutput([&] {
    EXPECT_THAT(decide(), ElementsAre(freeform(
                              "(player_types (1 0)(2 0)(3 2)(4 0)(5 -1)(6 0)(7 0)(8 0)(9 0)(10 0)"
                              "(11 0))")));
  });
  EXPECT_EQ("TeamA coach: [-1, 0] send freeform (player_types (1 0)(2 0)(3 2)(4 0)(5 -1)(6 0)"
            "(7 0)(8 0)(9 0)(10 0)(11 0))\n",
            output.out);
  // Nothing has changed since the last announcement, so nothing is sent again.
  EXPECT_THAT(decide(), IsEmpty());
}

TEST_F(TarvoCoachAnnounceTest, ChangeWaitsUntilAFreeformMayBeSent) {
  // During play_on the change is held back; the kick_in at cycle 11 lets the freeform go out.
  coach_.deliver({"(hear 10 referee play_on)"});
  recordOpponent(4, 6);
  EXPECT_THAT(decide(), IsEmpty());
  coach_.deliver({"(hear 11 referee kick_in_l)"});
  EXPECT_THAT(decide(), ElementsAre(freeform("(player_types (1 0)(2 0)(3 0)(4 6)(5 0)(6 0)(7 0)"
                                             "(8 0)(9 0)(10 0)(11 0))")));
}

TEST_F(TarvoCoachAnnounceTest, LargeTypeIdsAreNeverCut) {
  // Three hundred types make ids 105 and 299 valid, and both are printed in full.
  readPlayerParams(300, 3, true);
  recordOpponent(11, 299);
  recordOpponent(10, 105);
  EXPECT_THAT(decide(), ElementsAre(freeform("(player_types (1 0)(2 0)(3 0)(4 0)(5 0)(6 0)(7 0)"
                                             "(8 0)(9 0)(10 105)(11 299))")));
}

// What the library finds out and does, the team's program prints in its own words.
TEST_F(TarvoCoachAnnounceTest, GameEventsArePrintedOnStandardOutput) {
  using zanto::GameEvent;
  // The team_names reply supplies the TeamA that the printed lines start with.
  coach_.deliver({"(ok team_names (team l TeamA) (team r TeamB))"});
  TestableTarvoCoach &agent = coach_.agent();
  const Output output = captureOutput([&] {
    agent.onGameEvent(GameEvent::opponentTypeDetermined({41, 0}, 4, 3));
    agent.onGameEvent(GameEvent::opponentTypeRestarted({42, 0}, 7));
    agent.onGameEvent(GameEvent::playerTypeChange({0, 11}, 9, 1));
    agent.onGameEvent(GameEvent::freeform({43, 0}, "(player_types (1 0))", false));
    // What the server made of changes concerns substitutions only.
    agent.onGameEvent(GameEvent::typeChanged({44, 0}, 9, 1));
    agent.onGameEvent(GameEvent::typeChangeRefused({45, 0}, 9, 2, "no_subs_left"));
    agent.onGameEvent(GameEvent::opponentTypeReopened({46, 0}, 5, 3));
  });
  // Seven events print five lines: the type change and its refusal add nothing, and standard error
  // stays empty.
  EXPECT_EQ("[41, 0] TeamA Coach: determined opponent 4 type = 3\n"
            "[42, 0] TeamA Coach: no player type for opponent 7. restart analysis.\n"
            "TeamA coach: change player 9 to type 1\n"
            "TeamA coach: [43, 0] send freeform (player_types (1 0))\n"
            "[46, 0] TeamA Coach: opponent 5 moves unlike type 3. restart analysis.\n",
            output.out);
  EXPECT_EQ("", output.err);
}

TEST_F(TarvoCoachAnnounceTest, FreeformCanBeSwitchedOff) {
  Coach coach;
  // Uses a coach of its own, because the fixture's coach was started with freeform on.
  ASSERT_TRUE(coach.start({"-t", "TeamA", "--use_freeform", "off"}));
  coach.deliver({"(init l ok)"});
  coach.sentTexts();
  coach.agent().mutableWorld().recordPlayerType(zanto::RIGHT, 3, 2);
  coach.agent().decide();
  EXPECT_THAT(coach.sentTexts(), IsEmpty());
}

// ---------------------------------------------------------------------------
// Options

TEST(TarvoCoachConfigureTest, UnrecognisedOptionsStopTheProgram) {
  zanto::BasicClient client;
  TestableTarvoCoach coach;
  // argc is 5 and covers all of argv; --foo is not an option of the coach.
  const char *argv[] = {"tarvo_coach", "--team_name", "A", "--foo", "1"};
  bool result = true;
  const Output output = captureOutput([&] { result = coach.init(&client, 5, argv); });
  EXPECT_FALSE(result);
  EXPECT_EQ("coach: ***WARNING*** detected invalid options: --foo 1 \n"
            "coach: ***ERROR*** command line: unknown option [--foo]; expected one of the options "
            "that --help lists\n",
            output.err);
}

TEST(TarvoCoachConfigureTest, HelpStopsTheProgram) {
  zanto::BasicClient client;
  // Marked alive first so the test can see --help switch the client off.
  client.setAlive(true);
  TestableTarvoCoach coach;
  const char *argv[] = {"tarvo_coach", "--help"};
  bool result = true;
  const Output output = captureOutput([&] { result = coach.init(&client, 2, argv); });
  EXPECT_FALSE(result);
  EXPECT_FALSE(client.isAlive());
  EXPECT_THAT(output.out, HasSubstr("Coach options:\n"));
}

// The sample configuration shipped with the team: every name in it is an option, and it
// reads without a complaint.
TEST(TarvoCoachConfigureTest, SampleConfigurationReadsCleanly) {
  const std::string path = ZANTO_FIXTURES_DIR "/../../team/coach.conf";
  zanto::CoachConfig config;
  TeamOptions team_options;
  zanto::ParamMap coach_options;
  config.registerOptions(coach_options);
  team_options.registerOptions(coach_options, zanto::OptionHelp::Bare);
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::string line;
  int names = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    // Blank lines and lines starting with # are skipped.
    if (!(words >> name) || name[0] == '#') {
      continue;
    }
    // A line such as "team_name: MyTeam" yields the name team_name.
    name = name.substr(0, name.find(':'));
    EXPECT_TRUE(coach_options.findByLongName(name)) << name << " is not an option";
    ++names;
  }
  // More than five names guards against a file that opens but holds almost nothing.
  EXPECT_GT(names, 5);

  zanto::BasicClient client;
  TestableTarvoCoach coach;
  // The logo path is relative to the folder the coach starts in, which a test does not know.
  const char *argv[] = {"tarvo_coach", "--coach-config", path.c_str(), "--use_team_graphic", "off"};
  bool result = false;
  const Output output = captureOutput([&] { result = coach.init(&client, 5, argv); });
  EXPECT_TRUE(result);
  EXPECT_THAT(output.err, IsEmpty());
  EXPECT_EQ("MyTeam", coach.config().team_name());
  EXPECT_EQ("team/logo.xpm", coach.config().team_graphic_file());
  // substitute_tired defaults to false, so true shows that the file's team options were read as
  // well.
  EXPECT_TRUE(coach.teamOptions().substitute_tired());
}

// The program's help, unlike the library's, starts with a usage line and describes every
// option on the line after it.
TEST(TarvoCoachConfigureTest, HelpStartsWithUsageAndDescribesEveryOption) {
  zanto::BasicClient client;
  TestableTarvoCoach coach;
  const char *argv[] = {"tarvo_coach", "--help"};
  const Output output = captureOutput([&] { coach.init(&client, 2, argv); });
  std::istringstream lines(output.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ("Usage: tarvo_coach [--coach-config FILE] [options]", line);
  // Counts lines that start with four spaces and two dashes; each one must be followed by an
  // indented description longer than ten characters.
  std::size_t options = 0;
  std::string option;
  while (std::getline(lines, line)) {
    if (!option.empty()) {
      EXPECT_EQ(0u, line.find("        ")) << option << " has no description";
      EXPECT_GT(line.size(), 10u) << option;
    }
    // A line that is not an option clears the name, so that line needs no description after it.
    option = line.compare(0, 6, "    --") == 0 ? line : std::string();
    options += !option.empty();
  }
  // The output must not end on an option line.
  EXPECT_TRUE(option.empty()) << option << " has no description";
  zanto::CoachConfig config;
  TeamOptions team_options;
  zanto::ParamMap coach_options;
  config.registerOptions(coach_options);
  team_options.registerOptions(coach_options, zanto::OptionHelp::Bare);
  // The help lists two option lines more than the coach and team options register.
  EXPECT_EQ(2 + coach_options.parameters().size(), options);
  // The team's own options follow the library's.
  EXPECT_THAT(output.out, HasSubstr("formation analysis; none when empty.\n"
                                    "    --substitute_tired <Value> : (DefaultValue=\"false\")\n"
                                    "        substitute exhausted field players at stops of play, "
                                    "within subs_max.\n"));
  EXPECT_THAT(output.out, HasSubstr("--version [ -v ] <Value> : (DefaultValue=\"9.4\")\n"
                                    "        coach protocol version"));
  EXPECT_THAT(output.out, HasSubstr("--host [ -h ] <Value> : (DefaultValue=\"localhost\")\n"
                                    "        host name or address of the server; -h is the host, "
                                    "not help.\n"));
}

} // namespace
