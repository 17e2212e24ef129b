/*
 * Tracks substitutions from sent to answered. sent queues each change with its send time;
 * typeChanged counts every type change and removes a matching pending change as accepted; refused
 * drops the oldest pending change and remembers what the refusal revealed; forgetUnanswered drops
 * changes left waiting too long. openTypes combines these counts with the world model and the
 * caller's planned changes and asks allowedTypes which types remain.
 */
#include "team/substitution_ledger.h"

#include "team/type_limits.h"
#include "zanto/rules/player_param.h"
#include "zanto/world/coach_world_model.h"

#include <algorithm>

using namespace zanto;

namespace {

// An answer takes a cycle at most; a change unanswered this long was lost
// on the way.
const long ANSWER_WAIT_CYCLES = 20;

} // namespace

void SubstitutionLedger::sent(PlannedSubstitution change, const SimTime &time) {
  change.sent = time;
  pending_.push_back(change);
}

void SubstitutionLedger::forgetUnanswered(const SimTime &now) {
  // The queue is in sending order, so popping from the front stops at the first change still
  // within the wait: sent at cycle 100, a change is dropped once now is 121 or later.
  while (!pending_.empty() && pending_.front().sent.cycle + ANSWER_WAIT_CYCLES < now.cycle) {
    pending_.pop_front();
  }
}

bool SubstitutionLedger::isPending(int unum) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [unum](const PlannedSubstitution &change) { return change.unum == unum; });
}

void SubstitutionLedger::typeChanged(int unum, int type) {
  // Types outside the server's range are ignored entirely, neither counted nor matched.
  if (type < 0 || type >= PlayerParam::instance().player_types()) {
    return;
  }
  // The counter grows on demand, so a type seen for the first time starts from zero.
  if (static_cast<int>(used_in_changes_.size()) <= type) {
    used_in_changes_.resize(type + 1, 0);
  }
  ++used_in_changes_[type];
  // Only a pending change with the same player and type counts as accepted; a change the server
  // made on its own adds to used_in_changes_ but not to changes_made_.
  const auto answered =
      std::find_if(pending_.begin(), pending_.end(), [&](const PlannedSubstitution &change) {
        return change.unum == unum && change.type == type;
      });
  if (answered != pending_.end()) {
    pending_.erase(answered);
    ++changes_made_;
  }
}

std::optional<PlannedSubstitution> SubstitutionLedger::refused(const std::string &reason) {
  if (pending_.empty()) {
    return std::nullopt;
  }
  // Answers come in sending order, so the oldest pending change is taken as the one refused.
  const PlannedSubstitution change = pending_.front();
  pending_.pop_front();
  refused_.insert({change.unum, change.type});
  if (reason == "no_subs_left") {
    subs_exhausted_ = true;
  } else if (reason == "no_left_of_that_type" || reason == "max_of_that_type_on_field") {
    used_up_types_.insert(change.type);
  }
  return change;
}

std::vector<int>
SubstitutionLedger::openTypes(const CoachWorldModel &world, int unum,
                              const std::vector<PlannedSubstitution> &planned) const {
  const PlayerParam &pp = PlayerParam::instance();
  const int type_count = std::max(0, pp.player_types());
  const Side ours = world.ourSide();
  TypeLimits limits;
  limits.pt_max = pp.pt_max();
  limits.allow_mult_default_type = pp.allow_mult_default_type();
  limits.on_field = world.team(ours).typeCounts();
  limits.on_field.resize(type_count, 0);
  limits.used_in_changes = used_in_changes_;
  limits.used_in_changes.resize(type_count, 0);
  // Each pending or planned change is counted as done: the player's current type loses one on the
  // field, and the new type gains one on the field and one use.
  const auto count = [&](const PlannedSubstitution &change) {
    const int old_type = world.playerTypeOf(ours, change.unum);
    if (old_type >= 0 && old_type < type_count) {
      --limits.on_field[old_type];
    }
    if (change.type >= 0 && change.type < type_count) {
      ++limits.on_field[change.type];
      ++limits.used_in_changes[change.type];
    }
  };
  std::for_each(pending_.begin(), pending_.end(), count);
  std::for_each(planned.begin(), planned.end(), count);

  std::vector<int> open = allowedTypes(limits, world.playerTypeOf(ours, unum));
  open.erase(std::remove_if(open.begin(), open.end(),
                            [&](int type) {
                              return used_up_types_.count(type) != 0 || wasRefused(unum, type);
                            }),
             open.end());
  return open;
}
