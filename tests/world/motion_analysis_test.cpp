/*
 * Tests the law that checks one observed opponent move against a player type's decay and top
 * speed, and how the analyzer uses that law while a world feeder plays scenes. The MotionLaw tests
 * build types from a protocol 9.4 player_type message in which only decay and top speed vary.
 * MotionScenario puts the line-up on the pitch in play_on, marks opponent 7 as substituted with an
 * unknown type, and then moves one opponent per view. Its tests read that opponent's per-type miss
 * and ruled-out counts. The wind case changes the shared ServerParam, so TearDown sets wind_force
 * back to zero after every scenario.
 */
#include "support/game_event_print.h"
#include "world/world_feeder.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/motion_law.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace test {
namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Every type built here has id 1. Only decay and player_speed_max vary, and speed_max defaults to
// 1.05.
PlayerType typeWithDecay(double decay, double speed_max = 1.05) {
  std::ostringstream message;
  message << "(player_type (id 1)(player_speed_max " << speed_max
          << ")(stamina_inc_max 45)(player_decay " << decay
          << ")(inertia_moment 5)(dash_power_rate 0.006)(player_size 0.3)(kickable_margin 0.7)"
          << "(kick_rand 0.1)(extra_stamina 50)(effort_max 1)(effort_min 0.6))";
  return PlayerType(ServerParam::instance(), message.str().c_str(), 9.4);
}

struct PrintedNumber {
  double printed;
  double error;
};

// Six significant digits are printed, so the error is half a unit in the sixth digit. For example,
// -36.3411 gives 5e-5, 0.0200693 gives 5e-8, 123456 gives 0.5, and 0 gives 0. The tolerance is a
// billionth of the expected error.
TEST(MotionLaw, PrintingErrorIsHalfAUnitInTheSixthDigit) {
  const PrintedNumber cases[] = {{-36.3411, 5e-5}, {0.0200693, 5e-8}, {1.0, 5e-6}, {9.99999, 5e-6},
                                 {0.1, 5e-7},      {123456, 0.5},     {0.0, 0.0},  {2e-25, 1e-30}};
  for (const PrintedNumber &c : cases) {
    EXPECT_NEAR(c.error, MotionLaw::printingError(c.printed), c.error * 1e-9) << c.printed;
  }
}

// TeamB 4 of the protocol 9 recording, of type 3 (decay 0.311282), between
// cycles 335 and 336: the move fits its decay only when every number's
// rounding is allowed for, the decay's included.
const MotionSample RECORDED{Vec2D(19.1096, 0.271541), Vec2D(18.7911, -0.024952),
                            Vec2D(-0.0991308, -0.0922932)};

TEST(MotionLaw, RecordedMoveFitsItsTypeAndNoCloseOne) {
  // The 0.1 passed in is the noise rate.
  const MotionLaw law(0.1);
  const auto observed = MotionLaw::observe(RECORDED);
  ASSERT_TRUE(observed);
  EXPECT_FALSE(law.contradicts(typeWithDecay(0.311282), *observed));
  // Types 4 and 6 of that recording differ by 0.00018 in decay.
  EXPECT_TRUE(law.contradicts(typeWithDecay(0.311282 + 0.00018), *observed));
  EXPECT_TRUE(law.contradicts(typeWithDecay(0.311282 - 0.00018), *observed));
}

struct SpeedCase {
  double move;
  bool contradicts;
};

TEST(MotionLaw, MoveBeyondTopSpeedAndNoiseContradicts) {
  // Noise per coordinate may lengthen a move at top speed 1.05 with
  // player_rand 0.1 to 1.05 x (1 + 0.1 x sqrt 2) = 1.1985.
  const MotionLaw law(0.1);
  const PlayerType type = typeWithDecay(0.4);
  for (const SpeedCase &c : {SpeedCase{1.19, false}, SpeedCase{1.21, true}}) {
    // The velocity is exactly 0.4 times the move, which fits decay 0.4, so only the move's length
    // decides. 1.19 is under the 1.1985 bound and 1.21 is over it.
    const auto observed =
        MotionLaw::observe(MotionSample{Vec2D(0, 0), Vec2D(c.move, 0), Vec2D(0.4 * c.move, 0)});
    ASSERT_TRUE(observed);
    EXPECT_EQ(c.contradicts, law.contradicts(type, *observed)) << c.move;
  }
}

TEST(MotionLaw, TypesWithImpossibleDecaysContradictEveryMove) {
  const MotionLaw law(0.1);
  // The velocity is 0.4 times the move (0.2/0.5 and 0.08/0.2), so decay 0.4 fits.
  const auto observed =
      MotionLaw::observe(MotionSample{Vec2D(0, 0), Vec2D(0.5, 0.2), Vec2D(0.2, 0.08)});
  ASSERT_TRUE(observed);
  EXPECT_FALSE(law.contradicts(typeWithDecay(0.4), *observed));
  // Non-finite decays never reach a type: the type reader refuses them.
  for (double decay : {0.0, -0.4}) {
    const PlayerType type = typeWithDecay(decay);
    // The reader keeps these finite decays unchanged, yet neither can explain a move.
    ASSERT_EQ(decay, type.player_decay());
    EXPECT_TRUE(law.contradicts(type, *observed)) << decay;
  }
  // A noise rate that is not a number bounds no move.
  EXPECT_FALSE(MotionLaw(NaN).contradicts(typeWithDecay(0.4, 0.1), *observed));
}

