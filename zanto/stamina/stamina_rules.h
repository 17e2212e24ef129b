#ifndef ZANTO_STAMINA_STAMINA_RULES_H
#define ZANTO_STAMINA_STAMINA_RULES_H

namespace zanto {

class PlayerType;
class ServerParam;

/// The server's stamina and dash parameters that every player shares, as
/// the server_param message gives them (rcssserver 19 defaults until then).
struct StaminaRules {
  double stamina_max = 8000.0;
  /// Below zero the server keeps no capacity.
  double stamina_capacity = 130600.0;
  double recover_init = 1.0;
  double recover_dec_thr = 0.3;
  double recover_dec = 0.002;
  double recover_min = 0.5;
  double effort_dec_thr = 0.3;
  double effort_dec = 0.005;
  double effort_inc_thr = 0.6;
  double effort_inc = 0.01;
  double max_dash_power = 100.0;
  double min_dash_power = 0.0;
  double side_dash_rate = 0.4;
  double back_dash_rate = 0.7;
  double slowness_on_top_left = 1.0;
  double slowness_on_top_right = 1.0;
  /// The largest share of a player's speed the server adds as noise to each
  /// coordinate of its velocity.
  double player_rand = 0.1;

  static StaminaRules fromServerParam(const ServerParam &sp);

  /// The same rules with every value the model could not work with (not a
  /// number, a negative maximum, a minimum above its maximum) replaced by
  /// its default, so that no server message can make an estimate NaN.
  StaminaRules sanitized() const;

  bool hasCapacity() const { return stamina_capacity >= 0.0; }
};

/// What one player type changes in the stamina model and in the motion the
/// coach reads dashes from.
struct TypeRules {
  double dash_power_rate = 0.006;
  double stamina_inc_max = 45.0;
  double extra_stamina = 50.0;
  double effort_max = 1.0;
  double effort_min = 0.6;
  double player_decay = 0.4;
  double player_speed_max = 1.05;

  static TypeRules fromPlayerType(const PlayerType &type);
  /// The default type, whose values are the server's own player parameters.
  static TypeRules fromServerParam(const ServerParam &sp);

  /// As StaminaRules::sanitized, for one type.
  TypeRules sanitized() const;
};

} // namespace zanto

#endif
