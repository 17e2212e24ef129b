#ifndef ZANTO_WORLD_INTERNAL_PLAYER_TYPE_COUNT_H
#define ZANTO_WORLD_INTERNAL_PLAYER_TYPE_COUNT_H

#include "zanto/rules/player_param.h"

#include <algorithm>

namespace zanto {

/// How many player types the server's parameters announce; never negative,
/// so that it can size the per-type records.
inline int playerTypeCount() {
  return std::max(0, PlayerParam::instance().player_types());
}

} // namespace zanto

#endif
