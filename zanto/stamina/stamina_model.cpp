#include "zanto/stamina/stamina_model.h"

#include "zanto/game/uniform_number.h"
#include "zanto/rules/player_type.h"
#include "zanto/visual/seen_player.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

/// Weight of the newest step in the running means of a player's power.
const double HABIT_WEIGHT = 0.2;
/// A step whose power exceeds this share of the maximum counts as a dash.
const double DASH_SHARE = 0.1;
/// Before a player has shown a dash, its dashes are taken at this share of
/// the maximum power.
const double FIRST_DASH_SHARE = 0.8;
/// After this many hidden steps in a row the player is taken to be pushing
/// against the referee, dashing as it does; before, a hidden step costs what
/// the player's steps cost on average.
const int HELD_BACK_STEPS = 3;
/// The noise may make a dash look stronger than the server allows; beyond
/// this share of the maximum power the excess is noise.
const double OVERSHOOT_SHARE = 1.5;

int sideIndex(Side side) {
  return side == LEFT ? 0 : 1;
}

} // namespace

StaminaModel::StaminaModel(const StaminaRules &rules, const TypeRules &default_type)
    : step_rules_(rules), reader_(step_rules_), default_type_(default_type.sanitized()) {
  off_field_ = step_rules_.refreshed(default_type_);
  for (auto &team : tracks_) {
    for (Track &track : team) {
      track.type = default_type_;
      track.estimate = off_field_;
      track.dash_power = FIRST_DASH_SHARE * step_rules_.rules().max_dash_power;
    }
  }
}

// The agent counts the steps of a standing clock only in some play modes;
// in others the clock may stand too (31 views at one cycle of a real free
// kick), so a view at the player's previous time is its next step as well.
bool StaminaModel::oneStepAfter(const SimTime &earlier, const SimTime &later) {
  if (later.cycle == earlier.cycle + 1) {
    return later.stopped == 0;
  }
  return later.cycle == earlier.cycle &&
         (later.stopped == earlier.stopped + 1 || later.stopped == earlier.stopped);
}

StaminaModel::Track *StaminaModel::track(Side side, int unum) {
  return isPlayer(side, unum) ? &tracks_[sideIndex(side)][unum - 1] : nullptr;
}

const StaminaEstimate &StaminaModel::estimate(Side side, int unum) const {
  return isPlayer(side, unum) ? tracks_[sideIndex(side)][unum - 1].estimate : off_field_;
}

void StaminaModel::observe(const SimTime &time, const std::vector<SeenPlayer> &players) {
  for (const SeenPlayer &player : players) {
    Track *followed = track(player.side, player.unum);
    if (followed == nullptr) {
      continue;
    }
    PlayerMotion motion;
    motion.pos = player.pos;
    motion.vel = player.vel;
    motion.body = player.body;
    follow(*followed, player.side, motion, time);
  }
}

void StaminaModel::follow(Track &track, Side side, const PlayerMotion &motion,
                          const SimTime &time) {
  if (track.seen && time == track.time && motion.pos == track.motion.pos &&
      motion.vel == track.motion.vel) {
    return; // the same view again: a step always moves a moving player
  }
  if (track.seen && time.cycle < track.time.cycle) {
    return; // a view held back on the way: its step is past
  }
  if (track.seen && oneStepAfter(track.time, time)) {
    const DashReading reading = reader_.read(track.motion, motion, track.type, side);
    const double power = powerOf(track, reading);
    step_rules_.spend(track.estimate, track.type, power);
    step_rules_.recover(track.estimate, track.type);
    step_rules_.clamp(track.estimate, track.type);
    remember(track, time, power);
  }
  track.seen = true;
  track.time = time;
  track.motion = motion;
}

double StaminaModel::powerOf(Track &track, const DashReading &reading) {
  const double max_power = step_rules_.rules().max_dash_power;
  if (reading.sight == DashSight::Hidden) {
    ++track.hidden_run;
    ++track.estimate.guessed_steps;
    return track.hidden_run >= HELD_BACK_STEPS ? track.dash_power : track.mean_power;
  }
  track.hidden_run = 0;
  double power = reading.effort_power / std::max(track.estimate.effort, 1e-3);
  power = std::min(std::max(power, 0.0), OVERSHOOT_SHARE * max_power);
  if (!std::isfinite(power)) {
    power = 0.0;
  }
  if (reading.sight == DashSight::AtTopSpeed) {
    // The cap hides how much more the dash asked for: the player's habit
    // tells what it asks for when it dashes.
    power = std::max(power, track.dash_power);
  }
  track.mean_power += HABIT_WEIGHT * (power - track.mean_power);
  if (power > DASH_SHARE * max_power) {
    track.dash_power += HABIT_WEIGHT * (power - track.dash_power);
  }
  return power;
}

