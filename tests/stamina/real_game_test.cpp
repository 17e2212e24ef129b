// The stamina model over a whole real game: what the recording coach of the
// left team received, against the truth in the server's game log.
#include "stamina/game_log_truth.h"
#include "stamina/gz_lines.h"
#include "stamina/stamina_replay.h"

#include <gtest/gtest.h>

#include <iostream>

namespace zanto {
namespace test {
namespace {

const std::string FIXTURES = ZANTO_FIXTURES_DIR;

/// The fixture's opponents: number U played type U - 1 from the first
/// kick-off (the goalie type 0); their coach substituted 4 to type 12 and 7
/// to type 15 (README of the fixtures).
ReplayPlan realGamePlan() {
  ReplayPlan plan;
  for (int unum = 2; unum <= 11; ++unum) {
    plan.kick_off_types.push_back({RIGHT, unum, unum - 1});
  }
  plan.substitutions = {{RIGHT, 4, 12}, {RIGHT, 7, 15}};
  return plan;
}

class RealGameStamina : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const GameLogTruth truth(readGzipLines(FIXTURES + "/real_game_v19_full.rcg.gz"));
    StaminaReplay replay(realGamePlan());
    for (const std::string &line : readGzipLines(FIXTURES + "/real_game_v19_full.coach.txt.gz")) {
      replay.feed(line);
    }
    views_ = replay.views();
    shows_ = truth.showCount();
    figures_ = replay.compare(truth);
    std::cout << figures_.table();
  }

  static ReplayFigures figures_;
  static int views_;
  static int shows_;
};

ReplayFigures RealGameStamina::figures_;
int RealGameStamina::views_ = 0;
int RealGameStamina::shows_ = 0;

TEST_F(RealGameStamina, ComparesEveryFieldPlayerOfEveryCycle) {
  EXPECT_EQ(views_, 6224);
  EXPECT_EQ(shows_, 6119);
  // 6000 cycles of 20 field players, less the cycles the log leaves out,
  // and none of them twice.
  EXPECT_GE(figures_.stamina.total, 119000);
  EXPECT_LE(figures_.stamina.total, 6000 * 20);
}

TEST_F(RealGameStamina, StaminaWithinATenthOfTheMaximumAlmostAlways) {
  EXPECT_GE(figures_.stamina.ratio(), 0.95);
  EXPECT_GE(figures_.stamina_by_half[0].ratio(), 0.95);
  EXPECT_GE(figures_.stamina_by_half[1].ratio(), 0.95);
}

TEST_F(RealGameStamina, RecoveryWithinFiveHundredthsAlmostAlways) {
  EXPECT_GE(figures_.recovery.ratio(), 0.95);
}

TEST_F(RealGameStamina, CapacityWithinFivePercentAlmostAlways) {
  EXPECT_GE(figures_.capacity.ratio(), 0.95);
}

} // namespace
} // namespace test
} // namespace zanto
