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
  const std::vector<GameEvent> events = turnSubstituteSevenTwice(feeder);

  EXPECT_EQ(on ? 2 : -1, feeder.world.playerTypeOf(RIGHT, 7));
  const std::vector<GameEvent> expected =
      on ? std::vector<GameEvent>{GameEvent::opponentTypeDetermined({4, 0}, 7, 2)}
         : std::vector<GameEvent>{};
  EXPECT_EQ(expected, events);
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
