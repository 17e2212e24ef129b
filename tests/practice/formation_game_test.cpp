// The coach's formation analysis against the practice server's formations: a
// short synchronous game in which each team plays a formation of the book and
// the other team changes its own once, scored against the truth the server
// writes with the header of the coach's log.
#include "scripted_game.h"
#include "server_harness.h"
#include "support/formation_score.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using zanto::support::FormationFigures;
using zanto::support::FormationRow;

std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PracticeFormations, TheCoachNamesBothPlansAndTheChange) {
  const std::string truth = practice_test::temporaryFile("formation_truth.csv");
  const std::string log = practice_test::temporaryFile("formation_log.csv");
  practice_test::ServerProcess server;
  // Two halves of 800 cycles; the other team changes at cycle 500.
  ASSERT_TRUE(server.start({"--synch", "--seed", "4", "--param", "half_time=80", "--formation_l",
                            "4-4-2", "--formation_r", "3-5-2", "--formation_change", "500,r,4-3-3",
                            "--formation_truth", truth}));
  practice_test::Program coach;
  ASSERT_TRUE(
      coach.start(TARVO_COACH_PATH, {"--port", std::to_string(server.port()),
                                     "--formation_analysis", "on", "--formation_log", log}));
  ASSERT_EQ(0, coach.wait(120000)) << coach.output();
  ASSERT_EQ(0, server.process().wait(20000)) << server.process().output();

  const std::string summary = server.process().output();
  EXPECT_NE(summary.find("Formation l: 4-4-2 from 0\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Formation r: 3-5-2 from 0, 4-3-3 from 500\n"), std::string::npos)
      << summary;
  const std::vector<FormationRow> true_rows = zanto::support::readFormationRows(readFile(truth));
  ASSERT_EQ(30u, true_rows.size());
  const std::vector<FormationRow> rows = zanto::support::readFormationRows(readFile(log));
  const FormationFigures figures = zanto::support::scoreFormations(rows, true_rows, {0, 800}, 800);
  std::cout << figures.table();
  // What the coach printed names both plans and the change.
  const std::string said = coach.output();
  EXPECT_NE(said.find("our formation (l) is 4-4-2"), std::string::npos) << said;
  EXPECT_NE(said.find("their formation (r) is 3-5-2, was unknown"), std::string::npos) << said;
  EXPECT_NE(said.find("their formation (r) is 4-3-3"), std::string::npos) << said;
  // Short of the goals of the league's games (90% of names, every switch
  // named within 400 cycles): the practice players wander up to four metres
  // about their targets, and the two forwards, chasing often, are at times
  // seen as two lines.
  EXPECT_GE(figures.names, 0.60);
  EXPECT_GE(figures.lines, 0.90);
  EXPECT_LE(figures.home_median, 2.5);
  EXPECT_LE(figures.home_p90, 6.0);
  EXPECT_EQ(1, figures.switches);
  EXPECT_LE(figures.most_unexplained, 2);
  std::remove(truth.c_str());
  std::remove(log.c_str());
}

// A formation the book does not know is refused on the command line.
TEST(PracticeFormations, AnUnknownFormationIsRefused) {
  practice_test::Program server;
  ASSERT_TRUE(server.start(PRACTICE_SERVER_PATH, {"--formation_l", "9-1"}));
  EXPECT_NE(0, server.wait(10000));
  EXPECT_NE(server.output().find("invalid value [9-1] for --formation_l"), std::string::npos)
      << server.output();
}

} // namespace
