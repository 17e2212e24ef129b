#include "team/type_candidates.h"

#include "zanto/rules/server_param.h"

#include <algorithm>
#include <limits>

using zanto::PlayerType;
using zanto::ServerParam;

namespace {

// Types whose top speeds differ by less than this count as equally fast.
const double SPEED_TOLERANCE = 0.01;

// A count of -1 means the type never reaches its top speed from rest, which
// is slower than any count, not quicker.
int dashesOrNever(const PlayerType &type) {
  return type.dashesToTopSpeed() < 0 ? std::numeric_limits<int>::max() : type.dashesToTopSpeed();
}

} // namespace

TypeCandidates::TypeCandidates(const ServerParam &sp) : sp_(sp) {}

void TypeCandidates::add(const PlayerType &type, int count) {
  for (int i = 0; i < count; ++i) {
    candidates_.push_back(type);
  }
}

double TypeCandidates::staminaUse(const PlayerType &type, const ServerParam &sp) {
  return type.powerToHoldTopSpeed(sp, type.effort_max()) - type.stamina_inc_max();
}

int TypeCandidates::takeBest() {
  if (candidates_.empty()) {
    return -1;
  }
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const PlayerType &a, const PlayerType &b) {
                     return a.maxReachableSpeed() > b.maxReachableSpeed();
                   });
  const std::size_t best = bestIndex();
  const int id = candidates_[best].id();
  candidates_.erase(candidates_.begin() + static_cast<std::ptrdiff_t>(best));
  return id;
}

// Walks the list, fastest first, for as long as the next entry is nearly as
// fast as the best so far. The best speed follows the best entry, so a chain
// of slightly slower entries that each reach top speed sooner can be walked.
std::size_t TypeCandidates::bestIndex() const {
  std::size_t best = 0;
  double best_speed = candidates_[0].maxReachableSpeed();
  int fewest_dashes = 100;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const PlayerType &entry = candidates_[i];
    const int dashes = dashesOrNever(entry);
    if (dashes < fewest_dashes) {
      best = i;
      best_speed = entry.maxReachableSpeed();
      fewest_dashes = dashes;
    } else if (dashes == fewest_dashes &&
               staminaUse(entry, sp_) < staminaUse(candidates_[best], sp_)) {
      best = i;
      best_speed = entry.maxReachableSpeed();
    }
    if (i + 1 == candidates_.size() ||
        best_speed - SPEED_TOLERANCE > candidates_[i + 1].maxReachableSpeed()) {
      break;
    }
  }
  return best;
}
