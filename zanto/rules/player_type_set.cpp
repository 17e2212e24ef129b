#include "zanto/rules/player_type_set.h"

#include "zanto/rules/player_param.h"
#include "zanto/rules/server_param.h"

#include <cmath>

namespace zanto {

namespace {

/// Top speeds closer than this count as equal; the quicker start decides.
const double SPEED_MAX_TOLERANCE = 0.01;

/// While the server has not told how many types there are, the set takes
/// this many: every type the server describes is kept, and no flood of
/// messages can grow the set without end.
const int UNANNOUNCED_TYPE_LIMIT = 300;

/// A dash count of -1 means the top speed is never reached, which is slower
/// than any count.
bool reachesTopSpeedSooner(const PlayerType &candidate, const PlayerType &best) {
  if (candidate.dashesToTopSpeed() < 0) {
    return false;
  }
  return best.dashesToTopSpeed() < 0 || candidate.dashesToTopSpeed() < best.dashesToTopSpeed();
}

bool isFaster(const PlayerType &candidate, const PlayerType &best) {
  if (candidate.player_speed_max() > best.player_speed_max()) {
    return true;
  }
  return std::fabs(candidate.player_speed_max() - best.player_speed_max()) < SPEED_MAX_TOLERANCE &&
         reachesTopSpeedSooner(candidate, best);
}

} // namespace

PlayerTypeSet &PlayerTypeSet::instance() {
  static PlayerTypeSet set(ServerParam::instance(), PlayerParam::instance());
  return set;
}

PlayerTypeSet::PlayerTypeSet(const ServerParam &sp, const PlayerParam &player_param)
    : player_param_(player_param), fastest_type_(sp) {
  rebuildDefaultType(sp);
}

void PlayerTypeSet::rebuildDefaultType(const ServerParam &sp) {
  const PlayerType default_type(sp);
  addType(default_type);
  fastest_type_ = default_type;
}

void PlayerTypeSet::addType(const PlayerType &type) {
  // The built-in count is a guess: a lost player_param must not cost the
  // types that did arrive.
  const int capacity =
      player_param_.received() ? player_param_.player_types() : UNANNOUNCED_TYPE_LIMIT;
  if (static_cast<int>(types_.size()) >= capacity) {
    reporter_.error() << "player types over flow";
    return;
  }
  if (!type.isValid()) {
    return;
  }
  types_.insert(TypeMap::value_type(type.id(), type));
  if (static_cast<int>(types_.size()) == player_param_.player_types()) {
    selectFastestType();
  }
}

void PlayerTypeSet::selectFastestType() {
  for (const TypeMap::value_type &entry : types_) {
    if (isFaster(entry.second, fastest_type_)) {
      fastest_type_ = entry.second;
    }
  }
}

const PlayerType *PlayerTypeSet::describedType(int id) const {
  const TypeMap::const_iterator it = types_.find(id);
  return it == types_.end() ? nullptr : &it->second;
}

const PlayerType *PlayerTypeSet::findType(int id) const {
  if (id == -1) {
    return &fastest_type_;
  }
  const TypeMap::const_iterator it = types_.find(id);
  if (it == types_.end()) {
    reporter_.error() << "PlayerTypeSet: get : player type id error " << id;
    return nullptr;
  }
  return &it->second;
}

} // namespace zanto
