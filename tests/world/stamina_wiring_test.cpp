// The world model's stamina estimates: which messages step, refresh, type
// and correct them, what the CSV log holds, and that bad input leaves every
// estimate a number within its range.
#include "support/reported_text.h"
#include "world/world_feeder.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/world/coach_world_model.h"
#include "zanto/world/stamina_log.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zanto {
namespace test {
namespace {

using zanto_test::reportsOf;

const double STAMINA_MAX = 8000.0;
const double CAPACITY = 130600.0;
/// A full dash of the default type costs 100 and a step gives 45 back.
const double FULL_DASH_NET = 55.0;

/// Drives the world with a scene in which one player dashes at full power
/// straight ahead each step, as a server without noise would show it.
class StaminaWiring : public testing::Test {
protected:
  void SetUp() override { feeder.scene.placeLineUp(); }

  /// The player's move of one step after a dash of `power`.
  void dash(Side side, int unum, double power = 100.0) {
    PlayerState &player = feeder.scene.player(side, unum);
    const double moved = player.vx + power * 0.006;
    player.x += moved;
    player.vx = moved * 0.4;
    player.body = 0.0;
  }

  /// The player's move of one step after a dash of `power`, then the view.
  void dashAndSee(Side side, int unum, const SimTime &time, double power = 100.0) {
    dash(side, unum, power);
    feeder.see(time);
  }

  /// Dashes from cycle `first` on for `count` cycles.
  void dashCycles(Side side, int unum, long first, int count) {
    for (long cycle = first; cycle < first + count; ++cycle) {
      dashAndSee(side, unum, {cycle, 0});
    }
  }

  const StaminaEstimate &estimate(Side side, int unum) const {
    return feeder.world.stamina().estimate(side, unum);
  }

