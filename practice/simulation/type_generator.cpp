/*
 * Builds the player types for a game. Type 0 copies the server parameters, and each later type
 * adds random deltas from the player parameters, with linked values following the same delta
 * through their factors. Every value passes through announced. Decays are redrawn until they sit a
 * relative gap away from those already made, and the gap shrinks when the range is crowded. A seed
 * gives the same types only while the order of draws stays as it is.
 */
#include "practice/simulation/type_generator.h"

#include "practice/parameters/number_text.h"
#include "practice/simulation/random_source.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

// Failed decay draws between two shrinks of the gap, over at most 20 rounds of 200. After
// MAX_DRAWS the last draw is kept however close it is.
constexpr int DRAWS_PER_GAP = 200;
constexpr int MAX_DRAWS = 20 * DRAWS_PER_GAP;

// Values are kept as they are announced (six significant digits), so the
// server moves players with exactly the numbers the coach reads.
double announced(double value) {
  // result starts as the raw value, which is what comes back if parseReal does not overwrite it.
  double result = value;
  parseReal(formatNumber(value), result);
  return result;
}

bool farFromAll(double decay, const std::vector<HeteroType> &types, double gap) {
  for (const HeteroType &type : types) {
    // Relative distance: 0.41 against 0.40 gives 0.025, too close for a gap of 0.05. A gap of 0
    // accepts every decay.
    if (std::fabs(decay / type.player_decay - 1.0) < gap) {
      return false;
    }
  }
  return true;
}

} // namespace

double TypeGenerator::decayGap(int type_count, double decay_min, double decay_max) {
  // With fewer than two types or an empty range there is nothing to space, and a gap of 0 lets
  // every draw through. For example, 18 types over decays 0.3 to 0.6 give 0.6 x ln 2 / 18, about
  // 0.023.
  if (type_count < 2 || decay_min <= 0.0 || decay_max <= decay_min) {
    return 0.0;
  }
  // Random placement fills about three quarters of a range before it jams;
  // aim a little below that.
  return 0.6 * std::log(decay_max / decay_min) / type_count;
}

HeteroType TypeGenerator::defaultType() const {
  const ParamTable &sp = params_.server();
  HeteroType type;
  type.id = 0;
  type.player_speed_max = sp.real("player_speed_max");
  type.stamina_inc_max = sp.real("stamina_inc_max");
  type.player_decay = sp.real("player_decay");
  type.inertia_moment = sp.real("inertia_moment");
  type.dash_power_rate = sp.real("dash_power_rate");
  type.player_size = sp.real("player_size");
  type.kickable_margin = sp.real("kickable_margin");
  type.kick_rand = sp.real("kick_rand");
  // Heterogeneous types add their delta to the default type's extra stamina.
  type.extra_stamina = sp.real("extra_stamina");
  type.effort_max = sp.real("effort_init");
  type.effort_min = sp.real("effort_min");
  return type;
}

std::vector<HeteroType> TypeGenerator::generate(unsigned seed) const {
  const ParamTable &pp = params_.player();
  // At least one type, so the result always holds the default type.
  const int count = static_cast<int>(std::max(1L, pp.integer("player_types")));
  RandomSource random(seed);
  const HeteroType base = defaultType();

  // Decays are kept within [0.01, 0.99] whatever the deltas are.
  const double decay_lo = std::max(0.01, base.player_decay + pp.real("player_decay_delta_min"));
  const double decay_hi = std::min(0.99, base.player_decay + pp.real("player_decay_delta_max"));
  double gap = decayGap(count, decay_lo, decay_hi);

  std::vector<HeteroType> types{base};
  for (int id = 1; id < count; ++id) {
    HeteroType type = base;
    type.id = id;
    type.player_speed_max =
        announced(base.player_speed_max + random.uniform(pp.real("player_speed_max_delta_min"),
                                                         pp.real("player_speed_max_delta_max")));

    double decay = random.uniform(decay_lo, decay_hi);
    // gap is not reset between types, so a shrink made while placing one type also holds for all
    // later types.
    for (int draw = 1; draw < MAX_DRAWS && !farFromAll(announced(decay), types, gap); ++draw) {
      if (draw % DRAWS_PER_GAP == 0) {
        gap *= 0.8; // the range is crowded: accept closer decays
      }
      decay = random.uniform(decay_lo, decay_hi);
    }
    type.player_decay = announced(decay);
    type.inertia_moment =
        announced(base.inertia_moment +
                  (type.player_decay - base.player_decay) * pp.real("inertia_moment_delta_factor"));

    const double dash_delta = random.uniform(pp.real("new_dash_power_rate_delta_min"),
                                             pp.real("new_dash_power_rate_delta_max"));
    type.dash_power_rate = announced(base.dash_power_rate + dash_delta);
    type.stamina_inc_max =
        announced(base.stamina_inc_max + dash_delta * pp.real("new_stamina_inc_max_delta_factor"));

    const double margin_delta =
        random.uniform(pp.real("kickable_margin_delta_min"), pp.real("kickable_margin_delta_max"));
    type.kickable_margin = announced(base.kickable_margin + margin_delta);
    type.kick_rand = announced(base.kick_rand + margin_delta * pp.real("kick_rand_delta_factor"));

    const double extra_delta =
        random.uniform(pp.real("extra_stamina_delta_min"), pp.real("extra_stamina_delta_max"));
    type.extra_stamina = announced(base.extra_stamina + extra_delta);
    type.effort_max = announced(base.effort_max + extra_delta * pp.real("effort_max_delta_factor"));
    type.effort_min = announced(base.effort_min + extra_delta * pp.real("effort_min_delta_factor"));
    types.push_back(type);
  }
  return types;
}

} // namespace practice
