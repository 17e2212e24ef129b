#include "zanto/stamina/stamina_model.h"

#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"
#include "zanto/visual/seen_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zanto {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
const double PI = 3.14159265358979323846;

/// One player moved as the server moves it, without noise, with its true
/// stamina model beside it: what the views would show, and what the
/// estimate should be.
class SimulatedPlayer {
public:
  SimulatedPlayer(Side side, int unum, const TypeRules &type, const StaminaStepRules &rules)
      : type_(type), rules_(rules), truth_(rules.refreshed(type)) {
    seen_.side = side;
    seen_.unum = unum;
    seen_.pos = Vec2D(-10.0, 5.0);
    seen_.vel = Vec2D(0.0, 0.0);
  }

  /// A step with a dash of `power` along the body.
  void dash(double power) {
    const double body = seen_.body;
    const double used = rules_.spend(truth_, type_, power);
    const double push = truth_.effort * used * type_.dash_power_rate;
    rules_.recover(truth_, type_);
    const Vec2D moved =
        seen_.vel + Vec2D(push * std::cos(body * PI / 180.0), push * std::sin(body * PI / 180.0));
    seen_.pos = seen_.pos + moved;
    seen_.vel = moved * type_.player_decay;
  }

  /// A step with a turn to `body` degrees: no dash in it, as on the server.
  void turn(double body) {
    rules_.recover(truth_, type_);
    seen_.pos = seen_.pos + seen_.vel;
    seen_.vel = seen_.vel * type_.player_decay;
    seen_.body = body;
  }

  /// The same step, but the player bounced off someone in `rounds` rounds
  /// of the server's collision loop: each turns the velocity to -0.1 of
  /// itself, and the player ends up `apart` elsewhere.
  void dashIntoSomeone(double power, int rounds = 1, Vec2D apart = Vec2D(-0.2, 0.05)) {
    dash(power);
    for (int round = 0; round < rounds; ++round) {
      seen_.vel = seen_.vel * -0.1;
    }
    seen_.pos = seen_.pos + apart;
  }

  /// The step's dash happens, but the referee puts the player back.
  void dashHeldBack(double power) {
    const Vec2D pos = seen_.pos;
    dash(power);
    seen_.pos = pos + Vec2D(0.0, -0.2);
    seen_.vel = Vec2D(0.0, 0.0);
  }

  const SeenPlayer &seen() const { return seen_; }
  SeenPlayer &seen() { return seen_; }
  const StaminaEstimate &truth() const { return truth_; }

private:
  TypeRules type_;
  const StaminaStepRules &rules_;
  StaminaEstimate truth_;
  SeenPlayer seen_;
};

class StaminaModelTest : public ::testing::Test {
protected:
  StaminaModelTest() : model(rules, type), step_rules(rules), player(LEFT, 7, type, step_rules) {}

  void see(const SimTime &time) { model.observe(time, {player.seen()}); }

  /// Dashes and shows each step, one cycle after the other from `first`.
  void run(long first, const std::vector<double> &powers) {
    long cycle = first;
    for (double power : powers) {
      player.dash(power);
      see(SimTime(cycle++, 0));
    }
  }

  void expectTruth(const StaminaEstimate &estimate, double stamina_error = 1e-6) {
    EXPECT_NEAR(estimate.stamina, player.truth().stamina, stamina_error);
    EXPECT_NEAR(estimate.effort, player.truth().effort, 1e-9);
    EXPECT_NEAR(estimate.recovery, player.truth().recovery, 1e-9);
    EXPECT_NEAR(estimate.capacity, player.truth().capacity, stamina_error);
  }

  void expectAllInRange() {
    const StaminaRules &sane = model.stepRules().rules();
    for (Side side : {LEFT, RIGHT}) {
      for (int unum = 0; unum <= 12; ++unum) {
        const StaminaEstimate &e = model.estimate(side, unum);
        EXPECT_TRUE(e.stamina >= 0.0 && e.stamina <= sane.stamina_max) << e.stamina;
        EXPECT_TRUE(e.effort >= 0.0 && e.effort <= 1.0) << e.effort;
        EXPECT_TRUE(e.recovery >= sane.recover_min && e.recovery <= sane.recover_init)
            << e.recovery;
        EXPECT_TRUE(e.capacity >= 0.0 && e.capacity <= sane.stamina_capacity) << e.capacity;
      }
    }
  }

  StaminaRules rules;
  TypeRules type;
  StaminaModel model;
  StaminaStepRules step_rules;
  SimulatedPlayer player;
};

