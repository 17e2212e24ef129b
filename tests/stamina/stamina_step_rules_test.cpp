/*
 * Checks the per-step stamina arithmetic of StaminaStepRules against hand-worked cases. A
 * parameterised test runs one spend and then one recover and compares all four fields, and single
 * tests cover unlimited capacity, the direction rate, clamping, sanitising and a not-a-number
 * power. Every case uses the default StaminaRules and TypeRules, so the expected numbers follow
 * from those defaults.
 */
#include "zanto/stamina/stamina_step_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zanto {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

TypeRules defaultType() {
  return TypeRules(); // stamina_inc_max 45, extra_stamina 50, effort 0.6 to 1
}

StaminaEstimate state(double stamina, double effort, double recovery, double capacity) {
  StaminaEstimate estimate;
  estimate.stamina = stamina;
  estimate.effort = effort;
  estimate.recovery = recovery;
  estimate.capacity = capacity;
  return estimate;
}

// One row: `what` is printed on a failed expectation, and `after` is the estimate expected once
// spend and recover have both run on `before`.
struct StepCase {
  const char *what;
  StaminaEstimate before;
  double power;
  StaminaEstimate after;
};

class StepTable : public ::testing::TestWithParam<StepCase> {};

// One dash and the step after it, as the server takes them (defaults of
// rcssserver 19: thresholds 2400 and 4800 of 8000).
TEST_P(StepTable, DashThenStepMatchesTheServer) {
  const StepCase &c = GetParam();
  const StaminaStepRules rules{StaminaRules()};
  // Spend runs before recover, so the regain fills the room the dash left. A full dash from 8000
  // ends at 8000 - 100 + 45 = 7945, and the capacity pays the 45 (130600 to 130555).
  StaminaEstimate estimate = c.before;
  rules.spend(estimate, defaultType(), c.power);
  rules.recover(estimate, defaultType());
  EXPECT_NEAR(estimate.stamina, c.after.stamina, 1e-9) << c.what;
  EXPECT_NEAR(estimate.effort, c.after.effort, 1e-9) << c.what;
  EXPECT_NEAR(estimate.recovery, c.after.recovery, 1e-9) << c.what;
  EXPECT_NEAR(estimate.capacity, c.after.capacity, 1e-9) << c.what;
}

// A backward -30 costs 60, so 5000 - 60 + 45 = 4985. With power capped, stamina 30 falls to 0 and
// regains 45 × 0.5 = 22.5. At 2500 - 100 = 2400, recovery drops to 0.998 before the regain, giving
// 2444.91. Between the thresholds, 3000 + 45 × 0.6 = 3027.
INSTANTIATE_TEST_SUITE_P(
    Rules, StepTable,
    ::testing::Values(StepCase{"fresh, no dash: nothing to regain", state(8000, 1, 1, 130600), 0,
                               state(8000, 1, 1, 130600)},
                      StepCase{"a full dash is regained up to the maximum",
                               state(8000, 1, 1, 130600), 100, state(7945, 1, 1, 130555)},
                      StepCase{"regain capped by the room below the maximum",
                               state(7980, 1, 1, 130600), 0, state(8000, 1, 1, 130580)},
                      StepCase{"a backward dash costs twice its power", state(5000, 1, 1, 130600),
                               -30, state(4985, 1, 1, 130555)},
                      StepCase{"power capped at stamina plus extra stamina",
                               state(30, 0.6, 0.5, 50000), 100, state(22.5, 0.6, 0.5, 49977.5)},
                      StepCase{"at the recovery and effort threshold both fall",
                               state(2500, 1, 1, 130600), 100,
                               state(2444.91, 0.995, 0.998, 130555.09)},
                      StepCase{"recovery and effort stop at their minimums",
                               state(100, 0.6, 0.5, 130600), 80, state(42.5, 0.6, 0.5, 130577.5)},
                      StepCase{"effort rises from the rise threshold on",
                               state(4900, 0.7, 0.6, 130600), 100, state(4827, 0.71, 0.6, 130573)},
                      StepCase{"between the thresholds effort stays", state(3000, 0.7, 0.6, 130600),
                               0, state(3027, 0.7, 0.6, 130573)},
                      StepCase{"the regain takes what is left of the capacity",
                               state(4000, 1, 1, 10), 0, state(4010, 1, 1, 0)},
                      StepCase{"an empty capacity regains nothing", state(4000, 1, 1, 0), 100,
                               state(3900, 1, 1, 0)}));

