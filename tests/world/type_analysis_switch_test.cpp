// The coach's analyze_player_type option switches the opponent type analysis
// of the world model on and off.

#include "support/game_event_print.h"
#include "world/world_feeder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto {
namespace test {
namespace {

class TypeAnalysisSwitchTest : public testing::TestWithParam<bool> {};

TEST_P(TypeAnalysisSwitchTest, TurningSubstituteIsNamedOnlyWhileTheAnalysisIsOn) {
  const bool on = GetParam();
  WorldFeeder feeder(LEFT);
  feeder.world.enableTypeAnalysis(on);
  feeder.scene.placeLineUp();
  feeder.see({0, 0});
  feeder.referee("play_on", {1, 0});
  feeder.see({1, 0});
  feeder.world.recordPlayerType(RIGHT, 7, -1);

  // Opponent 7 turns twice, its speed falling by 0.49 and then by 0.47: only
  // type 2 (decay 0.48) fits both.
  PlayerState &state = feeder.scene.player(RIGHT, 7);
  state.x = 4.0;
  state.y = 5.0;
  state.vx = 1.0;
  feeder.see({2, 0});
  feeder.events.clear();
  for (const auto &[cycle, ratio] : {std::pair<long, double>{3, 0.49}, {4, 0.47}}) {
    state.x += state.vx;
    state.vx *= ratio;
    state.body += 45.0;
    feeder.see({cycle, 0});
  }

  EXPECT_EQ(on ? 2 : -1, feeder.world.playerTypeOf(RIGHT, 7));
  const std::vector<GameEvent> expected =
      on ? std::vector<GameEvent>{GameEvent::opponentTypeDetermined({4, 0}, 7, 2)}
         : std::vector<GameEvent>{};
  EXPECT_EQ(expected, feeder.events);
  // The other opponents keep the default type either way.
  EXPECT_EQ(0, feeder.world.playerTypeOf(RIGHT, 8));
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, TypeAnalysisSwitchTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &param_info) {
                           return param_info.param ? std::string("On") : std::string("Off");
                         });

} // namespace
} // namespace test
} // namespace zanto
