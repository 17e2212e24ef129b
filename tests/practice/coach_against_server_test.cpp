// tarvo_coach played against practice_server: whole games end to end.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using practice_test::Program;
using practice_test::ServerProcess;

// One transcript record, split as step, cycle, direction, side and text.
struct Line {
  long step = 0;
  long cycle = 0;
  bool sent = false;
  std::string text;
};

// Reads only the records of side 'l'. A line whose fields do not parse keeps side '-' and is
// dropped, and an unreadable file gives an empty list. Here sent means the server sent the text to
// the coach.
std::vector<Line> coachLines(const std::string &path) {
  std::vector<Line> lines;
  std::ifstream in(path);
  std::string raw;
  while (std::getline(in, raw)) {
    std::istringstream fields(raw);
    Line line;
    std::string direction;
    char side = '-';
    fields >> line.step >> line.cycle >> direction >> side;
    // Drops the single blank after the side, so the text keeps any further blanks.
    fields.get();
    std::getline(fields, line.text);
    line.sent = direction == "send";
    if (side == 'l') {
      lines.push_back(line);
    }
  }
  return lines;
}

bool startsWith(const std::string &text, const std::string &prefix) {
  // compare yields 0 only when the text begins with the whole prefix; a shorter text compares
  // unequal.
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The coach program is built from the agent library; until that is complete
// the binary is a stand-in without the team coach's options.
bool coachIsReady() {
  Program help;
  // The help output listing --use_hetero is taken as the sign that the coach program has its
  // options. If starting fails or it is missing, every test in this fixture is skipped.
  if (!help.start(TARVO_COACH_PATH, {"--help"})) {
    return false;
  }
  help.wait(10000);
  return help.output().find("--use_hetero") != std::string::npos;
}

class CoachAgainstServer : public ::testing::Test {
protected:
  void SetUp() override {
    if (!coachIsReady()) {
      GTEST_SKIP() << "tarvo_coach is not the coach program yet";
    }
    // The process id keeps transcripts of test processes running at the same time apart.
    transcript_ = "/tmp/coach_against_server_" + std::to_string(::getpid()) + ".txt";
  }
  void TearDown() override { std::remove(transcript_.c_str()); }

  bool startCoach(Program &coach, std::vector<std::string> extra = {}) {
    // The coach connects to the port the harness server is listening on, and each test's extra
    // options follow.
    std::vector<std::string> args{"--port", std::to_string(server_.port())};
    args.insert(args.end(), extra.begin(), extra.end());
    return coach.start(TARVO_COACH_PATH, args);
  }

  ServerProcess server_;
  std::string transcript_;
};

// Every (think) answered, ten changes accepted before kick-off, each
// scheduled substitution found out and told in an accepted freeform, and the
// coach leaves with (bye) at time_over. The substitutions come at the first
// stop from their cycles on, half time at the latest, which leaves the second
// half to find the new types out.
TEST_F(CoachAgainstServer, SynchronousGameWithSubstitutions) {
  // Maps each substituted opponent number to its new type, matching the two --sub options given to
  // the server below.
  const std::map<int, int> subs{{4, 13}, {9, 16}};
  ASSERT_TRUE(server_.start({"--synch", "--param", "half_time=30", "--param", "kick_off_wait=30",
                             "--param", "freeform_wait_period=100", "--sub", "250,4,13", "--sub",
                             "280,9,16", "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach));
  EXPECT_EQ(coach.wait(100000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0) << server_.process().output();

  const std::vector<Line> lines = coachLines(transcript_);
  int thinks = 0, dones = 0, changes_before_kick_off = 0, accepted_before_kick_off = 0;
  bool kicked_off = false;
  std::map<int, long> sub_told; // unum -> cycle of "(change_player_type U)"
  std::map<int, bool> sub_announced;
  std::string pending_freeform;
  for (const Line &line : lines) {
    thinks += line.sent && line.text == "(think)";
    dones += !line.sent && line.text == "(done)";
    // Latches once the server passes on the referee's kick-off, which splits changes before the
    // game from changes during it.
    kicked_off = kicked_off || (line.sent && line.text == "(hear 0 referee kick_off_l)");
    if (!kicked_off && !line.sent && startsWith(line.text, "(change_player_type ")) {
      ++changes_before_kick_off;
    }
    if (!kicked_off && line.sent && startsWith(line.text, "(ok change_player_type ")) {
      ++accepted_before_kick_off;
    }
    for (const auto &[unum, type] : subs) {
      if (line.sent && line.text == "(change_player_type " + std::to_string(unum) + ")" &&
          line.cycle > 0) {
        sub_told[unum] = line.cycle;
      }
    }
    if (!line.sent && startsWith(line.text, "(say (freeform ")) {
      // The coach's latest freeform is held until the server answers "(ok say)"; only an accepted
      // freeform counts as an announcement.
      pending_freeform = line.text;
    } else if (line.sent && line.text == "(ok say)") {
      for (const auto &[unum, type] : subs) {
        const std::string item = "(" + std::to_string(unum) + " " + std::to_string(type) + ")";
        // The substitution must have been told first, so a freeform naming the pair before it
        // happened does not count.
        if (sub_told.count(unum) && pending_freeform.find(item) != std::string::npos) {
          sub_announced[unum] = true;
        }
      }
    }
  }
  // Two halves of 300 cycles each give more than 600 thinks, and every one must be answered by a
  // done.
  EXPECT_GT(thinks, 600);
  EXPECT_EQ(dones, thinks);
  EXPECT_EQ(changes_before_kick_off, 10);
  EXPECT_EQ(accepted_before_kick_off, 10);
  for (const auto &[unum, type] : subs) {
    EXPECT_TRUE(sub_told.count(unum)) << "substitution of " << unum << " never happened";
    EXPECT_TRUE(sub_announced[unum]) << "opponent " << unum << " never announced as type " << type;
  }
  // ASSERT before back(), which would be undefined on an empty list.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "(bye)");
  EXPECT_NE(coach.output().find("finished."), std::string::npos);
}

// The shipped logo, 8 x 4 tiles, at most 10 a cycle: every tile goes out once, before
// kick-off, spread over four cycles, and the server acknowledges each.
TEST_F(CoachAgainstServer, TeamLogoIsAcknowledgedTileByTileBeforeKickOff) {
  const int per_cycle = 10;
  ASSERT_TRUE(server_.start({"--synch", "--param", "half_time=2", "--param", "kick_off_wait=10",
                             "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--use_team_graphic", "on", "--team_graphic_file",
                                 ZANTO_FIXTURES_DIR "/../../team/logo.xpm",
                                 "--max_team_graphic_per_cycle", std::to_string(per_cycle)}));
  EXPECT_EQ(coach.wait(60000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0);

  std::map<long, int> tiles_per_step;
  std::set<std::string> sent, acknowledged;
  bool kicked_off = false;
  for (const Line &line : coachLines(transcript_)) {
    kicked_off = kicked_off || (line.sent && line.text == "(hear 0 referee kick_off_l)");
    if (!line.sent && startsWith(line.text, "(team_graphic (")) {
      EXPECT_FALSE(kicked_off) << line.text;
      ++tiles_per_step[line.step];
      // The tile coordinates start after the 15-character "(team_graphic (" and end at the second
      // blank. For example, "(team_graphic (3 1 ..." yields "3 1".
      const std::size_t end = line.text.find(' ', line.text.find(' ', 15) + 1);
      EXPECT_TRUE(sent.insert(line.text.substr(15, end - 15)).second)
          << "sent twice: " << line.text;
    } else if (line.sent && startsWith(line.text, "(ok team_graphic ")) {
      // Skips the 17-character "(ok team_graphic " and the closing parenthesis, leaving "x y" as
      // in the sent set.
      acknowledged.insert(line.text.substr(17, line.text.size() - 18));
    }
  }
  std::set<std::string> all_tiles;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 4; ++y) {
      all_tiles.insert(std::to_string(x) + " " + std::to_string(y));
    }
  }
  // Comparing both sets with every key of the 8 x 4 grid proves that each tile was sent exactly
  // once and acknowledged.
  EXPECT_EQ(all_tiles, sent);
  EXPECT_EQ(all_tiles, acknowledged);
  // 32 tiles at no more than 10 a step need at least four steps; exactly four means no step was
  // wasted.
  EXPECT_EQ(4u, tiles_per_step.size());
  for (const auto &[step, tiles] : tiles_per_step) {
    EXPECT_LE(tiles, per_cycle) << "step " << step;
  }
}

// A team of six: the coach gives its best types to the players it has, in its
// order of numbers, and asks for none for a number nobody plays under.
TEST_F(CoachAgainstServer, TeamOfSixGetsTypesOnlyForItsPlayers) {
  ASSERT_TRUE(server_.start({"--synch", "--players", "6", "--param", "half_time=2", "--param",
                             "kick_off_wait=20", "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach));
  EXPECT_EQ(coach.wait(60000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0);
  std::vector<std::string> changed;
  int accepted = 0;
  int no_such_player = 0;
  bool six_shown = false;
  for (const Line &line : coachLines(transcript_)) {
    if (!line.sent && startsWith(line.text, "(change_player_type ")) {
      // The player number starts after the 20-character "(change_player_type " and runs to the
      // next blank.
      changed.push_back(line.text.substr(20, line.text.find(' ', 20) - 20));
    }
    accepted += line.sent && startsWith(line.text, "(ok change_player_type ");
    no_such_player += line.sent && line.text == "(warning no_such_player)";
    if (line.sent && startsWith(line.text, "(see_global ")) {
      six_shown = six_shown || line.text.find("\"Opponents\" 6)") != std::string::npos;
      // The global view must count six opponents and never show a seventh.
      EXPECT_EQ(std::string::npos, line.text.find("\" 7)")) << line.text;
    }
  }
  EXPECT_TRUE(six_shown);
  EXPECT_EQ(no_such_player, 0);
  // Player 1 gets no change, and 6 comes before 4 and 5 in the coach's own order of numbers.
  EXPECT_EQ(changed, (std::vector<std::string>{"2", "3", "6", "4", "5"}));
  EXPECT_EQ(accepted, 5);
}

TEST_F(CoachAgainstServer, NormalModeGame) {
  // Normal mode with 50 ms steps and short halves, so the server reports time_over at cycle 80.
  ASSERT_TRUE(server_.start({"--param", "simulator_step=50", "--param", "half_time=2", "--param",
                             "kick_off_wait=20", "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--interval_msec", "10"}));
  EXPECT_EQ(coach.wait(60000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0);
  const std::vector<Line> lines = coachLines(transcript_);
  int accepted = 0;
  for (const Line &line : lines) {
    accepted += line.sent && startsWith(line.text, "(ok change_player_type ");
  }
  EXPECT_EQ(accepted, 10);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "(bye)");
  EXPECT_NE(server_.process().output().find("game ended: time_over at cycle 80"),
            std::string::npos);
}

TEST_F(CoachAgainstServer, CoachNoticesASilentServer) {
  // The server stops sending at cycle 20.
  ASSERT_TRUE(server_.start({"--param", "kick_off_wait=5", "--silent_at", "20"}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--server_wait_seconds", "1"}));
  // With a one-second wait the coach ends with status 3 and the server-down message, not the
  // no-answer message.
  EXPECT_EQ(coach.wait(30000), 3) << coach.output();
  EXPECT_NE(coach.output().find("server down??"), std::string::npos) << coach.output();
  EXPECT_EQ(coach.output().find("no answer from host"), std::string::npos) << coach.output();
  EXPECT_EQ(server_.process().wait(10000), 0);
}

// Whatever the coach's protocol version, it asks only for types the server
// lets it keep: no player stays of the default type for the server to give
// a random type at kick-off.
class DefaultTypeRule : public CoachAgainstServer,
                        public ::testing::WithParamInterface<const char *> {};

TEST_P(DefaultTypeRule, EveryChosenTypeIsAcceptedAndKept) {
  ASSERT_TRUE(server_.start({"--param", "simulator_step=20", "--param", "half_time=1", "--param",
                             "kick_off_wait=20", "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--interval_msec", "10", "--version", GetParam()}));
  EXPECT_EQ(coach.wait(60000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0);
  int requested = 0, default_requested = 0, accepted = 0, told = 0;
  for (const Line &line : coachLines(transcript_)) {
    int unum = 0, type = 0;
    // Both numbers must be read, so the server's one-number notice "(change_player_type U)" is not
    // counted here.
    if (!line.sent &&
        std::sscanf(line.text.c_str(), "(change_player_type %d %d)", &unum, &type) == 2) {
      ++requested;
      default_requested += type == 0;
    }
    accepted += line.sent && startsWith(line.text, "(ok change_player_type ");
    // The server's two-number notices to the coach; as many as requests means it changed no type
    // on its own.
    told += line.sent &&
            std::sscanf(line.text.c_str(), "(change_player_type %d %d)", &unum, &type) == 2;
  }
  EXPECT_EQ(requested, 10);
  EXPECT_EQ(default_requested, 0);
  EXPECT_EQ(accepted, 10);
  EXPECT_EQ(told, 10) << "the server changed a type of its own accord";
  // Each protocol version must run without the coach printing a parameter error.
  EXPECT_EQ(coach.output().find("param name error"), std::string::npos) << coach.output();
  EXPECT_EQ(coach.output().find("unknown parameter"), std::string::npos) << coach.output();
}

INSTANTIATE_TEST_SUITE_P(Versions, DefaultTypeRule, ::testing::Values("9.4", "12", "19"),
                         [](const ::testing::TestParamInfo<const char *> &param_info) {
                           // Test names may not contain '.', so "9.4" becomes "v9_4".
                           std::string name = std::string("v") + param_info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

class CompressedGame : public CoachAgainstServer, public ::testing::WithParamInterface<int> {};

// The whole synchronous game runs compressed both ways: every (think)
// answered, the types changed, and the coach leaves at time_over.
TEST_P(CompressedGame, RunsEndToEnd) {
  const std::string level = std::to_string(GetParam());
  ASSERT_TRUE(server_.start({"--synch", "--param", "half_time=10", "--param", "kick_off_wait=20",
                             "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--compression", level}));
  EXPECT_EQ(coach.wait(60000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0) << server_.process().output();
  // The coach prints the level it set; the checks below find no message about dropped or
  // unsupported datagrams on either side.
  EXPECT_NE(coach.output().find(" set compression level " + level + "\n"), std::string::npos)
      << coach.output();
  EXPECT_EQ(coach.output().find("dropped a compressed datagram"), std::string::npos)
      << coach.output();
  EXPECT_EQ(coach.output().find("unsupported Message"), std::string::npos);
  EXPECT_EQ(server_.process().output().find("does not inflate"), std::string::npos);

  int thinks = 0, dones = 0, accepted = 0, thinks_after_ack = 0;
  bool acknowledged = false;
  for (const Line &line : coachLines(transcript_)) {
    thinks += line.sent && line.text == "(think)";
    dones += !line.sent && line.text == "(done)";
    accepted += line.sent && startsWith(line.text, "(ok change_player_type ");
    // Latches when the server acknowledges the level; thinks counted from then on must exceed 150
    // of the roughly 200-cycle game.
    acknowledged = acknowledged || (line.sent && line.text == "(ok compression " + level + ")");
    thinks_after_ack += acknowledged && line.sent && line.text == "(think)";
  }
  EXPECT_GT(thinks_after_ack, 150);
  EXPECT_EQ(dones, thinks);
  EXPECT_EQ(accepted, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompressedGame, ::testing::Values(1, 9));

// The coach starts before its players: with retries it registers once they
// are there; without, it gives up with the reason and status 2.
TEST_F(CoachAgainstServer, CoachBeforeItsPlayersRetriesUntilRegistered) {
  // The players join late, so the coach's first init is refused with no_such_team and retried.
  ASSERT_TRUE(server_.start({"--players_after", "1200", "--param", "simulator_step=20", "--param",
                             "half_time=1", "--param", "kick_off_wait=10"}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--init_retry", "on", "--interval_msec", "10"}));
  EXPECT_EQ(coach.wait(60000), 0) << coach.output();
  const std::string output = coach.output();
  EXPECT_NE(output.find("recv (error no_such_team)"), std::string::npos) << output;
  const std::string explanation = "the coach sends its init again every half second until then";
  ASSERT_NE(output.find(explanation), std::string::npos) << output;
  // The first and last occurrence coincide, so the explanation was printed exactly once despite
  // the repeated refusals.
  EXPECT_EQ(output.find(explanation), output.rfind(explanation)) << "explained once";
  EXPECT_NE(output.find("finished."), std::string::npos);
  EXPECT_EQ(server_.process().wait(20000), 0);
}

TEST_F(CoachAgainstServer, CoachBeforeItsPlayersWithoutRetriesGivesUp) {
  ASSERT_TRUE(server_.start({"--players_after", "30000", "--connect_wait", "5"}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--server_wait_seconds", "1"}));
  // Without retries the coach gives up with status 2 and tells how to proceed.
  EXPECT_EQ(coach.wait(30000), 2) << coach.output();
  EXPECT_NE(coach.output().find("start the players first, or give the coach --init_retry on"),
            std::string::npos)
      << coach.output();
}

// With the analysis off the substituted opponents stay unknown: nothing is
// determined and nothing announced, in the game in which the analysis names
// both substitutes.
TEST_F(CoachAgainstServer, AnalysisOffNamesNoOpponent) {
  ASSERT_TRUE(server_.start({"--synch", "--param", "half_time=30", "--param", "kick_off_wait=30",
                             "--param", "freeform_wait_period=100", "--sub", "250,4,13", "--sub",
                             "280,9,16", "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--analyze_player_type", "off"}));
  EXPECT_EQ(coach.wait(100000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0);
  int freeforms = 0, substitutions_told = 0;
  for (const Line &line : coachLines(transcript_)) {
    freeforms += !line.sent && startsWith(line.text, "(say ");
    // The server still tells the coach of both substitutions, so only the analysis being off
    // explains why nothing is announced.
    substitutions_told +=
        line.sent && line.cycle > 0 &&
        (line.text == "(change_player_type 4)" || line.text == "(change_player_type 9)");
  }
  EXPECT_EQ(substitutions_told, 2);
  EXPECT_EQ(freeforms, 0);
  EXPECT_EQ(coach.output().find("determined opponent"), std::string::npos) << coach.output();
}

// A game in normal mode through each network fault on what the server sends
// to the coach: the game runs to its end, the coach neither crashes nor
// hangs, and the server's summary counts the fault. A lost time_over leaves
// the coach waiting for a server that has finished: then it gives up as
// from a silent server.
struct NetworkFault {
  // Server option that switches the fault on.
  const char *option;
  // Which counter of the server's summary this fault must raise.
  const char *name;
};

class LossyNetwork : public CoachAgainstServer,
                     public ::testing::WithParamInterface<NetworkFault> {};

TEST_P(LossyNetwork, GameRunsToItsEndAndTheFaultsAreCounted) {
  ASSERT_TRUE(server_.start({"--param", "simulator_step=50", "--param", "half_time=2", "--param",
                             "kick_off_wait=20", "--seed", "3", GetParam().option, "0.1"}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--interval_msec", "10", "--server_wait_seconds", "2"}));
  const int status = coach.wait(60000);
  const std::string said = coach.output();
  // Status 3 with the server-down message is the exit expected when time_over itself was lost.
  EXPECT_TRUE(status == 0 || (status == 3 && said.find("server down??") != std::string::npos))
      << status << "\n"
      << said;
  // The coach's output must not contain sanitizer or runtime-error messages.
  EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
  EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
  EXPECT_EQ(server_.process().wait(20000), 0);
  const std::string output = server_.process().output();
  EXPECT_NE(output.find("game ended: time_over at cycle 80"), std::string::npos) << output;
  long offered = 0, lost = 0, twice = 0, held = 0;
  const std::size_t at = output.find("network faults: ");
  ASSERT_NE(at, std::string::npos) << output;
  // All four counts must be read from the server's summary line.
  ASSERT_EQ(std::sscanf(output.c_str() + at,
                        "network faults: of %ld datagrams %ld lost, %ld sent twice, %ld held back "
                        "behind the next one",
                        &offered, &lost, &twice, &held),
            4)
      << output;
  EXPECT_GT(offered, 200);
  const std::string fault = GetParam().name;
  for (const auto &[name, count] :
       std::map<std::string, long>{{"lost", lost}, {"twice", twice}, {"held", held}}) {
    if (name == fault) {
      // At rate 0.1 the count must lie strictly between 5% and 20% of the datagrams offered, for
      // example between 20 and 80 for 400. The two other faults must stay at zero.
      EXPECT_GT(count, offered / 20) << name;
      EXPECT_LT(count, offered / 5) << name;
    } else {
      EXPECT_EQ(count, 0) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, LossyNetwork,
                         ::testing::Values(NetworkFault{"--net_loss", "lost"},
                                           NetworkFault{"--net_duplicate", "twice"},
                                           NetworkFault{"--net_reorder", "held"}),
                         [](const ::testing::TestParamInfo<NetworkFault> &param_info) {
                           // Names each instance after the fault, such as "lost".
                           return std::string(param_info.param.name);
                         });

} // namespace

// pt_max is passed to the server. first_half_changes is the coach's limit for the first half.
// least_changes is the smallest number of changes during the game that the test accepts.
struct TiredGame {
  const char *name;
  int pt_max;
  int first_half_changes;
  int least_changes;
};

class TiredPlayers : public CoachAgainstServer, public ::testing::WithParamInterface<TiredGame> {};

// Players whose recovery falls early (recover_dec_thr 0.9) in halves of 300
// cycles: the coach substitutes exhausted players at stops, every change is
// accepted (with pt_max 1 each type may go to one change of the team, those
// of the kick-off included), the server's summary lists each, and the
// recovery the coach printed for each player is the one the server had.
TEST_P(TiredPlayers, AreSubstitutedAndEveryChangeIsAccepted) {
  const TiredGame &game = GetParam();
  // The coach writes its stamina estimates to a CSV file named after the transcript; it is removed
  // at the end.
  const std::string estimates = transcript_ + ".csv";
  ASSERT_TRUE(
      server_.start({"--synch", "--param", "half_time=30", "--param", "kick_off_wait=30", "--param",
                     "recover_dec_thr=0.9", "--param", "pt_max=" + std::to_string(game.pt_max),
                     "--transcript", transcript_}));
  Program coach;
  ASSERT_TRUE(startCoach(
      coach, {"--substitute_tired", "on", "--sub_min_cycles_left", "50", "--sub_first_half_changes",
              std::to_string(game.first_half_changes), "--stamina_log", estimates}));
  EXPECT_EQ(coach.wait(100000), 0) << coach.output();
  EXPECT_EQ(server_.process().wait(20000), 0);

  int sent_in_game = 0, accepted_in_game = 0, warnings = 0;
  bool kicked_off = false;
  for (const Line &line : coachLines(transcript_)) {
    kicked_off = kicked_off || (line.sent && line.text == "(hear 0 referee kick_off_l)");
    // Only changes after kick-off count; the ten made before the game are left out.
    sent_in_game += kicked_off && !line.sent && startsWith(line.text, "(change_player_type ");
    accepted_in_game += kicked_off && line.sent && startsWith(line.text, "(ok change_player_type ");
    warnings +=
        line.sent && (startsWith(line.text, "(warning ") || startsWith(line.text, "(error "));
  }
  EXPECT_GE(sent_in_game, game.least_changes);
  EXPECT_EQ(accepted_in_game, sent_in_game);
  EXPECT_EQ(warnings, 0);

  // "[83, 0] substitute player 5 (recovery 0.870, ..." against the summary's
  // "cycle 83: VESKAR_base (l) 5 type 13 -> 15, stamina 6580.2, recovery 0.882, ...".
  std::map<std::pair<long, int>, double> printed;
  std::istringstream coach_lines(coach.output());
  for (std::string text; std::getline(coach_lines, text);) {
    long cycle = 0, stopped = 0;
    int unum = 0;
    double recovery = 0.0;
    // Keyed by (cycle, player), so each substitution the coach printed can be matched to the
    // server's summary line for the same cycle and player.
    const std::size_t at = text.find("coach: [");
    if (at != std::string::npos &&
        std::sscanf(text.c_str() + at, "coach: [%ld, %ld] substitute player %d (recovery %lf",
                    &cycle, &stopped, &unum, &recovery) == 4) {
      printed[{cycle, unum}] = recovery;
    }
  }
  std::map<std::pair<long, int>, double> truth;
  std::istringstream summary(server_.process().output());
  for (std::string text; std::getline(summary, text);) {
    long cycle = 0;
    int unum = 0;
    char team[32];
    const std::size_t recovery_at = text.find("recovery ");
    // Three fields and a recovery value mark a change line of the summary; %31s keeps the team
    // name inside the 32-character buffer.
    if (std::sscanf(text.c_str(), " cycle %ld: %31s (l) %d type", &cycle, team, &unum) == 3 &&
        recovery_at != std::string::npos) {
      // 9 is the length of "recovery ", so atof starts at the number itself.
      truth[{cycle, unum}] = std::atof(text.c_str() + recovery_at + 9);
    }
  }
  // One printed substitution for each change sent during the game, and as many summary lines as
  // printed ones.
  EXPECT_EQ(static_cast<std::size_t>(sent_in_game), printed.size()) << coach.output();
  ASSERT_EQ(printed.size(), truth.size()) << server_.process().output();
  for (const auto &[when, recovery] : printed) {
    ASSERT_TRUE(truth.count(when)) << "cycle " << when.first << " player " << when.second;
    // The coach's estimate may differ from the server's recovery by up to 0.05.
    EXPECT_NEAR(truth[when], recovery, 0.05) << "cycle " << when.first << " player " << when.second;
  }

  std::ifstream log(estimates);
  std::string header;
  std::getline(log, header);
  // The stamina log starts with this header line.
  EXPECT_EQ("cycle,stopped,side,unum,type,stamina,effort,recovery,capacity", header);
  std::remove(estimates.c_str());
}

INSTANTIATE_TEST_SUITE_P(Limits, TiredPlayers,
                         ::testing::Values(TiredGame{"Defaults", 3, 1, 2},
                                           TiredGame{"OneChangePerType", 1, 3, 3}),
                         [](const ::testing::TestParamInfo<TiredGame> &param_info) {
                           return std::string(param_info.param.name);
                         });
