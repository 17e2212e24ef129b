// tarvo_coach with --tell_players compact against practice_server: the server's
// simulated players decode every message, none is refused, and the facts reach them.

#include "server_harness.h"
#include "zanto/tell/tell_decoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using practice_test::Program;
using practice_test::ServerProcess;

struct Row {
  long cycle = 0;
  std::string items;
  int chars = 0;
  int budget_left = 0;
};

std::vector<Row> tellLog(const std::string &path, std::string &header) {
  std::vector<Row> rows;
  std::ifstream in(path);
  std::getline(in, header);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Row row;
    std::string cycle, chars, left;
    std::getline(fields, cycle, ',');
    std::getline(fields, row.items, ',');
    std::getline(fields, chars, ',');
    std::getline(fields, left, ',');
    row.cycle = std::stol(cycle);
    row.chars = std::stoi(chars);
    row.budget_left = std::stoi(left);
    rows.push_back(row);
  }
  return rows;
}

// "N heard, cycles median M max X, P% within 300, K not heard" of one kind of fact.
struct Heard {
  int heard = -1;
  int median = -1;
  int within_share = -1;
  int not_heard = -1;
};

Heard heardOf(const std::string &summary, const std::string &kind) {
  Heard h;
  std::smatch m;
  const std::regex line("    " + kind +
                        ": ([0-9]+) heard, cycles median ([0-9]+) max [0-9]+, ([0-9]+)% within "
                        "300, ([0-9]+) not heard");
  if (std::regex_search(summary, m, line)) {
    h.heard = std::stoi(m[1]);
    h.median = std::stoi(m[2]);
    h.within_share = std::stoi(m[3]);
    h.not_heard = std::stoi(m[4]);
  }
  return h;
}

std::string temp(const std::string &name) {
  return ::testing::TempDir() + "compact_tell_" + std::to_string(::getpid()) + "_" + name;
}

} // namespace

// Two halves of 300 cycles with freeform windows every 100 cycles of play, two
// substitutions of the other team and players who tire.
TEST(CompactTellGame, EveryMessageIsTakenDecodedAndPaced) {
  const std::string log = temp("tell.csv");
  const std::string coach_output = temp("coach.out");
  ServerProcess server;
  ASSERT_TRUE(
      server.start({"--synch", "--seed", "3", "--param", "half_time=30", "--param",
                    "kick_off_wait=30", "--param", "freeform_wait_period=100", "--sub", "250,4,13",
                    "--sub", "380,9,16", "--players_tire", "on", "--coach_output", coach_output}));
  // The coach's output goes to the file the server reads at the end for its findings.
  Program coach;
  ASSERT_TRUE(coach.start("/bin/sh",
                          {"-c", "exec \"$0\" \"$@\" >\"" + coach_output + "\"", TARVO_COACH_PATH,
                           "--port", std::to_string(server.port()), "--motion_analysis", "on",
                           "--tell_players", "compact", "--tell_log", log}));
  ASSERT_EQ(coach.wait(100000), 0) << coach.output();
  ASSERT_EQ(server.process().wait(20000), 0) << server.process().output();
  const std::string summary = server.process().process().standardOutput();

  std::string header;
  const std::vector<Row> rows = tellLog(log, header);
  EXPECT_EQ(header, "cycle,items,chars,budget_left");
  ASSERT_GE(rows.size(), 5u);
  // Every message the coach logged reached the server and was taken: none refused.
  EXPECT_NE(summary.find("say: " + std::to_string(rows.size()) + " received, " +
                         std::to_string(rows.size()) + " accepted"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("decoded " + std::to_string(rows.size()) +
                         " compact messages (0 other freeform texts)"),
            std::string::npos)
      << summary;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_LE(rows[i].chars, 128);
    EXPECT_EQ(rows[i].budget_left, 127 - static_cast<int>(i));
    if (i > 0) {
      EXPECT_GT(rows[i].cycle, rows[i - 1].cycle); // one message a cycle at most
    }
  }
  // The reserve of the last 100 cycles: 3/4 of the count x 100 / 600.
  EXPECT_GE(rows.back().budget_left, 16);

  // The players heard every opponent's type and every fallen recovery in time.
  const Heard types = heardOf(summary, "types");
  EXPECT_GE(types.heard, 10) << summary;
  EXPECT_EQ(types.not_heard, 0) << summary;
  EXPECT_EQ(types.within_share, 100) << summary;
  EXPECT_NE(summary.find("(from the coach's finding)"), std::string::npos) << summary;
  const Heard fallen = heardOf(summary, "recovery fallen");
  EXPECT_GE(fallen.heard, 1) << summary;
  EXPECT_GE(fallen.within_share, 90) << summary;
  std::remove(log.c_str());
  std::remove(coach_output.c_str());
}