  WorldFeeder feeder;
};

/// Every estimate of both teams is a number within the server's range.
void expectEveryEstimateInRange(const CoachWorldModel &world) {
  for (Side side : {LEFT, RIGHT}) {
    for (int unum = 1; unum <= 11; ++unum) {
      const StaminaEstimate &e = world.stamina().estimate(side, unum);
      EXPECT_TRUE(e.stamina >= 0.0 && e.stamina <= STAMINA_MAX) << side << unum << ' ' << e.stamina;
      EXPECT_TRUE(e.effort > 0.0 && e.effort <= 1.0) << side << unum << ' ' << e.effort;
      EXPECT_TRUE(e.recovery >= 0.5 && e.recovery <= 1.0) << side << unum << ' ' << e.recovery;
      EXPECT_TRUE(e.capacity >= 0.0 && e.capacity <= CAPACITY) << side << unum << ' ' << e.capacity;
    }
  }
}

TEST_F(StaminaWiring, EveryViewIsAStepRepeatedTimesIncluded) {
  feeder.see({10, 0});
  dashCycles(LEFT, 9, 11, 2);
  const double after_two = estimate(LEFT, 9).stamina;
  EXPECT_NEAR(STAMINA_MAX - 2 * FULL_DASH_NET, after_two, 1.0);
  // A stop the coach's clock does not count: every view comes as (12, 0).
  for (int step = 0; step < 5; ++step) {
    dashAndSee(LEFT, 9, {12, 0});
  }
  EXPECT_NEAR(after_two - 5 * FULL_DASH_NET, estimate(LEFT, 9).stamina, 1.0);
  // The same view twice is one step.
  const double before_repeat = estimate(LEFT, 9).stamina;
  feeder.see({12, 0});
  EXPECT_EQ(before_repeat, estimate(LEFT, 9).stamina);
  // A stop the clock counts: (13, 1), (13, 2), ...
  dashAndSee(LEFT, 9, {13, 0});
  for (long stopped = 1; stopped <= 3; ++stopped) {
    dashAndSee(LEFT, 9, {13, stopped});
  }
  EXPECT_NEAR(before_repeat - 4 * FULL_DASH_NET, estimate(LEFT, 9).stamina, 1.0);
  EXPECT_EQ(STAMINA_MAX, estimate(LEFT, 2).stamina);
}

struct KickOffCase {
  const char *name;
  std::vector<const char *> modes; ///< the referee's texts, the last one a kick-off
  long cycle;
  bool stamina_refreshed;
  bool capacity_refreshed;
};

class KickOffRefresh : public StaminaWiring, public testing::WithParamInterface<KickOffCase> {};

TEST_P(KickOffRefresh, OnlyTheKickOffOfAHalfRefreshes) {
  const KickOffCase &c = GetParam();
  feeder.referee("play_on", {1, 0});
  // Both run in the same cycles: a player the views show standing still rests.
  for (long cycle = 1; cycle <= 20; ++cycle) {
    dash(LEFT, 9);
    dash(RIGHT, 10);
    feeder.see({cycle, 0});
  }
  const StaminaEstimate own = estimate(LEFT, 9);
  const StaminaEstimate theirs = estimate(RIGHT, 10);
  ASSERT_LT(own.stamina, STAMINA_MAX - 1000.0);
  ASSERT_LT(own.capacity, CAPACITY - 800.0);
  for (const char *mode : c.modes) {
    feeder.referee(mode, {c.cycle, 0});
  }
  for (const auto &[side, unum, before] :
       {std::make_tuple(LEFT, 9, own), std::make_tuple(RIGHT, 10, theirs)}) {
    const StaminaEstimate &now = estimate(side, unum);
    EXPECT_EQ(c.stamina_refreshed ? STAMINA_MAX : before.stamina, now.stamina) << unum;
    EXPECT_EQ(c.stamina_refreshed ? 1.0 : before.effort, now.effort) << unum;
    EXPECT_EQ(c.capacity_refreshed ? CAPACITY : before.capacity, now.capacity) << unum;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KickOffRefresh,
    testing::Values(
        // The first half's way in; heard after the dashes (a referee's call older than
        // one already heard is ignored, so it cannot come at cycle 0 here).
        KickOffCase{"FromBeforeKickOff", {"before_kick_off", "kick_off_l"}, 41, true, true},
        KickOffCase{"SecondHalf", {"half_time", "before_kick_off", "kick_off_r"}, 3000, true, true},
        KickOffCase{"BreakNotHeard", {"kick_off_r"}, 3000, true, true},
        KickOffCase{"AfterAGoal", {"goal_l_1", "kick_off_r"}, 1200, false, false},
        KickOffCase{"AfterAGoalAtAHalfsStart", {"goal_l_1", "kick_off_r"}, 3000, true, true},
        KickOffCase{"FreeKick", {"free_kick_l"}, 3000, false, false},
        KickOffCase{
            "ExtraHalf", {"time_extended", "before_kick_off", "kick_off_l"}, 6000, false, true}),
    [](const testing::TestParamInfo<KickOffCase> &param_info) { return param_info.param.name; });

TEST_F(StaminaWiring, EverySubstitutionTheCoachSeesRefreshesItsPlayer) {
  feeder.referee("play_on", {1, 0});
  for (long cycle = 1; cycle <= 20; ++cycle) {
    for (int unum : {7, 8, 9}) {
      feeder.scene.player(LEFT, unum).vx += 0.6;
      feeder.scene.player(LEFT, unum).x += feeder.scene.player(LEFT, unum).vx;
      feeder.scene.player(LEFT, unum).vx *= 0.4;
    }
    dashAndSee(RIGHT, 4, {cycle, 0});
  }
  for (int unum : {7, 8, 9}) {
    ASSERT_LT(estimate(LEFT, unum).stamina, STAMINA_MAX - 1000.0) << unum;
  }
  const double untouched = estimate(LEFT, 8).stamina;

  feeder.world.recordPlayerType(LEFT, 9, 3);     // "(change_player_type 9 3)"
  feeder.world.refreshChangedPlayer(7, 2);       // "(ok change_player_type 7 2)"
  feeder.world.recordPlayerType(RIGHT, 4, -1);   // "(change_player_type 4)"
  feeder.world.recordPlayerType(RIGHT, 12, -1);  // no such number
  feeder.world.refreshChangedPlayer(8, 1000000); // no such type

  for (const auto &[side, unum] :
       {std::make_pair(LEFT, 9), std::make_pair(LEFT, 7), std::make_pair(RIGHT, 4)}) {
    EXPECT_EQ(STAMINA_MAX, estimate(side, unum).stamina) << unum;
    EXPECT_EQ(CAPACITY, estimate(side, unum).capacity) << unum;
  }
  EXPECT_EQ(untouched, estimate(LEFT, 8).stamina);
  EXPECT_EQ(3, feeder.world.stamina().typeOf(LEFT, 9));
  EXPECT_TRUE(estimate(LEFT, 9).type_known);
  EXPECT_FALSE(estimate(RIGHT, 4).type_known);
  EXPECT_EQ(-1, feeder.world.stamina().typeOf(RIGHT, 4));
}

TEST_F(StaminaWiring, OpponentsAreFollowedWithTheirTypeOnceNamed) {
  feeder.see({1, 0});
  feeder.world.recordPlayerType(RIGHT, 5, -1);
  feeder.see({2, 0});
  EXPECT_EQ(-1, feeder.world.stamina().typeOf(RIGHT, 5));
  EXPECT_FALSE(estimate(RIGHT, 5).type_known);
  // Opponent types come from the analyzer; own ones from the server.
  feeder.world.recordPlayerType(LEFT, 5, 4);
  feeder.see({3, 0});
  EXPECT_EQ(4, feeder.world.stamina().typeOf(LEFT, 5));
  EXPECT_TRUE(estimate(LEFT, 5).type_known);
}

class HeardStamina : public StaminaWiring {
protected:
  void SetUp() override {
    StaminaWiring::SetUp();
    feeder.world.attachAudioMemory(memory);
  }
  boost::shared_ptr<AudioMemory> memory{new AudioMemory()};
};

TEST_F(HeardStamina, AReportCorrectsTheEstimateToItsPrecisionAtOnce) {
  dashCycles(LEFT, 9, 1, 10);
  memory->setHeardStamina(9, 0.25, {10, 0});
  memory->setHeardRecovery(9, 0.5, {10, 0});
  feeder.world.takeHeardStamina();
  EXPECT_EQ(2000.0, estimate(LEFT, 9).stamina);
  EXPECT_EQ(0.75, estimate(LEFT, 9).recovery);
  // Only the reporting player, only our side.
  EXPECT_NEAR(STAMINA_MAX, estimate(LEFT, 8).stamina, 1e-9);
  EXPECT_EQ(STAMINA_MAX, estimate(RIGHT, 9).stamina);

  // The next step starts from the report; a report is taken once.
  dashAndSee(LEFT, 9, {11, 0});
  const double after_step = 2000.0 - 100.0 + 45.0 * 0.75;
  EXPECT_NEAR(after_step, estimate(LEFT, 9).stamina, 1.0);
  feeder.world.takeHeardStamina();
  EXPECT_NEAR(after_step, estimate(LEFT, 9).stamina, 1.0);
}

TEST_F(HeardStamina, AReportCountsAsOfTheTimeItWasSaid) {
  dashCycles(LEFT, 9, 1, 10);
  memory->setHeardStamina(9, 0.5, {8, 0});
  feeder.world.takeHeardStamina();
  EXPECT_NEAR(4000.0 - 2 * FULL_DASH_NET, estimate(LEFT, 9).stamina, 1.0);
}

TEST_F(HeardStamina, ReportsOutOfRangeAreBroughtWithinIt) {
  dashCycles(LEFT, 9, 1, 5);
  const struct {
    int sender;
    double stamina_rate;
    double recovery_rate;
  } reports[] = {{9, 1.7, 2.0},  {8, -0.2, -1.0}, {7, std::nan(""), std::nan("")},
                 {12, 0.1, 0.1}, {0, 0.1, 0.1},   {-3, 0.1, 0.1}};
  for (const auto &report : reports) {
    memory->setHeardStamina(report.sender, report.stamina_rate, {5, 0});
    memory->setHeardRecovery(report.sender, report.recovery_rate, {5, 0});
  }
  feeder.world.takeHeardStamina();
  EXPECT_EQ(STAMINA_MAX, estimate(LEFT, 9).stamina);
  EXPECT_EQ(1.0, estimate(LEFT, 9).recovery);
  EXPECT_EQ(0.0, estimate(LEFT, 8).stamina);
  EXPECT_EQ(0.5, estimate(LEFT, 8).recovery);
  expectEveryEstimateInRange(feeder.world);
}

TEST_F(StaminaWiring, BadViewsLeaveEveryEstimateANumberInRange) {
  feeder.world.recordPlayerType(LEFT, 6, 17); // a type the server never described
  feeder.world.recordPlayerType(RIGHT, 6, -1);
  for (long cycle = 1; cycle <= 60; ++cycle) {
    PlayerState &wild = feeder.scene.player(LEFT, 6);
    wild.vx = cycle % 2 == 0 ? 1e6 : -1e6;
    wild.x = cycle % 3 == 0 ? 1e5 : -20.0;
    feeder.scene.player(RIGHT, 6).vy = cycle % 2 == 0 ? 3e4 : -3e4;
    if (cycle == 5) {
      feeder.scene.removePlayer(RIGHT, 7); // gone for many views
    }
    if (cycle == 10) {
      feeder.world.recordPlayerType(RIGHT, 7, -1); // "(change_player_type 7)" while it is away
    }
    if (cycle == 50) {
      feeder.scene.player(RIGHT, 7).x = 30.0;
    }
    feeder.see({cycle, cycle % 7 == 0 ? 1 : 0});
    expectEveryEstimateInRange(feeder.world);
  }
}

class StaminaLogFile : public StaminaWiring {
protected:
  void TearDown() override { std::remove(path.c_str()); }

  std::vector<std::string> lines() const {
    std::ifstream in(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) {
      all.push_back(line);
    }
    return all;
  }

  const std::string path =
      testing::TempDir() + "stamina_log_" + std::to_string(::getpid()) + ".csv";
};

TEST_F(StaminaLogFile, OneRowPerPlayerOnTheFieldPerView) {
  ASSERT_TRUE(feeder.world.openStaminaLog(path));
  feeder.world.recordPlayerType(LEFT, 9, 3);
  feeder.world.recordPlayerType(RIGHT, 4, -1);
  feeder.scene.removePlayer(RIGHT, 11);
  feeder.see({5, 0});
  dashAndSee(LEFT, 9, {6, 0});
  dashAndSee(LEFT, 9, {6, 0}); // the second step of a stop
  feeder.world.closeStaminaLog();

  const std::vector<std::string> rows = lines();
  ASSERT_EQ(1u + 3 * 21, rows.size());
  EXPECT_EQ("cycle,stopped,side,unum,type,stamina,effort,recovery,capacity", rows[0]);
  EXPECT_EQ("5,0,l,1,0,8000.0,1.0000,1.0000,130600.0", rows[1]);
  std::ostringstream last;
  const StaminaEstimate &nine = estimate(LEFT, 9);
  last.setf(std::ios::fixed);
  last.precision(1);
  last << "6,1,l,9,3," << nine.stamina << ',';
  last.precision(4);
  last << nine.effort << ',' << nine.recovery << ',';
  last.precision(1);
  last << nine.capacity;
  EXPECT_EQ(last.str(), rows[1 + 2 * 21 + 8]);
  EXPECT_EQ(0u, rows[1 + 21 + 8].find("6,0,l,9,3,"));
  EXPECT_EQ(0u, rows[1 + 21 + 11 + 3].find("6,0,r,4,-1,8000.0,"));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(std::string::npos, rows[i].find(",r,11,")) << rows[i];
  }
}

TEST_F(StaminaLogFile, RowsAreWrittenAsPrintfsFixedFormatWouldWriteThem) {
  StaminaLog log;
  ASSERT_TRUE(log.open(path));
  StaminaEstimate estimate;
  estimate.stamina = 1234.56;
  estimate.effort = 0.6;
  estimate.recovery = 0.99996;
  estimate.capacity = -1.0; // the server keeps none
  log.writeRow(7, 2, RIGHT, 11, -1, estimate);
  estimate.stamina = 0.04;
  estimate.effort = 0.00004;
  estimate.recovery = 0.5;
  estimate.capacity = 1e9;
  log.writeRow(123456, 0, LEFT, 1, 17, estimate);
  log.close();
  const std::vector<std::string> rows = lines();
  EXPECT_EQ((std::vector<std::string>{StaminaLog::HEADER, "7,2,r,11,-1,1234.6,0.6000,1.0000,-1.0",
                                      "123456,0,l,1,17,0.0,0.0000,0.5000,1000000000.0"}),
            rows);
}

TEST_F(StaminaLogFile, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  const std::string bad = "/nonexistent_folder_of_the_test/estimates.csv";
  bool opened = true;
  const zanto_test::ReportedText reported =
      reportsOf(feeder.reports, [&] { opened = feeder.world.openStaminaLog(bad); });
  EXPECT_FALSE(opened);
  EXPECT_EQ("coach: ***WARNING*** cannot write the stamina log " + bad +
                ": No such file or directory; the coach goes on without it.\n",
            reported.err);
  feeder.see({0, 0});
  dashCycles(LEFT, 9, 1, 3);
  EXPECT_NEAR(STAMINA_MAX - 3 * FULL_DASH_NET, estimate(LEFT, 9).stamina, 1.0);
}

TEST_F(StaminaWiring, EstimatesGoToTheDebugLogAtTheWorldLevel) {
  const std::string path =
      testing::TempDir() + "stamina_debug_" + std::to_string(::getpid()) + ".log";
  const SimTime &time = feeder.world.time();
  feeder.see({0, 0});
  debug_logger.open(path);
  debug_logger.setLevel(&time, DebugLogger::WORLD, true);
  dashAndSee(LEFT, 9, {1, 0});
  debug_logger.setLevel(&time, DebugLogger::WORLD, false);
  debug_logger.close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  EXPECT_NE(std::string::npos,
            text.str().find("stamina l 9 type 0: stamina 7945.0 effort 1.000 recovery 1.000 "
                            "capacity 130555"))
      << text.str();
  // The view seen before the log took world records left none.
  EXPECT_EQ(text.str().find("stamina l 9 "), text.str().rfind("stamina l 9 ")) << text.str();
}

// Nothing asks for an estimate between the views and what comes next: the
// views, followed lazily, are still followed first.
TEST_F(StaminaWiring, WhatComesAfterTheViewsFindsThemFollowed) {
  feeder.referee("play_on", {1, 0});
  dashCycles(LEFT, 9, 1, 20);
  feeder.world.refreshChangedPlayer(9, 2);
  EXPECT_EQ(STAMINA_MAX, estimate(LEFT, 9).stamina);

  dashCycles(LEFT, 8, 21, 20);
  feeder.referee("kick_off_r", {3000, 0});
  EXPECT_EQ(STAMINA_MAX, estimate(LEFT, 8).stamina);
  EXPECT_EQ(CAPACITY, estimate(LEFT, 8).capacity);

  dashCycles(LEFT, 7, 3001, 20);
  feeder.world.catchUp();
  const double followed = estimate(LEFT, 7).stamina;
  // The first view after the break is no step: it follows no view of 3000.
  EXPECT_NEAR(STAMINA_MAX - 19 * FULL_DASH_NET, followed, 1.0);
  feeder.world.catchUp();
  EXPECT_EQ(followed, estimate(LEFT, 7).stamina) << "a view is followed once";
}

} // namespace
} // namespace test
} // namespace zanto
