/*
 * Walks only the type ids that both count vectors cover, and keeps each one that passes both the
 * change-count limit and the on-field limit, so the result is ascending by id.
 */
#include "team/type_limits.h"

#include <algorithm>

std::vector<int> allowedTypes(const TypeLimits &limits, int current_type) {
  std::vector<int> allowed;
  const int types =
      static_cast<int>(std::min(limits.on_field.size(), limits.used_in_changes.size()));
  for (int type = 0; type < types; ++type) {
    const bool use_exempt = type == 0 && limits.allow_mult_default_type;
    const int on_field = limits.on_field[type] - (type == current_type ? 1 : 0);
    if ((use_exempt || limits.used_in_changes[type] < limits.pt_max) && on_field < limits.pt_max) {
      allowed.push_back(type);
    }
  }
  return allowed;
}
