#ifndef PRACTICE_SIMULATION_TYPE_GENERATOR_H
#define PRACTICE_SIMULATION_TYPE_GENERATOR_H

#include "practice/parameters/hetero_type.h"
#include "practice/parameters/parameter_sets.h"

#include <vector>

namespace practice {

/// Draws the heterogeneous player types from the player parameters' ranges,
/// the way a real server does, with one addition: no two types have nearly
/// the same speed decay. A coach that tells types apart by how a player's
/// speed decays can then single out every type.
class TypeGenerator {
public:
  explicit TypeGenerator(const ParameterSets &params) : params_(params) {}

  /// Types 0 to player_types - 1; type 0 holds the server's own values.
  std::vector<HeteroType> generate(unsigned seed) const;

  /// The smallest relative difference between two decays that the generator
  /// aims for with this many types.
  static double decayGap(int type_count, double decay_min, double decay_max);

private:
  HeteroType defaultType() const;

  const ParameterSets &params_;
};

} // namespace practice

#endif
