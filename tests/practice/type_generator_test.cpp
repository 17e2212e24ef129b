/*
 * Checks TypeGenerator, which turns a ParameterSets and a seed into a list of heterogeneous player
 * types. Type 0 keeps the plain server values. The other types stay inside the parameter ranges,
 * with their derived values following the trade-off formulas. Decays are kept apart, the same seed
 * repeats the list, and a range with no room still yields the full count.
 */
#include "practice/simulation/type_generator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace practice {
namespace {

TEST(TypeGenerator, DefaultTypeTakesTheServerParameters) {
  const ParameterSets params;
  const std::vector<HeteroType> types = TypeGenerator(params).generate(1);
  // The default ParameterSets asks for 18 types, so the list holds 18 entries.
  ASSERT_EQ(types.size(), 18u);
  const HeteroType &base = types[0];
  EXPECT_EQ(base.id, 0);
  EXPECT_DOUBLE_EQ(base.player_speed_max, 1.05);
  EXPECT_DOUBLE_EQ(base.player_decay, 0.4);
  EXPECT_DOUBLE_EQ(base.dash_power_rate, 0.006);
  EXPECT_DOUBLE_EQ(base.kickable_margin, 0.7);
  EXPECT_DOUBLE_EQ(base.effort_max, 1.0);
}

TEST(TypeGenerator, TypesStayInTheAnnouncedRangesWithTheRealServersTradeOffs) {
  const ParameterSets params;
  const std::vector<HeteroType> types = TypeGenerator(params).generate(5);
  for (const HeteroType &t : types) {
    SCOPED_TRACE(t.id);
    // Decay ranges over 0.4 ± 0.1, margin over 0.7 ± 0.1, and dash power rate from 0.006 − 0.0012
    // to 0.006 + 0.0008; the 1e-9 slack absorbs rounding at the ends.
    EXPECT_GE(t.player_decay, 0.3 - 1e-9);
    EXPECT_LE(t.player_decay, 0.5 + 1e-9);
    EXPECT_GE(t.kickable_margin, 0.6 - 1e-9);
    EXPECT_LE(t.kickable_margin, 0.8 + 1e-9);
    EXPECT_GE(t.dash_power_rate, 0.006 - 0.0012 - 1e-9);
    EXPECT_LE(t.dash_power_rate, 0.006 + 0.0008 + 1e-9);
    // Announced values (six digits) tie the derived values to their causes.
    EXPECT_NEAR(t.inertia_moment, 5.0 + (t.player_decay - 0.4) * 25.0, 1e-4);
    // For example, a margin of 0.75 gives kick_rand 0.15, a rate of 0.0065 gives stamina_inc_max
    // 42, and an extra stamina of 60 gives effort_max 0.96.
    EXPECT_NEAR(t.kick_rand, 0.1 + (t.kickable_margin - 0.7), 1e-5);
    EXPECT_NEAR(t.stamina_inc_max, 45.0 + (t.dash_power_rate - 0.006) * -6000.0, 1e-3);
    EXPECT_NEAR(t.effort_max, 1.0 + (t.extra_stamina - 50.0) * -0.004, 1e-5);
  }
}

TEST(TypeGenerator, NoTwoTypesShareNearlyTheSameDecay) {
  ParameterSets params;
  // Seven types leave the decay range sparse, 18 is the default, and 30 crowds it.
  for (int count : {7, 18, 30}) {
    std::string error;
    ASSERT_TRUE(params.set("player_types", std::to_string(count), error));
    const std::vector<HeteroType> types = TypeGenerator(params).generate(11);
    ASSERT_EQ(static_cast<int>(types.size()), count);
    // The gap may shrink when the range is crowded, but never below half.
    const double gap = 0.5 * TypeGenerator::decayGap(count, 0.3, 0.5);
    for (std::size_t i = 0; i < types.size(); ++i) {
      for (std::size_t j = i + 1; j < types.size(); ++j) {
        // The gap is relative: decays 0.40 and 0.42 differ by |0.40 / 0.42 − 1| ≈ 0.048.
        EXPECT_GE(std::fabs(types[i].player_decay / types[j].player_decay - 1.0), gap)
            << count << " types: " << i << " and " << j;
      }
    }
  }
}

TEST(TypeGenerator, SameSeedSameTypesOtherSeedOtherTypes) {
  const ParameterSets params;
  const std::vector<HeteroType> a = TypeGenerator(params).generate(3);
  const std::vector<HeteroType> b = TypeGenerator(params).generate(3);
  const std::vector<HeteroType> c = TypeGenerator(params).generate(4);
  EXPECT_EQ(a[5].player_decay, b[5].player_decay);
  EXPECT_EQ(a[5].kickable_margin, b[5].kickable_margin);
  // Seed 4 must change at least this one decay, so the seed really feeds the draw.
  EXPECT_NE(a[5].player_decay, c[5].player_decay);
}

TEST(TypeGenerator, EmptyDecayRangeStillEnds) {
  ParameterSets params;
  std::string error;
  // With both deltas at zero only the decay 0.4 remains, so the gap rule can never hold; generate
  // must still return all 18 types, the last one at 0.4.
  ASSERT_TRUE(params.set("player_decay_delta_min", "0", error));
  ASSERT_TRUE(params.set("player_decay_delta_max", "0", error));
  const std::vector<HeteroType> types = TypeGenerator(params).generate(1);
  EXPECT_EQ(types.size(), 18u);
  EXPECT_DOUBLE_EQ(types[17].player_decay, 0.4);
}

} // namespace
} // namespace practice
