// The stamina model as the coach agent runs it: every message of a whole
// real game handed to the agent as the loop does, the estimates taken from
// the world model, against the truth of the server's game log.
#include "stamina/game_log_truth.h"
#include "stamina/gz_lines.h"
#include "stamina/stamina_replay.h"
#include "support/recording_sink.h"
#include "zanto/coach/coach_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include <unistd.h>

namespace zanto {
namespace test {
namespace {

const std::string FIXTURES = ZANTO_FIXTURES_DIR;

/// A coach that decides nothing: only its world model is of interest.
class ListeningCoach : public CoachAgent {
public:
  using CoachAgent::dispatch;
  using CoachAgent::mutableWorld;

protected:
  void decide() override {}
};

using Snapshot = std::array<std::array<StaminaEstimate, 11>, 2>;

/// Replays the recording through the agent and keeps each cycle's estimates
/// after its last view, as the recording coach (of the left team) had them.
std::vector<Snapshot> replayThroughTheAgent(bool motion_analysis) {
  zanto_test::RecordingSink sink;
  ListeningCoach coach;
  coach.setReportSink(sink);
  coach.mutableWorld().useMotionAnalysis(motion_analysis);
  std::vector<Snapshot> snapshots;
  for (const std::string &line : readGzipLines(FIXTURES + "/real_game_v19_full.coach.txt.gz")) {
    coach.dispatch(line.c_str());
    const long cycle = coach.world().seeTime().cycle;
    if (line.compare(0, 12, "(see_global ") != 0 || cycle < 0 || cycle > 100000) {
      continue;
    }
    if (static_cast<long>(snapshots.size()) <= cycle) {
      snapshots.resize(cycle + 1);
    }
    for (int side = 0; side < 2; ++side) {
      for (int unum = 1; unum <= 11; ++unum) {
        snapshots[cycle][side][unum - 1] =
            coach.world().stamina().estimate(side == 0 ? LEFT : RIGHT, unum);
      }
    }
  }
  return snapshots;
}

/// The shares of the goal, per side (0 left, 1 right).
struct SideFigures {
  std::array<Share, 2> stamina;
  std::array<Share, 2> recovery;
  std::array<Share, 2> capacity;
};

SideFigures compare(const std::vector<Snapshot> &snapshots, const GameLogTruth &truth) {
  SideFigures figures;
  for (long cycle = 1; cycle < static_cast<long>(snapshots.size()); ++cycle) {
    const TrueCycle &shown = truth.cycle(cycle);
    if (!shown.shown) {
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      for (int unum = 1; unum <= 11; ++unum) {
        const TruePlayer &player = shown.players[side][unum - 1];
        if (!player.present || player.goalie) {
          continue;
        }
        const StaminaEstimate &estimate = snapshots[cycle][side][unum - 1];
        figures.stamina[side].count(std::fabs(estimate.stamina - player.stamina) <= 800.0);
        figures.recovery[side].count(std::fabs(estimate.recovery - player.recovery) <= 0.05);
        figures.capacity[side].count(std::fabs(estimate.capacity - player.capacity) <= 6530.0);
      }
    }
  }
  return figures;
}

/// In a child process, since the recording's parameters replace the
/// process-wide sets: exits with 0 when every share reaches its bar, and
/// writes the figures to `report` either way.
void replayAndJudge(bool motion_analysis, double own_bar, double their_bar,
                    const std::string &report) {
  const GameLogTruth truth(readGzipLines(FIXTURES + "/real_game_v19_full.rcg.gz"));
  const SideFigures figures = compare(replayThroughTheAgent(motion_analysis), truth);
  // 6000 cycles of ten field players a side, less the few the log leaves out.
  bool reached = figures.stamina[0].total > 59000 && figures.stamina[1].total > 59000;
  std::FILE *out = std::fopen(report.c_str(), "w");
  if (out == nullptr) {
    std::exit(2);
  }
  for (int side = 0; side < 2; ++side) {
    const double bar = side == 0 ? own_bar : their_bar;
    for (const Share *share :
         {&figures.stamina[side], &figures.recovery[side], &figures.capacity[side]}) {
      reached = reached && share->ratio() >= bar;
    }
    std::fprintf(out, "%s: stamina %.2f%%, recovery %.2f%%, capacity %.2f%% of %ld\n",
                 side == 0 ? "own players" : "opponents", 100.0 * figures.stamina[side].ratio(),
                 100.0 * figures.recovery[side].ratio(), 100.0 * figures.capacity[side].ratio(),
                 figures.stamina[side].total);
  }
  std::fclose(out);
  std::exit(reached ? 0 : 1);
}

// With motion analysis the opponents' types are named within a few views of
// the kick-off, so they are followed as closely as the own players.
TEST(CoachStaminaDeathTest, RealGameFiguresThroughTheAgent) {
  const std::string report = testing::TempDir() + "coach_stamina_" + std::to_string(::getpid());
  EXPECT_EXIT(replayAndJudge(true, 0.95, 0.95, report), testing::ExitedWithCode(0), "");
  std::ifstream figures(report);
  std::cout << figures.rdbuf();
  std::remove(report.c_str());
}

} // namespace
} // namespace test
} // namespace zanto
