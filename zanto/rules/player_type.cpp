/*
 * Builds one player type, either the default type from server parameters or a type read from a
 * player_type message, then derives its kickable radius, reachable top speed and the number of
 * full-power dashes to reach it. Named messages are read pair by pair with sscanf and stored
 * through a table of member pointers. Older messages fill the id and the first eleven values by
 * position. Derived values are computed once at construction from whatever was read, and the dash
 * simulation steps the same stamina model that staminaStep offers callers.
 */
#include "zanto/rules/player_type.h"

#include "zanto/diagnostics/printable_text.h"
#include "zanto/diagnostics/reporter.h"
#include "zanto/rules/internal/positional_reader.h"
#include "zanto/rules/rcss_param_parser.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zanto {

namespace {

/// Name words are read into buffers of this size (31 characters and the end).
const int NAME_BUFFER_SIZE = 32;

/// The dash simulation gives up after this many dashes.
const int MAX_SIMULATED_DASHES = 50;

/// A speed this close to the reachable speed counts as reaching it.
const double TOP_SPEED_TOLERANCE = 0.01;

/// True when a width-limited %s conversion stopped inside a longer word: the
/// character after the stored part is still part of the word.
bool wordWasCut(const char *after_word) {
  // For example, a 40-character name read with %31s stores 31 characters, and the character after
  // them is a letter, so the word was cut.
  return *after_word != '\0' && !std::isspace(static_cast<unsigned char>(*after_word));
}

} // namespace

// Id 0 and valid by construction; effort_max takes the server's effort_init, and
// catchable_area_l_stretch keeps its member default of 1.0.
PlayerType::PlayerType(const ServerParam &sp)
    : valid_(true), id_(0), player_speed_max_(sp.player_speed_max()),
      stamina_inc_max_(sp.stamina_inc_max()), player_decay_(sp.player_decay()),
      inertia_moment_(sp.inertia_moment()), dash_power_rate_(sp.dash_power_rate()),
      player_size_(sp.player_size()), kickable_margin_(sp.kickable_margin()),
      kick_rand_(sp.kick_rand()), extra_stamina_(sp.extra_stamina()), effort_max_(sp.effort_init()),
      effort_min_(sp.effort_min()), kick_power_rate_(sp.kick_power_rate()),
      foul_detect_probability_(sp.foul_detect_probability()),
      dist_noise_rate_(sp.dist_noise_rate()), focus_dist_noise_rate_(sp.focus_dist_noise_rate()),
      land_dist_noise_rate_(sp.land_dist_noise_rate()),
      land_focus_dist_noise_rate_(sp.land_focus_dist_noise_rate()) {
  computeDerivedValues(sp);
}

PlayerType::PlayerType(const ServerParam &sp, const char *message, double version)
    : PlayerType(sp, message, version, Reporter()) {}

// A null message is read as empty. The type stays invalid unless the id is read, and derived
// values are still computed from the fields read so far.
PlayerType::PlayerType(const ServerParam &sp, const char *message, double version,
                       const Reporter &reporter) {
  const char *text = message ? message : "";
  if (version >= NAMED_FORMAT_VERSION) {
    readNamed(text, reporter);
  } else {
    readPositional(text);
  }
  computeDerivedValues(sp);
}

void PlayerType::readNamed(const char *message, const Reporter &reporter) {
  int pos = 0;
  if (!readNamedHead(message, pos)) {
    reporter.error() << "PlayerType id read error. " << PrintableText(message);
    return;
  }
  // Stops at the outer ')' that closes the message, or at the end of the text.
  while (message[pos] != '\0' && message[pos] != ')') {
    const char *pair = message + pos;
    char name[NAME_BUFFER_SIZE];
    int name_end = 0;
    double value = 0.0;
    int consumed = 0;
    // consumed stays 0 unless the whole pattern, including ')', matched, because %n only runs
    // after the directives before it succeed. isfinite rejects inf and nan, which %lf accepts. For
    // example, "(player_decay 0.4) " gives name player_decay, value 0.4, consumed 19.
    if (std::sscanf(pair, " ( %31s%n %lf ) %n ", name, &name_end, &value, &consumed) != 2 ||
        consumed == 0 || wordWasCut(pair + name_end) || !std::isfinite(value)) {
      reporter.error() << "PlayerType parameter read error: " << PrintableText(pair);
      return;
    }
    pos += consumed;
    // An unknown name ends the read; pairs stored before it stay stored.
    if (!storeValue(name, value)) {
      reporter.error() << "player_type: param name error " << PrintableText(message + pos);
      return;
    }
  }
}

