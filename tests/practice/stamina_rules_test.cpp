/*
 * Checks the practice simulation's stamina rules case by case. Each case sets up one player and,
 * if it dashed, lets spendOnDash charge the dash's cost. It then runs endStep for one cycle's
 * decay and recovery, and compares the power the dash used and the four values after. A second
 * test checks that refresh resets all four values, while refreshCapacity resets only the capacity.
 */
#include "practice/simulation/stamina_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace practice {
namespace {

struct Body {
  double stamina;
  double effort;
  double recovery;
  double capacity;
};

// With extra_stamina 50 a dash can use 50 more than the stamina left; effort rises no higher than
// 0.95 and does not fall below 0.55.
HeteroType tiringType() {
  HeteroType type;
  type.stamina_inc_max = 45.0;
  type.extra_stamina = 50.0;
  type.effort_max = 0.95;
  type.effort_min = 0.55;
  return type;
}

struct StepCase {
  const char *what;
  Body before;
  std::optional<double> dash; // the dash power asked for, if the player dashed
  double min_dash_power;
  double stamina_capacity;
  Body after;
  // Negative for a backward dash, as the power asked for is, not as the stamina cost.
  double used; // the power the dash may use
};

// Default server values: stamina_max 8000, thresholds 0.3 (recovery and
// effort down) and 0.6 (effort up), recover_dec 0.002, effort_dec 0.005,
// effort_inc 0.01, recover_min 0.5, dash power up to 100.
TEST(StaminaRules, OneStepFollowsTheRealServer) {
  // Worked case "below both lower thresholds": 2000 ≤ 0.3 × 8000, so recovery first drops to 0.998
  // and effort to 0.895. Then 45 × 0.998 = 44.91 comes back, taken from the capacity, giving
  // 2044.91 and 130555.09. A full dash costs 100, and the 45 back give 7945; a backward −40 costs
  // 80, giving 7965. When a dash asks for more than stamina + 50, stamina falls to 0 before
  // recovery, so 30 after a dash of 80 ends at 0.5 × 45 = 22.5.
  const StepCase cases[] = {
      {"fresh and resting", {8000, 0.95, 1, 130600}, {}, 0, 130600, {8000, 0.95, 1, 130600}, 0},
      {"a full dash comes back from the capacity",
       {8000, 0.95, 1, 130600},
       100.0,
       0,
       130600,
       {7945, 0.95, 1, 130555},
       100},
      {"below both lower thresholds",
       {2000, 0.9, 1, 130600},
       {},
       0,
       130600,
       {2044.91, 0.895, 0.998, 130555.09},
       0},
      {"exactly at the lower thresholds",
       {2400, 0.9, 1, 130600},
       {},
       0,
       130600,
       {2444.91, 0.895, 0.998, 130555.09},
       0},
      {"between the thresholds nothing but stamina moves",
       {3000, 0.9, 0.8, 130600},
       {},
       0,
       130600,
       {3036, 0.9, 0.8, 130564},
       0},
      {"exactly at the upper threshold effort rises",
       {4800, 0.8, 1, 1000},
       {},
       0,
       130600,
       {4845, 0.81, 1, 955},
       0},
      {"recovery and effort at their minimum stay",
       {100, 0.55, 0.5, 130600},
       {},
       0,
       130600,
       {122.5, 0.55, 0.5, 130577.5},
       0},
      {"effort rises no higher than the type's maximum",
       {6000, 0.945, 1, 130600},
       {},
       0,
       130600,
       {6045, 0.95, 1, 130555},
       0},
      {"recovery never rises",
       {7000, 0.95, 0.7, 130600},
       {},
       0,
       130600,
       {7031.5, 0.95, 0.7, 130568.5},
       0},
      {"the capacity left caps what comes back",
       {5000, 0.9, 1, 10},
       {},
       0,
       130600,
       {5010, 0.91, 1, 0},
       0},
      {"no capacity left, nothing comes back",
       {5000, 0.9, 1, 0},
       {},
       0,
       130600,
       {5000, 0.91, 1, 0},
       0},
      {"a negative stamina_capacity sets no limit",
       {5000, 0.9, 1, 0},
       {},
       0,
       -1,
       {5045, 0.91, 1, 0},
       0},
      {"stamina comes back up to stamina_max",
       {7980, 0.95, 1, 130600},
       {},
       0,
       130600,
       {8000, 0.95, 1, 130580},
       0},
      {"a dash uses at most stamina + extra_stamina",
       {30, 0.55, 0.5, 130600},
       100.0,
       0,
       130600,
       {22.5, 0.55, 0.5, 130577.5},
       80},
      {"power beyond max_dash_power",
       {8000, 0.95, 1, 130600},
       150.0,
       0,
       130600,
       {7945, 0.95, 1, 130555},
       100},
      {"a backward dash costs twice its power",
       {8000, 0.95, 1, 130600},
       -40.0,
       -100,
       130600,
       {7965, 0.95, 1, 130555},
       -40},
      {"no backward dash while min_dash_power is 0",
       {8000, 0.95, 1, 130600},
       -40.0,
       0,
       130600,
       {8000, 0.95, 1, 130600},
       0},
      {"a backward dash uses at most half of stamina + extra_stamina",
       {10, 0.55, 0.5, 130600},
       -100.0,
       -100,
       130600,
       {22.5, 0.55, 0.5, 130577.5},
       -30},
  };
  const HeteroType type = tiringType();
  for (const StepCase &c : cases) {
    PhysicsParams physics;
    physics.min_dash_power = c.min_dash_power;
    physics.stamina_capacity = c.stamina_capacity;
    const StaminaRules rules(physics);
    PlayerState player;
    player.stamina = c.before.stamina;
    player.effort = c.before.effort;
    player.recovery = c.before.recovery;
    player.capacity = c.before.capacity;
    double used = 0.0;
    if (c.dash) {
      // The dash is charged before endStep, so the same cycle's recovery lands on the lowered
      // stamina.
      used = rules.spendOnDash(player, type, *c.dash);
    }
    // The capacity falls only by what actually came back: 7980 rises by 20 to stamina_max, and
    // capacity drops by 20.
    rules.endStep(player, type);
    EXPECT_NEAR(used, c.used, 1e-9) << c.what;
    EXPECT_NEAR(player.stamina, c.after.stamina, 1e-9) << c.what;
    EXPECT_NEAR(player.effort, c.after.effort, 1e-12) << c.what;
    EXPECT_NEAR(player.recovery, c.after.recovery, 1e-12) << c.what;
    EXPECT_NEAR(player.capacity, c.after.capacity, 1e-9) << c.what;
  }
}

TEST(StaminaRules, RefreshRestoresEveryValue) {
  PhysicsParams physics;
  physics.stamina_capacity = 90000;
  physics.recover_init = 1.0;
  const StaminaRules rules(physics);
  PlayerState player;
  player.stamina = 20;
  player.effort = 0.55;
  player.recovery = 0.5;
  player.capacity = 3;
  // Stamina goes back to the 8000 of stamina_max, effort to the type's effort_max 0.95, recovery
  // to recover_init, and capacity to stamina_capacity.
  rules.refresh(player, tiringType());
  EXPECT_DOUBLE_EQ(player.stamina, 8000);
  EXPECT_DOUBLE_EQ(player.effort, 0.95);
  EXPECT_DOUBLE_EQ(player.recovery, 1.0);
  EXPECT_DOUBLE_EQ(player.capacity, 90000);

  player.stamina = 20;
  player.capacity = 3;
  // Only the capacity is reset; the stamina of 20 is left alone.
  rules.refreshCapacity(player);
  EXPECT_DOUBLE_EQ(player.stamina, 20);
  EXPECT_DOUBLE_EQ(player.capacity, 90000);
}

} // namespace
} // namespace practice