TEST_F(StaminaModelTest, FollowsAPlayerRunningItselfToExhaustion) {
  see(SimTime(0, 0));
  // Full power dashes in many directions until stamina, effort and recovery
  // are all at the bottom, then a rest.
  long cycle = 1;
  while (cycle < 700) {
    if (cycle % 25 == 0) {
      player.turn(player.seen().body + 170.0);
    } else {
      player.dash(100.0);
    }
    see(SimTime(cycle++, 0));
  }
  EXPECT_LT(player.truth().stamina, 100.0);
  EXPECT_EQ(player.truth().recovery, rules.recover_min);
  expectTruth(model.estimate(LEFT, 7));
  for (int rest = 0; rest < 200; ++rest) {
    player.dash(0.0);
    see(SimTime(cycle++, 0));
  }
  expectTruth(model.estimate(LEFT, 7));
}

TEST_F(StaminaModelTest, DashesAtAnAngleCostTheirFullPower) {
  player.seen().body = 30.0;
  see(SimTime(0, 0));
  long cycle = 1;
  for (int step = 0; step < 30; ++step) {
    // Body at 30 degrees, pushed at 120: a side dash, whose push is 0.4 of ahead.
    const double push = 0.4 * 1.0 * 60.0 * type.dash_power_rate;
    const Vec2D moved = player.seen().vel + Vec2D(push * std::cos(120.0 * PI / 180.0),
                                                  push * std::sin(120.0 * PI / 180.0));
    player.seen().pos = player.seen().pos + moved;
    player.seen().vel = moved * type.player_decay;
    see(SimTime(cycle++, 0));
  }
  // 30 dashes of 60 against 45 regained: 450 spent.
  EXPECT_NEAR(model.estimate(LEFT, 7).stamina, 8000.0 - 30 * 15.0, 1e-6);
}

TEST_F(StaminaModelTest, ReadsTheDashBackFromACollision) {
  see(SimTime(0, 0));
  run(1, {100, 100});
  player.dashIntoSomeone(100);
  see(SimTime(3, 0));
  run(4, {100, 100});
  EXPECT_EQ(model.estimate(LEFT, 7).guessed_steps, 0);
  expectTruth(model.estimate(LEFT, 7));
}

// In a crowd the server's collision loop turns the velocity back round after
// round: what is left is a tiny velocity, one way or the other, which the
// rounds that fit the move undo.
TEST_F(StaminaModelTest, ReadsTheDashBackThroughSeveralCollisionRounds) {
  see(SimTime(0, 0));
  run(1, {100, 100});
  long cycle = 3;
  for (int rounds : {2, 3, 5, 9}) {
    player.dashIntoSomeone(100, rounds, Vec2D(0.1, -0.15));
    see(SimTime(cycle++, 0));
    run(cycle++, {100});
  }
  EXPECT_EQ(model.estimate(LEFT, 7).guessed_steps, 0);
  expectTruth(model.estimate(LEFT, 7));
}

// A player that presses into a crowd and is pushed back further than any
// number of rounds explains shows nothing of its dash: the step is counted
// as guessed, and the player's habit stands in for it.
TEST_F(StaminaModelTest, APlayerPushedFarBackShowsNoDash) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(10, 100.0));
  player.dashIntoSomeone(100, 2, Vec2D(-0.6, 0.2));
  see(SimTime(11, 0));
  EXPECT_EQ(model.estimate(LEFT, 7).guessed_steps, 1);
  expectTruth(model.estimate(LEFT, 7), 20.0);
}

TEST_F(StaminaModelTest, APlayerHeldBackIsTakenToDashAsItDid) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(20, 90.0));
  long cycle = 21;
  for (int step = 0; step < 10; ++step) {
    player.dashHeldBack(90.0);
    see(SimTime(cycle++, 0));
  }
  const StaminaEstimate &estimate = model.estimate(LEFT, 7);
  EXPECT_EQ(estimate.guessed_steps, 10);
  // Two steps at the player's mean power (nearly its dash power), then its dash power.
  EXPECT_NEAR(estimate.stamina, player.truth().stamina, 20.0);
}

TEST_F(StaminaModelTest, FollowsStoppedStepsAndRepeatedTimes) {
  see(SimTime(10, 0));
  player.dash(100);
  see(SimTime(11, 0));
  player.dash(100);
  see(SimTime(11, 1)); // the clock stands and the agent counts it
  player.dash(100);
  see(SimTime(11, 1)); // the clock stands and the agent does not count it
  player.dash(100);
  see(SimTime(12, 0));
  expectTruth(model.estimate(LEFT, 7));
  // The same view again is no step.
  see(SimTime(12, 0));
  expectTruth(model.estimate(LEFT, 7));
}

