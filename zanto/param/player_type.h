#ifndef ZANTO_PARAM_PLAYER_TYPE_H
#define ZANTO_PARAM_PLAYER_TYPE_H

namespace zanto {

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
  void readNamed(const char *message);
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

  double kickableRadius_ = 0.0;
  double maxReachableSpeed_ = 0.0;
  int dashesToTopSpeed_ = -1;
};

} // namespace zanto

#endif
