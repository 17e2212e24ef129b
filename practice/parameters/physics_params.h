#ifndef PRACTICE_PARAMETERS_PHYSICS_PARAMS_H
#define PRACTICE_PARAMETERS_PHYSICS_PARAMS_H

#include "practice/parameters/parameter_sets.h"

namespace practice {

/// The server parameters the physics reads every step, taken once from the
/// announced parameter set.
struct PhysicsParams {
  double pitch_half_length = 52.5;
  double pitch_half_width = 34.0;
  double goal_width = 14.02;
  double ball_size = 0.085;
  double ball_decay = 0.94;
  double ball_rand = 0.05;
  double ball_speed_max = 3.0;
  double ball_accel_max = 2.7;
  double kick_power_rate = 0.027;
  double player_rand = 0.1;
  double maxpower = 100.0;
  double maxmoment = 180.0;
  double minmoment = -180.0;
  double stamina_max = 8000.0;
  double recover_dec_thr = 0.3;
  double recover_min = 0.5;
  double recover_dec = 0.002;
  double recover_init = 1.0;
  double effort_dec_thr = 0.3;
  double effort_dec = 0.005;
  double effort_inc_thr = 0.6;
  double effort_inc = 0.01;
  /// Negative: a player's stamina comes back without limit.
  double stamina_capacity = 130600.0;
  double min_dash_power = 0.0;
  double max_dash_power = 100.0;
  /// A dash at an angle to the body pushes by these shares of its power: 1
  /// ahead, side_dash_rate at 90 degrees, back_dash_rate behind; its
  /// direction is taken within [min_dash_angle, max_dash_angle], in steps of
  /// dash_angle_step degrees.
  double side_dash_rate = 0.4;
  double back_dash_rate = 0.7;
  double dash_angle_step = 1.0;
  double min_dash_angle = -180.0;
  double max_dash_angle = 180.0;
  /// Dashes in the half with y < 0 are slowed by these divisors.
  double slowness_on_top_for_left_team = 1.0;
  double slowness_on_top_for_right_team = 1.0;
  bool noise = true;

  static PhysicsParams from(const ParameterSets &params, bool noise);
};

} // namespace practice

#endif