// The head's first pair carries the id; its name word is not checked.
bool PlayerType::readNamedHead(const char *message, int &consumed) {
  char name[NAME_BUFFER_SIZE];
  int name_end = 0;
  int id = -1;
  int head_length = 0;
  // For "(player_type (id 3)(player_speed_max 1.05))", name is "id", id is 3, and head_length
  // points at "(player_speed_max".
  if (std::sscanf(message, " ( player_type ( %31s%n %d ) %n ", name, &name_end, &id,
                  &head_length) != 2 ||
      head_length == 0 || id < 0 || wordWasCut(message + name_end)) {
    return false;
  }
  id_ = id;
  valid_ = true;
  consumed = head_length;
  return true;
}

bool PlayerType::storeValue(const char *name, double value) {
  // Built once; names are matched by exact, case-sensitive comparison in table order.
  static const struct {
    const char *name;
    double PlayerType::*field;
  } FIELDS[] = {
      {"player_speed_max", &PlayerType::player_speed_max_},
      {"stamina_inc_max", &PlayerType::stamina_inc_max_},
      {"player_decay", &PlayerType::player_decay_},
      {"inertia_moment", &PlayerType::inertia_moment_},
      {"dash_power_rate", &PlayerType::dash_power_rate_},
      {"player_size", &PlayerType::player_size_},
      {"kickable_margin", &PlayerType::kickable_margin_},
      {"kick_rand", &PlayerType::kick_rand_},
      {"extra_stamina", &PlayerType::extra_stamina_},
      {"effort_max", &PlayerType::effort_max_},
      {"effort_min", &PlayerType::effort_min_},
      {"kick_power_rate", &PlayerType::kick_power_rate_},
      {"foul_detect_probability", &PlayerType::foul_detect_probability_},
      {"catchable_area_l_stretch", &PlayerType::catchable_area_l_stretch_},
      {"unum_far_length", &PlayerType::unum_far_length_},
      {"unum_too_far_length", &PlayerType::unum_too_far_length_},
      {"team_far_length", &PlayerType::team_far_length_},
      {"team_too_far_length", &PlayerType::team_too_far_length_},
      {"player_max_observation_length", &PlayerType::player_max_observation_length_},
      {"ball_vel_far_length", &PlayerType::ball_vel_far_length_},
      {"ball_vel_too_far_length", &PlayerType::ball_vel_too_far_length_},
      {"ball_max_observation_length", &PlayerType::ball_max_observation_length_},
      {"flag_chg_far_length", &PlayerType::flag_chg_far_length_},
      {"flag_chg_too_far_length", &PlayerType::flag_chg_too_far_length_},
      {"flag_max_observation_length", &PlayerType::flag_max_observation_length_},
      {"dist_noise_rate", &PlayerType::dist_noise_rate_},
      {"focus_dist_noise_rate", &PlayerType::focus_dist_noise_rate_},
      {"land_dist_noise_rate", &PlayerType::land_dist_noise_rate_},
      {"land_focus_dist_noise_rate", &PlayerType::land_focus_dist_noise_rate_},
  };
  for (const auto &field : FIELDS) {
    if (std::strcmp(name, field.name) == 0) {
      // A name given twice keeps the later value.
      this->*field.field = value;
      return true;
    }
  }
  return false;
}

void PlayerType::readPositional(const char *message) {
  PositionalReader reader(message);
  reader.skipWord();
  int id = -1;
  reader.read(id);
  // The id is taken only when it was read and is not negative; otherwise valid_ keeps its earlier
  // value.
  if (reader.succeeded() && id >= 0) {
    id_ = id;
    valid_ = true;
  }
  // Fixed old-format order: the eleven values follow the id.
  reader.read(player_speed_max_);
  reader.read(stamina_inc_max_);
  reader.read(player_decay_);
  reader.read(inertia_moment_);
  reader.read(dash_power_rate_);
  reader.read(player_size_);
  reader.read(kickable_margin_);
  reader.read(kick_rand_);
  reader.read(extra_stamina_);
  reader.read(effort_max_);
  reader.read(effort_min_);
}

