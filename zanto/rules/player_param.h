#ifndef ZANTO_RULES_PLAYER_PARAM_H
#define ZANTO_RULES_PLAYER_PARAM_H

#include "zanto/diagnostics/reporter.h"

#include <boost/scoped_ptr.hpp>

namespace zanto {

class ParamMap;

/// The heterogeneous-player parameters the server announces after
/// registration: how many player types exist, how a team may use them, and the
/// ranges the server drew the types from. The program shares one instance.
class PlayerParam {
public:
  static PlayerParam &instance();

  PlayerParam();
  ~PlayerParam();
  PlayerParam(const PlayerParam &) = delete;
  PlayerParam &operator=(const PlayerParam &) = delete;

  /// Reads a player_param message: named pairs from protocol version 8 on,
  /// positional values below it. Values read before a failure stay stored; a
  /// count of player types outside a sane range is refused.
  bool readParamMessage(const char *message, double version);
  /// Whether a message was read in full: until then player_types is only
  /// the built-in guess, not the server's count.
  bool received() const { return received_; }

  ParamMap &paramMap() { return *param_map_; }
  const ParamMap &paramMap() const { return *param_map_; }

  /// Where the values a message cannot set are reported.
  void setReporter(const Reporter &reporter);

  int player_types() const { return player_types_; }
  int subs_max() const { return subs_max_; }
  int pt_max() const { return pt_max_; }
  bool allow_mult_default_type() const { return allow_mult_default_type_; }

  double player_speed_max_delta_min() const { return player_speed_max_delta_min_; }
  double player_speed_max_delta_max() const { return player_speed_max_delta_max_; }
  double stamina_inc_max_delta_factor() const { return stamina_inc_max_delta_factor_; }
  double player_decay_delta_min() const { return player_decay_delta_min_; }
  double player_decay_delta_max() const { return player_decay_delta_max_; }
  double inertia_moment_delta_factor() const { return inertia_moment_delta_factor_; }
  double dash_power_rate_delta_min() const { return dash_power_rate_delta_min_; }
  double dash_power_rate_delta_max() const { return dash_power_rate_delta_max_; }
  double player_size_delta_factor() const { return player_size_delta_factor_; }
  double kickable_margin_delta_min() const { return kickable_margin_delta_min_; }
  double kickable_margin_delta_max() const { return kickable_margin_delta_max_; }
  double kick_rand_delta_factor() const { return kick_rand_delta_factor_; }
  double extra_stamina_delta_min() const { return extra_stamina_delta_min_; }
  double extra_stamina_delta_max() const { return extra_stamina_delta_max_; }
  double effort_max_delta_factor() const { return effort_max_delta_factor_; }
  double effort_min_delta_factor() const { return effort_min_delta_factor_; }

  int random_seed() const { return random_seed_; }
  double new_dash_power_rate_delta_min() const { return new_dash_power_rate_delta_min_; }
  double new_dash_power_rate_delta_max() const { return new_dash_power_rate_delta_max_; }
  double new_stamina_inc_max_delta_factor() const { return new_stamina_inc_max_delta_factor_; }

  // Sent by servers of protocol version 19.
  double kick_power_rate_delta_min() const { return kick_power_rate_delta_min_; }
  double kick_power_rate_delta_max() const { return kick_power_rate_delta_max_; }
  double foul_detect_probability_delta_factor() const {
    return foul_detect_probability_delta_factor_;
  }
  double catchable_area_l_stretch_min() const { return catchable_area_l_stretch_min_; }
  double catchable_area_l_stretch_max() const { return catchable_area_l_stretch_max_; }

private:
  void registerParams();
  bool readNamed(const char *message);
  bool readPositional(const char *message);

  boost::scoped_ptr<ParamMap> param_map_;
  Reporter reporter_;
  bool received_ = false;

  int player_types_ = 7;
  int subs_max_ = 3;
  int pt_max_ = 3;
  // The server sends this rule only from protocol version 12 on; its own
  // default, which holds for older clients, is false.
  bool allow_mult_default_type_ = false;

  double player_speed_max_delta_min_ = 0.0;
  double player_speed_max_delta_max_ = 0.0;
  double stamina_inc_max_delta_factor_ = 0.0;
  double player_decay_delta_min_ = 0.0;
  double player_decay_delta_max_ = 0.0;
  double inertia_moment_delta_factor_ = 25.0;
  double dash_power_rate_delta_min_ = 0.0;
  double dash_power_rate_delta_max_ = 0.0;
  double player_size_delta_factor_ = -100.0;
  double kickable_margin_delta_min_ = 0.0;
  double kickable_margin_delta_max_ = 0.2;
  double kick_rand_delta_factor_ = 0.5;
  double extra_stamina_delta_min_ = 0.0;
  double extra_stamina_delta_max_ = 100.0;
  double effort_max_delta_factor_ = -0.002;
  double effort_min_delta_factor_ = -0.002;

  int random_seed_ = -1;
  double new_dash_power_rate_delta_min_ = 0.0;
  double new_dash_power_rate_delta_max_ = 0.002;
  double new_stamina_inc_max_delta_factor_ = -10000.0;

  double kick_power_rate_delta_min_ = 0.0;
  double kick_power_rate_delta_max_ = 0.0;
  double foul_detect_probability_delta_factor_ = 0.0;
  double catchable_area_l_stretch_min_ = 1.0;
  double catchable_area_l_stretch_max_ = 1.3;
};

} // namespace zanto

#endif
