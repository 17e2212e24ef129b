#ifndef ZANTO_TEAM_TYPE_LIMITS_H
#define ZANTO_TEAM_TYPE_LIMITS_H

#include <vector>

/// The server's limits on the types of a team's in-game changes.
struct TypeLimits {
  int pt_max = 3;
  bool allow_mult_default_type = false;
  /// Per type id: players of the type on the field, and changes to it so far.
  std::vector<int> on_field;
  std::vector<int> used_in_changes;
};

/// The type ids the server still lets a player now of `current_type` take: used
/// in fewer than pt_max changes (the default type exempt when it may be used
/// many times) and held by fewer than pt_max players on the field, the player
/// itself not counted.
std::vector<int> allowedTypes(const TypeLimits &limits, int current_type);

#endif
