// tarvo_coach played against practice_server: whole games end to end.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

struct Line {
  long step = 0;
  long cycle = 0;
  bool sent = false;
  std::string text;
};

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
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The coach program is built from the agent library; until that is complete
// the binary is a stand-in without the team coach's options.
bool coachIsReady() {
  Program help;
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
    transcript_ = "/tmp/coach_against_server_" + std::to_string(::getpid()) + ".txt";
  }
  void TearDown() override { std::remove(transcript_.c_str()); }

  bool startCoach(Program &coach, std::vector<std::string> extra = {}) {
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
      pending_freeform = line.text;
    } else if (line.sent && line.text == "(ok say)") {
      for (const auto &[unum, type] : subs) {
        const std::string item = "(" + std::to_string(unum) + " " + std::to_string(type) + ")";
        if (sub_told.count(unum) && pending_freeform.find(item) != std::string::npos) {
          sub_announced[unum] = true;
        }
      }
    }
  }
  EXPECT_GT(thinks, 600);
  EXPECT_EQ(dones, thinks);
  EXPECT_EQ(changes_before_kick_off, 10);
  EXPECT_EQ(accepted_before_kick_off, 10);
  for (const auto &[unum, type] : subs) {
    EXPECT_TRUE(sub_told.count(unum)) << "substitution of " << unum << " never happened";
    EXPECT_TRUE(sub_announced[unum]) << "opponent " << unum << " never announced as type " << type;
  }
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
      const std::size_t end = line.text.find(' ', line.text.find(' ', 15) + 1);
      EXPECT_TRUE(sent.insert(line.text.substr(15, end - 15)).second)
          << "sent twice: " << line.text;
    } else if (line.sent && startsWith(line.text, "(ok team_graphic ")) {
      acknowledged.insert(line.text.substr(17, line.text.size() - 18));
    }
  }
  std::set<std::string> all_tiles;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 4; ++y) {
      all_tiles.insert(std::to_string(x) + " " + std::to_string(y));
    }
  }
  EXPECT_EQ(all_tiles, sent);
  EXPECT_EQ(all_tiles, acknowledged);
  EXPECT_EQ(4u, tiles_per_step.size());
  for (const auto &[step, tiles] : tiles_per_step) {
    EXPECT_LE(tiles, per_cycle) << "step " << step;
  }
}

TEST_F(CoachAgainstServer, NormalModeGame) {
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
  ASSERT_TRUE(server_.start({"--param", "kick_off_wait=5", "--silent_at", "20"}));
  Program coach;
  ASSERT_TRUE(startCoach(coach, {"--server_wait_seconds", "1"}));
  EXPECT_EQ(coach.wait(30000), 0) << coach.output();
  EXPECT_NE(coach.output().find("server down??"), std::string::npos) << coach.output();
  EXPECT_EQ(server_.process().wait(10000), 0);
}

} // namespace