void StaminaModel::remember(Track &track, const SimTime &time, double power) {
  StepRecord &record = track.history[track.history_next];
  record.time = time;
  record.after = track.estimate;
  record.power = power;
  track.history_next = (track.history_next + 1) % HISTORY;
  track.history_size = std::min(track.history_size + 1, int{HISTORY});
}

void StaminaModel::forget(Track &track) {
  track.history_size = 0;
  track.history_next = 0;
}

void StaminaModel::refreshAll() {
  for (auto &team : tracks_) {
    for (Track &track : team) {
      track.estimate = step_rules_.refreshed(track.type);
      track.estimate.type_known = track.type_named;
      forget(track);
    }
  }
}

void StaminaModel::refreshCapacities() {
  for (auto &team : tracks_) {
    for (Track &track : team) {
      step_rules_.refreshCapacity(track.estimate);
      forget(track);
    }
  }
}

void StaminaModel::refreshPlayer(Side side, int unum) {
  Track *refreshed = track(side, unum);
  if (refreshed == nullptr) {
    return;
  }
  refreshed->estimate = step_rules_.refreshed(refreshed->type);
  refreshed->estimate.type_known = refreshed->type_named;
  refreshed->hidden_run = 0;
  forget(*refreshed);
}

void StaminaModel::setType(Side side, int unum, const PlayerType *type) {
  Track *typed = track(side, unum);
  if (typed == nullptr) {
    return;
  }
  typed->type = type != nullptr ? TypeRules::fromPlayerType(*type).sanitized() : default_type_;
  typed->type_named = type != nullptr;
  typed->estimate.type_known = typed->type_named;
  step_rules_.clamp(typed->estimate, typed->type);
}

void StaminaModel::setCandidates(Side side, int unum,
                                 const std::vector<const PlayerType *> &candidates) {
  Track *typed = track(side, unum);
  if (typed == nullptr) {
    return;
  }
  TypeRules mean{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int count = 0;
  for (const PlayerType *candidate : candidates) {
    if (candidate == nullptr) {
      continue;
    }
    const TypeRules one = TypeRules::fromPlayerType(*candidate).sanitized();
    mean.dash_power_rate += one.dash_power_rate;
    mean.stamina_inc_max += one.stamina_inc_max;
    mean.extra_stamina += one.extra_stamina;
    mean.effort_max += one.effort_max;
    mean.effort_min += one.effort_min;
    mean.player_decay += one.player_decay;
    mean.player_speed_max += one.player_speed_max;
    ++count;
  }
  if (count == 0) {
    setType(side, unum, nullptr);
    return;
  }
  const double share = 1.0 / count;
  mean.dash_power_rate *= share;
  mean.stamina_inc_max *= share;
  mean.extra_stamina *= share;
  mean.effort_max *= share;
  mean.effort_min *= share;
  mean.player_decay *= share;
  mean.player_speed_max *= share;
  typed->type = mean.sanitized();
  typed->type_named = false;
  typed->estimate.type_known = false;
  step_rules_.clamp(typed->estimate, typed->type);
}

void StaminaModel::hear(Side side, int unum, double stamina, double recovery, const SimTime &said) {
  Track *heard = track(side, unum);
  if (heard == nullptr || (!std::isfinite(stamina) && !std::isfinite(recovery))) {
    return;
  }
  replaySince(*heard, said, stamina, recovery);
}

void StaminaModel::replaySince(Track &track, const SimTime &said, double stamina, double recovery) {
  const auto back = [&track](int steps) -> StepRecord & {
    return track.history[(track.history_next - steps + HISTORY) % HISTORY];
  };
  int later = 0; // the newest records, those of steps after the report
  while (later < track.history_size && said < back(later + 1).time) {
    ++later;
  }
  if (later > 0 && later == track.history_size) {
    return; // said before every step still remembered, or before a refresh
  }
  StaminaEstimate base = later == 0 ? track.estimate : back(later + 1).after;
  if (std::isfinite(stamina)) {
    base.stamina = stamina;
  }
  if (std::isfinite(recovery)) {
    base.recovery = recovery;
  }
  base.guessed_steps = 0;
  step_rules_.clamp(base, track.type);
  for (int step = later; step >= 1; --step) {
    StepRecord &record = back(step);
    step_rules_.spend(base, track.type, record.power);
    step_rules_.recover(base, track.type);
    step_rules_.clamp(base, track.type);
    record.after = base;
  }
  base.type_known = track.type_named;
  track.estimate = base;
}

} // namespace zanto
