#include "zanto/world/team_state.h"

#include "zanto/world/internal/player_type_count.h"

namespace zanto {

TeamState::TeamState() : type_counts_(1, PLAYERS_PER_TEAM) {
  // Both teams' players of a view, so that a view costs no allocation.
  players_.reserve(2 * PLAYERS_PER_TEAM);
}

void TeamState::recordType(int unum, int type, bool after_kick_off) {
  types_[unum - 1] = type;
  if (after_kick_off) {
    ++type_changes_;
  }
  recountTypes();
}

void TeamState::takeTypes(const TypeArray &types) {
  types_ = types;
  recountTypes();
}

void TeamState::recountTypes() {
  type_counts_.assign(playerTypeCount(), 0);
  for (const int type : types_) {
    // A type recorded under a larger set of types than the current one has
    // no slot to count in.
    if (type >= 0 && type < static_cast<int>(type_counts_.size())) {
      ++type_counts_[type];
    }
  }
}

} // namespace zanto
