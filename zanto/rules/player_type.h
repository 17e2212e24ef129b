#ifndef ZANTO_RULES_PLAYER_TYPE_H
#define ZANTO_RULES_PLAYER_TYPE_H

namespace zanto {

class Reporter;
class ServerParam;

/// One heterogeneous player type: the eleven values the server announces and
/// the speed and reach values derived from them, which the coach ranks types
/// by. Type 0, the default type, takes its values from the server parameters.
class PlayerType {
public:
  /// The default type, built from the server parameters.
  explicit PlayerType(const ServerParam &sp);
  /// A type read from a player_type message: named pairs from protocol
  /// version 8 on, positional values below it. Values the message does not
  /// give stay 0.
  PlayerType(const ServerParam &sp, const char *message, double version);
  /// The same, reporting what cannot be read to `reporter`.
  PlayerType(const ServerParam &sp, const char *message, double version, const Reporter &reporter);

  /// False when the message's id could not be read; such a type has no place
  /// in the type set.
  bool isValid() const { return valid_; }

  int id() const { return id_; }
  double player_speed_max() const { return player_speed_max_; }
  double stamina_inc_max() const { return stamina_inc_max_; }
  double player_decay() const { return player_decay_; }
  double inertia_moment() const { return inertia_moment_; }
  double dash_power_rate() const { return dash_power_rate_; }
  double player_size() const { return player_size_; }
  double kickable_margin() const { return kickable_margin_; }
  double kick_rand() const { return kick_rand_; }
  double extra_stamina() const { return extra_stamina_; }
  double effort_max() const { return effort_max_; }
  double effort_min() const { return effort_min_; }

  // Sent by servers of protocol version 19. The default type takes those
  // that are server parameters; the observation lengths it leaves 0.
  double kick_power_rate() const { return kick_power_rate_; }
  double foul_detect_probability() const { return foul_detect_probability_; }
  double catchable_area_l_stretch() const { return catchable_area_l_stretch_; }
  double unum_far_length() const { return unum_far_length_; }
  double unum_too_far_length() const { return unum_too_far_length_; }
  double team_far_length() const { return team_far_length_; }
  double team_too_far_length() const { return team_too_far_length_; }
  double player_max_observation_length() const { return player_max_observation_length_; }
  double ball_vel_far_length() const { return ball_vel_far_length_; }
  double ball_vel_too_far_length() const { return ball_vel_too_far_length_; }
  double ball_max_observation_length() const { return ball_max_observation_length_; }
  double flag_chg_far_length() const { return flag_chg_far_length_; }
  double flag_chg_too_far_length() const { return flag_chg_too_far_length_; }
  double flag_max_observation_length() const { return flag_max_observation_length_; }
  double dist_noise_rate() const { return dist_noise_rate_; }
  double focus_dist_noise_rate() const { return focus_dist_noise_rate_; }
  double land_dist_noise_rate() const { return land_dist_noise_rate_; }
  double land_focus_dist_noise_rate() const { return land_focus_dist_noise_rate_; }

  double kickableRadius() const { return kickableRadius_; }
  double maxReachableSpeed() const { return maxReachableSpeed_; }
  /// Full-power dashes from rest until the speed is within 0.01 of
  /// maxReachableSpeed(); -1 when the simulated 50 dashes do not get there.
  int dashesToTopSpeed() const { return dashesToTopSpeed_; }

  /// The dash power that keeps player_speed_max() at the given effort, at most
  /// the server's maximum power.
  double powerToHoldTopSpeed(const ServerParam &sp, double effort) const;

  /// One cycle of the server's stamina model after a dash of the given power.
  void staminaStep(const ServerParam &sp, double power, double &stamina, double &effort,
                   double &recovery) const;

private:
  void readNamed(const char *message, const Reporter &reporter);
  bool readNamedHead(const char *message, int &consumed);
  bool storeValue(const char *name, double value);
  void readPositional(const char *message);
  void computeDerivedValues(const ServerParam &sp);
  int simulateDashesToTopSpeed(const ServerParam &sp, double accel) const;

  bool valid_ = false;
  int id_ = 0;
  double player_speed_max_ = 0.0;
  double stamina_inc_max_ = 0.0;
  double player_decay_ = 0.0;
  double inertia_moment_ = 0.0;
  double dash_power_rate_ = 0.0;
  double player_size_ = 0.0;
  double kickable_margin_ = 0.0;
  double kick_rand_ = 0.0;
  double extra_stamina_ = 0.0;
  double effort_max_ = 0.0;
  double effort_min_ = 0.0;

  double kick_power_rate_ = 0.0;
  double foul_detect_probability_ = 0.0;
  double catchable_area_l_stretch_ = 1.0;
  double unum_far_length_ = 0.0;
  double unum_too_far_length_ = 0.0;
  double team_far_length_ = 0.0;
  double team_too_far_length_ = 0.0;
  double player_max_observation_length_ = 0.0;
  double ball_vel_far_length_ = 0.0;
  double ball_vel_too_far_length_ = 0.0;
  double ball_max_observation_length_ = 0.0;
  double flag_chg_far_length_ = 0.0;
  double flag_chg_too_far_length_ = 0.0;
  double flag_max_observation_length_ = 0.0;
  double dist_noise_rate_ = 0.0;
  double focus_dist_noise_rate_ = 0.0;
  double land_dist_noise_rate_ = 0.0;
  double land_focus_dist_noise_rate_ = 0.0;

  double kickableRadius_ = 0.0;
  double maxReachableSpeed_ = 0.0;
  int dashesToTopSpeed_ = -1;
};

} // namespace zanto

#endif