TEST(MotionLaw, SamplesThatCannotTellTypesApartAreNotObserved) {
  const MotionSample samples[] = {
      {Vec2D(0, 0), Vec2D(INF, 0), Vec2D(0.1, 0)},        // not finite
      {Vec2D(0, 0), Vec2D(0.2, 0), Vec2D(NaN, 0)},        // not a number
      {Vec2D(52.4, 0), Vec2D(52.6, 0), Vec2D(0.08, 0)},   // across the goal line
      {Vec2D(0, 34.1), Vec2D(0.2, 34.1), Vec2D(0.08, 0)}, // beyond the touch line
      {INVALID_VECTOR, Vec2D(0, 0), Vec2D(0, 0)},         // never seen before
      {Vec2D(20, 5), Vec2D(20.00001, 5), Vec2D(0.3, 0)},  // within the rounding
  };
  for (const MotionSample &sample : samples) {
    EXPECT_FALSE(MotionLaw::observe(sample)) << sample.from << " to " << sample.to;
  }
}

/// Play on with every player apart, motion analysis on and opponent 7
/// (standing at (25, 0)) just substituted; cycle 2 is the first judged.
class MotionScenario : public testing::Test {
protected:
  void SetUp() override {
    feeder_.world.useMotionAnalysis(true);
    startPlay("play_on");
  }
  void TearDown() override {
    ASSERT_TRUE(ServerParam::instance().parse("(server_param (wind_force 0))", 9.4));
  }

  // A view and a referee message are fed at cycle 1 before the substitution is recorded. This is
  // why cycle 2 is the first judged view.
  void startPlay(const std::string &play_mode) {
    feeder_.scene = ScenarioBuilder();
    feeder_.scene.placeLineUp();
    feeder_.see({0, 0});
    feeder_.referee(play_mode, {1, 0});
    feeder_.see({1, 0});
    feeder_.world.recordPlayerType(RIGHT, 7, -1);
  }

  /// Opponent unum moves by `move` along x and shows velocity `vel`.
  void run(int unum, long cycle, double move, double vel) {
    PlayerState &state = feeder_.scene.player(RIGHT, unum);
    // The scene persists between calls, so moves add up. Opponent 7 goes from 25 to 25.8, then to
    // 26.4.
    state.x += move;
    state.vx = vel;
    feeder_.see({cycle, 0});
  }

  const TypeEvidence &evidence(int unum) const {
    // Opponents are indexed from 0, so unum 7 is entry 6.
    return feeder_.world.analyzer().opponents()[unum - 1];
  }

  WorldFeeder feeder_;
};

TEST_F(MotionScenario, FreeRunnerIsNamedInTheSecondJudgedView) {
  // After one fitting view, every type except index 2 has one miss, but none is ruled out yet. The
  // second fitting view names type 2.
  run(7, 2, 0.8, 0.8 * 0.48); // decay 0.48: type 2
  EXPECT_EQ(-1, evidence(7).type);
  EXPECT_EQ((std::vector<int>{1, 1, 0, 1, 1, 1, 1}), evidence(7).motion_misses);
  EXPECT_EQ(std::vector<int>(7, 0), evidence(7).ruled_out);

  feeder_.events.clear();
  run(7, 3, 0.6, 0.6 * 0.48);
  EXPECT_EQ(std::vector<GameEvent>{GameEvent::opponentTypeDetermined({3, 0}, 7, 2)},
            feeder_.events);
  EXPECT_EQ(2, feeder_.world.playerTypeOf(RIGHT, 7));
}

TEST_F(MotionScenario, WithoutTheOptionRunningTellsNothing) {
  feeder_.world.useMotionAnalysis(false);
  run(7, 2, 0.8, 0.8 * 0.48);
  run(7, 3, 0.6, 0.6 * 0.48);
  EXPECT_EQ(std::vector<int>(7, 0), evidence(7).ruled_out);
  EXPECT_EQ(-1, feeder_.world.playerTypeOf(RIGHT, 7));
}

TEST_F(MotionScenario, OneUnexplainedMoveCannotRuleOutTheTrueType) {
  // A backward velocity after a forward move fits no type, so it is counted against none of them.
  run(7, 2, 0.8, -0.05); // bounced off something unseen: no type fits
  EXPECT_EQ(std::vector<int>(7, 0), evidence(7).motion_misses);
  run(7, 3, 0.8, 0.8 * 0.48);
  run(7, 4, 0.6, 0.6 * 0.48);
  EXPECT_EQ(2, feeder_.world.playerTypeOf(RIGHT, 7));
}

