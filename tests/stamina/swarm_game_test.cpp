// The coach's world model over a whole real game of a swarm: every player
// of both teams turns to the ball and dashes at full power all game, so most
// of them run in one crowd, push into each other and tire fast. Nobody was
// substituted: in both teams number U played type U - 1 from the first
// kick-off.
#include "stamina/game_audit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <unistd.h>

namespace zanto {
namespace test {
namespace {

const std::string FIXTURES = ZANTO_FIXTURES_DIR;

GameAudit auditSwarm(bool motion_analysis) {
  return auditGame(FIXTURES + "/real_game_v19_swarm.coach.txt.gz",
                   FIXTURES + "/real_game_v19_swarm.rcg.gz", motion_analysis);
}

/// In a child process, since the recording's parameters replace the
/// process-wide sets: writes the audit to `report` and exits with 0 when
/// every goal is reached.
void auditAndJudge(const std::string &report) {
  const GameAudit audit = auditSwarm(true);
  std::ofstream out(report);
  out << audit.summary() << audit.listing();
  bool reached = audit.stamina[0].total > 59000 && audit.stamina[1].total > 59000;
  for (int side = 0; side < 2; ++side) {
    for (const Share *share :
         {&audit.stamina[side], &audit.recovery[side], &audit.capacity[side]}) {
      reached = reached && share->ratio() >= 0.99;
    }
  }
  reached = reached && audit.opponents == 10 && audit.named == 10 && audit.wrongly_named == 0 &&
            audit.medianCyclesToName() <= 10 && audit.restarts == 0 && audit.reopenings == 0;
  out.close();
  std::exit(reached ? 0 : 1);
}

// With motion analysis on, as a coach that plays such a team runs: the
// opponents are named early and never doubted, and both teams' stamina is
// followed through the crowd.
TEST(SwarmGameDeathTest, EveryGoalHoldsThroughACrowdThatPushesAllGame) {
  const std::string report = testing::TempDir() + "swarm_audit_" + std::to_string(::getpid());
  EXPECT_EXIT(auditAndJudge(report), testing::ExitedWithCode(0), "");
  std::ifstream figures(report);
  std::cout << figures.rdbuf();
  std::remove(report.c_str());
}

// Not part of the suite: lists every restart, reopening, move held against a
// true type and stretch out of tolerance, with motion analysis on and off.
// Run with --gtest_also_run_disabled_tests --gtest_filter='*Audit*'.
TEST(SwarmGameAudit, DISABLED_ListsEveryCause) {
  for (bool motion : {false, true}) {
    const GameAudit audit = auditSwarm(motion);
    std::cout << "motion analysis " << (motion ? "on" : "off") << ":\n"
              << audit.summary() << audit.listing();
  }
  SUCCEED();
}

} // namespace
} // namespace test
} // namespace zanto