TEST_F(StaminaModelTest, ViewsThatAreNotOneStepApartOnlyResynchronise) {
  see(SimTime(10, 0));
  const double before = model.estimate(LEFT, 7).stamina;
  for (const SimTime &time : {SimTime(12, 0), SimTime(12, 3), SimTime(13, 2)}) {
    player.dash(100);
    see(time);
    EXPECT_EQ(model.estimate(LEFT, 7).stamina, before);
  }
  // A view of an earlier cycle, held back on the way, is passed over ...
  see(SimTime(11, 0));
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, before);
  // ... and the next step after the last view followed is followed again.
  player.dash(100);
  see(SimTime(14, 0));
  EXPECT_LT(model.estimate(LEFT, 7).stamina, before);
}

TEST_F(StaminaModelTest, RefreshesRestTheirPlayers) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(100, 100.0));
  const StaminaEstimate tired = model.estimate(LEFT, 7);
  ASSERT_LT(tired.stamina, 7000.0);

  model.refreshCapacities();
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, tired.stamina);
  EXPECT_EQ(model.estimate(LEFT, 7).capacity, rules.stamina_capacity);

  model.refreshPlayer(RIGHT, 7);
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, tired.stamina);
  model.refreshPlayer(LEFT, 7);
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, rules.stamina_max);

  run(101, std::vector<double>(50, 100.0));
  model.refreshAll();
  const StaminaEstimate &fresh = model.estimate(LEFT, 7);
  EXPECT_EQ(fresh.stamina, rules.stamina_max);
  EXPECT_EQ(fresh.effort, type.effort_max);
  EXPECT_EQ(fresh.recovery, rules.recover_init);
  EXPECT_EQ(fresh.capacity, rules.stamina_capacity);
}

TEST_F(StaminaModelTest, HeardReportsCorrectTheEstimateAsOfTheirTime) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(10, 100.0));
  // Said at cycle 7: from then on, three more steps of 100 were followed.
  model.hear(LEFT, 7, 3000.0, 0.9, SimTime(7, 0));
  StaminaEstimate expected = model.estimate(LEFT, 7);
  StaminaEstimate replayed = expected;
  replayed.stamina = 3000.0;
  replayed.recovery = 0.9;
  for (int step = 0; step < 3; ++step) {
    step_rules.spend(replayed, type, 100.0);
    step_rules.recover(replayed, type);
  }
  EXPECT_NEAR(expected.stamina, replayed.stamina, 1e-6);
  EXPECT_NEAR(expected.recovery, replayed.recovery, 1e-9);

  // Said now: the estimate is the report; a missing value keeps its own.
  model.hear(LEFT, 7, 1234.5, NaN, SimTime(10, 0));
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, 1234.5);
  EXPECT_NEAR(model.estimate(LEFT, 7).recovery, replayed.recovery, 1e-9);
}

TEST_F(StaminaModelTest, ReportsTooOldOrFromBeforeARefreshAreIgnored) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(40, 100.0));
  const double followed = model.estimate(LEFT, 7).stamina;
  model.hear(LEFT, 7, 100.0, 0.5, SimTime(2, 0));
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, followed);
  model.refreshPlayer(LEFT, 7);
  run(41, {100.0});
  model.hear(LEFT, 7, 100.0, 0.5, SimTime(39, 0));
  EXPECT_GT(model.estimate(LEFT, 7).stamina, 7900.0);
}

TEST_F(StaminaModelTest, TypesKeepTheEstimateAndBoundTheEffort) {
  const ServerParam server_param;
  const PlayerType weak(server_param,
                        "(player_type (id 3)(player_speed_max 1.05)(stamina_inc_max 40)"
                        "(player_decay 0.4)(inertia_moment 5)(dash_power_rate 0.006)"
                        "(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)"
                        "(extra_stamina 80)(effort_max 0.8)(effort_min 0.4))",
                        19.0);
  const PlayerType strong(server_param,
                          "(player_type (id 4)(player_speed_max 1.05)(stamina_inc_max 50)"
                          "(player_decay 0.4)(inertia_moment 5)(dash_power_rate 0.006)"
                          "(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)"
                          "(extra_stamina 40)(effort_max 1.0)(effort_min 0.6))",
                          19.0);
  ASSERT_TRUE(weak.isValid() && strong.isValid());
  see(SimTime(0, 0));
  run(1, std::vector<double>(30, 100.0));
  const double followed = model.estimate(LEFT, 7).stamina;
  EXPECT_FALSE(model.estimate(LEFT, 7).type_known);

  model.setType(LEFT, 7, &weak);
  EXPECT_TRUE(model.estimate(LEFT, 7).type_known);
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, followed);
  EXPECT_EQ(model.estimate(LEFT, 7).effort, 0.8);
  model.refreshPlayer(LEFT, 7);
  EXPECT_EQ(model.estimate(LEFT, 7).effort, 0.8);

  // Unnamed: the mean of the candidates drives it, not known as a type.
  model.setCandidates(RIGHT, 5, {&weak, &strong, nullptr});
  model.refreshPlayer(RIGHT, 5);
  EXPECT_FALSE(model.estimate(RIGHT, 5).type_known);
  EXPECT_DOUBLE_EQ(model.estimate(RIGHT, 5).effort, 0.9);
  model.setCandidates(RIGHT, 5, {});
  model.setType(LEFT, 42, &weak);
  model.setCandidates(RIGHT, 0, {&weak});
  expectAllInRange();
}