void PlayerType::computeDerivedValues(const ServerParam &sp) {
  // Sum of body radius, kickable margin and ball radius.
  kickableRadius_ = player_size_ + kickable_margin_ + sp.ball_size();
  const double accel = sp.maxpower() * dash_power_rate_ * effort_max_;
  // Steady speed of repeated full dashes: v = decay·v + accel gives v = accel / (1 − decay). For
  // example, maxpower 100, rate 0.006 and effort 1 give accel 0.6; with decay 0.4 that is 1.0,
  // under a player_speed_max of 1.05.
  const double reachable = accel / (1.0 - player_decay_);
  maxReachableSpeed_ = reachable > player_speed_max_ ? player_speed_max_ : reachable;
  // Must follow maxReachableSpeed_, which the simulation compares against.
  dashesToTopSpeed_ = simulateDashesToTopSpeed(sp, accel);
}

// Full-power dashes from rest; once a dash would overshoot player_speed_max
// the acceleration shrinks to what reaches it exactly, and so does the power.
int PlayerType::simulateDashesToTopSpeed(const ServerParam &sp, double accel) const {
  double speed = 0.0;
  double power = sp.maxpower();
  double stamina = sp.stamina_max();
  double effort = effort_max_;
  double recovery = sp.recover_init();
  for (int n = 1; n <= MAX_SIMULATED_DASHES; ++n) {
    // With accel 0.6 and decay 0.4, next runs 0.6, 0.84, 0.936, 0.974, 0.990, 0.996, so against
    // 1.0 − 0.01 the count is 6.
    double next = speed + accel;
    // For example, with a 0.9 cap: from speed 0.336, 0.936 would overshoot, so accel becomes 0.564
    // and next is exactly 0.9.
    if (next > player_speed_max_) {
      accel = player_speed_max_ - speed;
      const double needed = accel / (dash_power_rate_ * effort);
      power = needed < sp.maxpower() ? needed : sp.maxpower();
      next = speed + accel;
    }
    // Checked before the stamina step, so the dash that gets there counts.
    if (next >= maxReachableSpeed_ - TOP_SPEED_TOLERANCE) {
      return n;
    }
    staminaStep(sp, power, stamina, effort, recovery);
    // Checked after the regain, so this stops only when a cycle recovers nothing and stamina is
    // spent.
    if (stamina == 0.0) {
      break;
    }
    // The next dash starts from this dash's speed after decay.
    speed = player_decay_ * next;
  }
  return -1;
}

double PlayerType::powerToHoldTopSpeed(const ServerParam &sp, double effort) const {
  // Solves decay·v + power·rate·effort = v for power: 1.05 × 0.6 / (1 × 0.006) = 105, cut to a
  // maxpower of 100.
  const double power = player_speed_max_ * (1.0 - player_decay_) / (effort * dash_power_rate_);
  return power > sp.maxpower() ? sp.maxpower() : power;
}

void PlayerType::staminaStep(const ServerParam &sp, double power, double &stamina, double &effort,
                             double &recovery) const {
  // A backward dash costs twice its magnitude: power −50 costs 100.
  const double cost = power > 0.0 ? power : -2.0 * power;
  stamina = std::max(0.0, stamina - cost);

  // Thresholds are fractions of stamina_max, checked after the cost and before the regain.
  if (stamina <= sp.recover_dec_thr() * sp.stamina_max() && recovery > sp.recover_min()) {
    recovery = std::max(sp.recover_min(), recovery - sp.recover_dec());
  }

  // Effort moves within this type's effort_min_ and effort_max_, not the server's.
  if (stamina <= sp.effort_dec_thr() * sp.stamina_max()) {
    if (effort > effort_min_) {
      effort = std::max(effort_min_, effort - sp.effort_dec());
    }
  } else if (stamina >= sp.effort_inc_thr() * sp.stamina_max() && effort < effort_max_) {
    effort = std::min(effort_max_, effort + sp.effort_inc());
  }

  // The regain scales with the recovery just updated, capped at stamina_max.
  stamina = std::min(sp.stamina_max(), stamina + stamina_inc_max_ * recovery);
}

} // namespace zanto
