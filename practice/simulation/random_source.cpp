/*
 * Every value comes from the one seeded engine_, so the order of calls decides each value. An
 * empty range returns lo without drawing.
 */
#include "practice/simulation/random_source.h"

namespace practice {

double RandomSource::uniform(double lo, double hi) {
  if (!(hi > lo)) {
    return lo;
  }
  return std::uniform_real_distribution<double>(lo, hi)(engine_);
}

bool RandomSource::chance(double p) {
  return uniform(0.0, 1.0) < p;
}

int RandomSource::integer(int lo, int hi) {
  if (hi <= lo) {
    return lo;
  }
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

} // namespace practice
