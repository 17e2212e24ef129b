#ifndef PRACTICE_SIMULATION_RANDOM_SOURCE_H
#define PRACTICE_SIMULATION_RANDOM_SOURCE_H

#include <random>

namespace practice {

/// A seeded stream of random numbers, so that a run repeats exactly with the same seed.
class RandomSource {
public:
  explicit RandomSource(unsigned seed) : engine_(seed) {}

  /// Uniform in [lo, hi]; lo when the range is empty.
  double uniform(double lo, double hi);
  /// True with probability p.
  bool chance(double p);
  /// Uniform integer in [lo, hi].
  int integer(int lo, int hi);

private:
  std::mt19937 engine_;
};

} // namespace practice

#endif