TEST_F(MotionScenario, TypeCountChangingMidGameKeepsTheEvidenceInStep) {
  run(7, 2, 0.8, 0.8 * 0.48);
  // The evidence vectors are resized to the current type count at each view: 5, then 7. The naming
  // still ends on type 2.
  ASSERT_TRUE(PlayerParam::instance().readParamMessage("(player_param (player_types 5))", 9.4));
  run(7, 3, 0.6, 0.6 * 0.48);
  EXPECT_EQ(5u, evidence(7).motion_misses.size());
  ASSERT_TRUE(PlayerParam::instance().readParamMessage("(player_param (player_types 7))", 9.4));
  run(7, 4, 0.6, 0.6 * 0.48);
  EXPECT_EQ(7u, evidence(7).motion_misses.size());
  EXPECT_EQ(2, feeder_.world.playerTypeOf(RIGHT, 7));
}

/// A moment at which the movement law may not hold for opponent 7, or 1.
struct DoubtCase {
  const char *what;
  int unum;
  std::function<void(WorldFeeder &)> arrange;
};

void PrintTo(const DoubtCase &c, std::ostream *os) {
  *os << c.what;
}

class DoubtfulMove : public MotionScenario, public testing::WithParamInterface<DoubtCase> {};

TEST_P(DoubtfulMove, GivesNoEvidence) {
  const DoubtCase &c = GetParam();
  // The arrange step runs after the opponent is marked substituted and before the two moves it
  // must neutralise.
  feeder_.world.recordPlayerType(RIGHT, c.unum, -1);
  c.arrange(feeder_);
  // Every type but 2 would be contradicted twice over by these moves.
  run(c.unum, 2, 0.8, 0.8 * 0.48);
  run(c.unum, 3, 0.6, 0.6 * 0.48);
  EXPECT_EQ(std::vector<int>(7, 0), evidence(c.unum).motion_misses);
  EXPECT_EQ(std::vector<int>(7, 0), evidence(c.unum).ruled_out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubtfulMove,
    testing::Values(
        DoubtCase{"teammate touching", 7,
                  [](WorldFeeder &f) {
                    // This places teammate 8 right next to where opponent 7 runs.
                    f.scene.player(LEFT, 8) = PlayerState{26.1, 0.5};
                  }},
        DoubtCase{"ball touching", 7, [](WorldFeeder &f) { f.scene.setBall(26.1, 0.2); }},
        DoubtCase{"our free kick next to it", 7,
                  [](WorldFeeder &f) {
                    // Our free kick from cycle 1, with the ball at (20, 0) near opponent 7.
                    f.referee("free_kick_l", {1, 0});
                    f.scene.setBall(20.0, 0.0);
                  }},
        DoubtCase{"off the pitch", 7, [](WorldFeeder &f) { f.scene.player(RIGHT, 7).y = 34.5; }},
        DoubtCase{"wind", 7,
                  [](WorldFeeder &) {
                    // This changes the shared ServerParam; TearDown restores wind_force 0.
                    ASSERT_TRUE(
                        ServerParam::instance().parse("(server_param (wind_force 10))", 9.4));
                  }},
        DoubtCase{"goalie", 1, [](WorldFeeder &) {}}));

TEST_F(MotionScenario, PlayerMissingFromTheLastViewIsNotJudged) {
  // Opponent 7 is missing at cycle 2 and returns at cycle 3. That view is not judged, and the
  // cycle 4 view gives the same misses as one judged free run.
  feeder_.scene.removePlayer(RIGHT, 7);
  feeder_.see({2, 0});
  feeder_.scene.player(RIGHT, 7) = PlayerState{25.8, 0.0, -0.05};
  feeder_.see({3, 0}); // its last position is two views old
  EXPECT_EQ(std::vector<int>(7, 0), evidence(7).motion_misses);
  run(7, 4, 0.6, 0.6 * 0.48);
  EXPECT_EQ((std::vector<int>{1, 1, 0, 1, 1, 1, 1}), evidence(7).motion_misses);
}

TEST_F(MotionScenario, NumberShownTwiceIsNotJudged) {
  const auto see = [this](long cycle, double x, double vx) {
    std::string text = feeder_.scene.seeGlobal(cycle);
    // A second "(p "Theirs" 7)" is inserted before the view's closing parenthesis. The sensor and
    // model are fed directly, without the feeder.
    text.insert(text.size() - 1, " ((p \"Theirs\" 7) " + std::to_string(x) + " 20 " +
                                     std::to_string(vx) + " 0 0 0)");
    feeder_.sensor.parse(text.c_str(), 9.4, SimTime(cycle, 0));
    feeder_.world.absorbVisual(feeder_.sensor, SimTime(cycle, 0));
  };
  see(2, 25.8, -0.05);
  see(3, 26.4, -0.05);
  EXPECT_EQ(std::vector<int>(7, 0), evidence(7).motion_misses);
}

} // namespace
} // namespace test
} // namespace zanto
