/*
 * Builds the block of server parameters that the physics uses by reading each one by name from the
 * server table of the given parameter sets, so the physics holds plain numbers from then on.
 */
#include "practice/parameters/physics_params.h"

namespace practice {

// Only the server table is read. The pitch half-length and half-width are not looked up and keep
// the struct's defaults of 52.5 and 34.0. The noise flag comes from the caller's argument, so no
// table entry can switch it.
PhysicsParams PhysicsParams::from(const ParameterSets &params, bool noise) {
  const ParamTable &sp = params.server();
  PhysicsParams p;
  p.goal_width = sp.real("goal_width");
  p.ball_size = sp.real("ball_size");
  p.ball_decay = sp.real("ball_decay");
  p.ball_rand = sp.real("ball_rand");
  p.ball_speed_max = sp.real("ball_speed_max");
  p.ball_accel_max = sp.real("ball_accel_max");
  p.kick_power_rate = sp.real("kick_power_rate");
  p.player_rand = sp.real("player_rand");
  p.maxpower = sp.real("maxpower");
  p.maxmoment = sp.real("maxmoment");
  p.minmoment = sp.real("minmoment");
  p.stamina_max = sp.real("stamina_max");
  p.recover_dec_thr = sp.real("recover_dec_thr");
  p.recover_min = sp.real("recover_min");
  p.recover_dec = sp.real("recover_dec");
  p.recover_init = sp.real("recover_init");
  p.effort_dec_thr = sp.real("effort_dec_thr");
  p.effort_dec = sp.real("effort_dec");
  p.effort_inc_thr = sp.real("effort_inc_thr");
  p.effort_inc = sp.real("effort_inc");
  p.stamina_capacity = sp.real("stamina_capacity");
  p.min_dash_power = sp.real("min_dash_power");
  p.max_dash_power = sp.real("max_dash_power");
  p.side_dash_rate = sp.real("side_dash_rate");
  p.back_dash_rate = sp.real("back_dash_rate");
  p.dash_angle_step = sp.real("dash_angle_step");
  p.min_dash_angle = sp.real("min_dash_angle");
  p.max_dash_angle = sp.real("max_dash_angle");
  p.slowness_on_top_for_left_team = sp.real("slowness_on_top_for_left_team");
  p.slowness_on_top_for_right_team = sp.real("slowness_on_top_for_right_team");
  p.noise = noise;
  return p;
}

} // namespace practice