TEST_F(StaminaModelTest, BadInputNeverLeavesAnEstimateOutOfRange) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(5, 100.0));
  std::vector<SeenPlayer> wild;
  for (Vec2D vel : {Vec2D(1e300, -1e300), Vec2D(NaN, 0.0), Vec2D(INF, INF), Vec2D(3.0, 4.0)}) {
    SeenPlayer absurd = player.seen();
    absurd.vel = vel;
    absurd.pos = Vec2D(absurd.pos.x + 1e-3, NaN);
    wild.push_back(absurd);
    absurd.pos = Vec2D(1e308, -1e308);
    absurd.body = NaN;
    wild.push_back(absurd);
  }
  SeenPlayer nobody;
  nobody.side = NEUTRAL;
  nobody.unum = 3;
  wild.push_back(nobody);
  nobody.side = RIGHT;
  nobody.unum = 99;
  wild.push_back(nobody);
  long cycle = 6;
  for (const SeenPlayer &seen : wild) {
    model.observe(SimTime(cycle++, 0), {seen});
    expectAllInRange();
  }
  model.hear(LEFT, 7, -5.0, 40.0, SimTime(cycle, 0));
  model.hear(LEFT, 7, INF, -INF, SimTime(cycle, 0));
  model.hear(RIGHT, 12, 1.0, 1.0, SimTime(cycle, 0));
  model.hear(LEFT, 0, 1.0, 1.0, SimTime(-5, 0));
  model.refreshPlayer(LEFT, 0);
  model.refreshPlayer(RIGHT, 12);
  model.refreshPlayer(NEUTRAL, 5);
  expectAllInRange();
  EXPECT_EQ(model.estimate(NEUTRAL, 1).stamina, rules.stamina_max);
}

TEST_F(StaminaModelTest, APlayerMissingForManyViewsIsPickedUpAgain) {
  see(SimTime(0, 0));
  run(1, std::vector<double>(10, 100.0));
  const double before = model.estimate(LEFT, 7).stamina;
  for (long cycle = 11; cycle < 200; ++cycle) {
    model.observe(SimTime(cycle, 0), {});
  }
  player.dash(100.0);
  see(SimTime(200, 0)); // resynchronises
  EXPECT_EQ(model.estimate(LEFT, 7).stamina, before);
  player.dash(100.0);
  see(SimTime(201, 0));
  EXPECT_LT(model.estimate(LEFT, 7).stamina, before);
}

TEST_F(StaminaModelTest, AbsurdParametersStillGiveEstimatesInRange) {
  StaminaRules broken;
  broken.stamina_max = -3.0;
  broken.player_rand = NaN;
  broken.stamina_capacity = INF;
  TypeRules broken_type;
  broken_type.player_decay = 0.0;
  broken_type.dash_power_rate = NaN;
  StaminaModel odd(broken, broken_type);
  SeenPlayer seen = player.seen();
  for (long cycle = 0; cycle < 50; ++cycle) {
    seen.pos = Vec2D(seen.pos.x + 0.5, seen.pos.y);
    seen.vel = Vec2D(0.2, 0.0);
    odd.observe(SimTime(cycle, 0), {seen});
  }
  const StaminaEstimate &estimate = odd.estimate(LEFT, 7);
  EXPECT_TRUE(std::isfinite(estimate.stamina));
  EXPECT_TRUE(std::isfinite(estimate.capacity));
  EXPECT_GE(estimate.stamina, 0.0);
  EXPECT_LE(estimate.stamina, 8000.0);
}

} // namespace
} // namespace zanto