// A negative stamina_capacity turns the capacity off. The refreshed estimate carries -1, the
// regain is not limited by it, and recover never counts it down.
TEST(StaminaStepRules, WithoutCapacityTheRegainIsUnlimited) {
  StaminaRules unlimited;
  unlimited.stamina_capacity = -1.0;
  const StaminaStepRules rules(unlimited);
  StaminaEstimate estimate = rules.refreshed(defaultType());
  EXPECT_EQ(estimate.capacity, -1.0);
  rules.spend(estimate, defaultType(), 100);
  rules.recover(estimate, defaultType());
  EXPECT_NEAR(estimate.stamina, 7945, 1e-9);
  EXPECT_EQ(estimate.capacity, -1.0);
}

// The rate falls linearly from 1 straight ahead to 0.4 at the side and rises to 0.7 behind, so -45
// gives 0.7 and 135 gives 0.55. Angles wrap, and a NaN angle counts as straight ahead.
TEST(StaminaStepRules, DirectionRateRunsFromAheadToSideToBack) {
  const StaminaStepRules rules{StaminaRules()};
  EXPECT_DOUBLE_EQ(rules.dirRate(0), 1.0);
  EXPECT_DOUBLE_EQ(rules.dirRate(-45), 0.7);
  EXPECT_DOUBLE_EQ(rules.dirRate(90), 0.4);
  EXPECT_DOUBLE_EQ(rules.dirRate(135), 0.55);
  EXPECT_DOUBLE_EQ(rules.dirRate(180), 0.7);
  EXPECT_DOUBLE_EQ(rules.dirRate(-180), 0.7);
  EXPECT_DOUBLE_EQ(rules.dirRate(360), 1.0);
  EXPECT_DOUBLE_EQ(rules.dirRate(NaN), 1.0);
}

// Each field is pulled to its bound, and a NaN stamina goes to stamina_max.
TEST(StaminaStepRules, ClampPutsEveryValueInRange) {
  const StaminaStepRules rules{StaminaRules()};
  StaminaEstimate wild = state(NaN, 7.0, -3.0, 1e12);
  rules.clamp(wild, defaultType());
  EXPECT_EQ(wild.stamina, 8000.0);
  EXPECT_EQ(wild.effort, 1.0);
  EXPECT_EQ(wild.recovery, 0.5);
  EXPECT_EQ(wild.capacity, 130600.0);
}

// sanitized replaces a bad value with its default rather than clamping it, so a recover_min of 5
// goes back to 0.5, not to recover_init.
TEST(StaminaStepRules, AbsurdParametersFallBackToDefaults) {
  StaminaRules absurd;
  absurd.stamina_max = NaN;
  absurd.recover_min = 5.0; // above recover_init
  absurd.max_dash_power = -1.0;
  absurd.player_rand = std::numeric_limits<double>::infinity();
  const StaminaRules sane = absurd.sanitized();
  EXPECT_EQ(sane.stamina_max, 8000.0);
  EXPECT_EQ(sane.recover_min, 0.5);
  EXPECT_EQ(sane.max_dash_power, 100.0);
  EXPECT_EQ(sane.player_rand, 0.1);

  TypeRules type;
  type.effort_min = 2.0; // above effort_max
  type.player_decay = NaN;
  type.dash_power_rate = 0.0;
  const TypeRules sane_type = type.sanitized();
  EXPECT_EQ(sane_type.effort_min, 0.6);
  EXPECT_EQ(sane_type.player_decay, 0.4);
  EXPECT_EQ(sane_type.dash_power_rate, 0.006);
}

// spend returns the stamina it took.
TEST(StaminaStepRules, ANotANumberPowerSpendsNothing) {
  const StaminaStepRules rules{StaminaRules()};
  StaminaEstimate estimate = state(5000, 1, 1, 130600);
  EXPECT_EQ(rules.spend(estimate, defaultType(), NaN), 0.0);
  EXPECT_EQ(estimate.stamina, 5000.0);
}

} // namespace
} // namespace zanto
