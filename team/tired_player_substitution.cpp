#include "team/tired_player_substitution.h"

#include "team/type_candidates.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"
#include "zanto/world/match_periods.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace zanto;

namespace {

// An answer takes a cycle at most; a change unanswered this long was lost
// on the way, and its player may be planned again.
const long ANSWER_WAIT_CYCLES = 20;

int withinInt(long value) {
  return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, value)));
}

} // namespace

bool TiredPlayerSubstitution::acceptsChangeIn(int play_mode_kind) {
  switch (play_mode_kind) {
  case PlayOn:
  case BeforeKickOff:
  case TimeOver:
  case HalfTime:
  case TimeExtended:
  case PenaltySetup:
  case PenaltyReady:
  case PenaltyTaken:
  case PenaltyMiss:
  case PenaltyScore:
  case PenaltyOnfield:
  case PenaltyFoul:
  case NoMode:
    return false;
  default:
    return true;
  }
}

std::vector<PlannedSubstitution> TiredPlayerSubstitution::plan(const CoachWorldModel &world) {
  std::vector<PlannedSubstitution> planned;
  const SimTime &now = world.time();
  forgetUnanswered(now);
  if (subs_exhausted_ || !acceptsChangeIn(world.playMode().kind())) {
    return planned;
  }
  // A break's changes are undone by the kick-off's refresh; after normal time
  // the server takes none.
  const MatchPeriods periods = MatchPeriods::fromServerParam(ServerParam::instance());
  if (now.cycle <= 0 || now.cycle >= periods.normalTimeEnd()) {
    return planned;
  }
  SubstitutionMoment moment;
  moment.half = periods.halfOf(now.cycle);
  moment.normal_halves = periods.normalHalves();
  moment.cycles_left_in_half = withinInt(periods.cyclesLeftInHalf(now.cycle));
  moment.changes_made = changes_made_ + static_cast<int>(pending_.size());
  moment.subs_max = PlayerParam::instance().subs_max();
  const int allowed = planner_.changesAllowedNow(moment);
  if (allowed <= 0) {
    return planned;
  }
  for (const TiredPlayer &tired : planner_.tiredPlayers(conditionsOf(world), moment)) {
    if (static_cast<int>(planned.size()) >= allowed) {
      break;
    }
    const int type = chooseType(world, tired.condition.unum, planned);
    if (type >= 0) {
      planned.push_back(PlannedSubstitution{tired, type, now});
    }
  }
  return planned;
}

// Our field players on the field with what the coach believes of them. The
// goalie is whoever a view ever showed as one, number 1 until a view did.
std::vector<PlayerCondition> TiredPlayerSubstitution::conditionsOf(const CoachWorldModel &world) {
  const Side ours = world.ourSide();
  std::vector<PlayerCondition> conditions;
  if (ours != LEFT && ours != RIGHT) {
    return conditions;
  }
  const TeamState::PlayerRefs &players = world.team(ours).players();
  for (const SeenPlayer *player : players) {
    if (player->goalie) {
      goalies_.insert(player->unum);
    }
  }
  for (const SeenPlayer *player : players) {
    const int unum = player->unum;
    const bool goalie = goalies_.count(unum) != 0 || (goalies_.empty() && unum == 1);
    if (goalie || unum < 1 || unum > 11 || isPending(unum)) {
      continue;
    }
    const StaminaEstimate &estimate = world.stamina().estimate(ours, unum);
    if (!std::isfinite(estimate.stamina) || !std::isfinite(estimate.recovery) ||
        !std::isfinite(estimate.capacity)) {
      continue;
    }
    PlayerCondition condition;
    condition.unum = unum;
    condition.stamina = estimate.stamina;
    condition.recovery = estimate.recovery;
    condition.capacity = estimate.capacity;
    const PlayerType *type =
        PlayerTypeSet::instance().describedType(world.playerTypeOf(ours, unum));
    condition.stamina_inc_max =
        type != nullptr ? type->stamina_inc_max() : ServerParam::instance().stamina_inc_max();
    conditions.push_back(condition);
  }
  return conditions;
}

bool TiredPlayerSubstitution::isPending(int unum) const {
  return std::any_of(pending_.begin(), pending_.end(), [unum](const PlannedSubstitution &change) {
    return change.player.condition.unum == unum;
  });
}

// The kick-off ranking among the types the server's counts still allow,
// counting the changes on their way as made.
int TiredPlayerSubstitution::chooseType(const CoachWorldModel &world, int unum,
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
  const auto count = [&](const PlannedSubstitution &change) {
    const int old_type = world.playerTypeOf(ours, change.player.condition.unum);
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

  TypeCandidates candidates(ServerParam::instance());
  for (const int type : allowedTypes(limits, world.playerTypeOf(ours, unum))) {
    const PlayerType *known = PlayerTypeSet::instance().describedType(type);
    if (known != nullptr && used_up_types_.count(type) == 0 && !planner_.wasRefused(unum, type)) {
      candidates.add(*known, 1);
    }
  }
  return candidates.takeBest();
}

void TiredPlayerSubstitution::sent(PlannedSubstitution change, const SimTime &time) {
  change.sent = time;
  pending_.push_back(change);
}

void TiredPlayerSubstitution::forgetUnanswered(const SimTime &now) {
  while (!pending_.empty() && pending_.front().sent.cycle + ANSWER_WAIT_CYCLES < now.cycle) {
    pending_.pop_front();
  }
}

void TiredPlayerSubstitution::typeChanged(int unum, int type) {
  if (type < 0 || type >= PlayerParam::instance().player_types()) {
    return;
  }
  if (static_cast<int>(used_in_changes_.size()) <= type) {
    used_in_changes_.resize(type + 1, 0);
  }
  ++used_in_changes_[type];
  const auto answered =
      std::find_if(pending_.begin(), pending_.end(), [&](const PlannedSubstitution &change) {
        return change.player.condition.unum == unum && change.type == type;
      });
  if (answered != pending_.end()) {
    pending_.erase(answered);
    ++changes_made_;
  }
}

std::optional<PlannedSubstitution> TiredPlayerSubstitution::refused(const std::string &reason) {
  if (pending_.empty()) {
    return std::nullopt;
  }
  const PlannedSubstitution change = pending_.front();
  pending_.pop_front();
  planner_.rememberRefusal(change.player.condition.unum, change.type);
  if (reason == "no_subs_left") {
    subs_exhausted_ = true;
  } else if (reason == "no_left_of_that_type" || reason == "max_of_that_type_on_field") {
    used_up_types_.insert(change.type);
  }
  return change;
}
