#include "zanto/param/coach_config.h"

#include "zanto/param/param_map.h"

namespace zanto {

CoachConfig::CoachConfig() {
  setDefaults();
}

void CoachConfig::setDefaults() {
  team_name_ = "VESKAR_base";
  coach_name_ = "Coach_base";
  version_ = 9.4;
  use_coach_name_ = false;
  interval_msec_ = 50;
  server_wait_seconds_ = 5;
  host_ = "localhost";
  port_ = 6002;
  compression_ = -1;
  use_eye_ = true;
  hear_say_ = true;
  analyze_player_type_ = true;
  use_advise_ = true;
  use_freeform_ = true;
  use_hetero_ = true;
  use_team_graphic_ = false;
  max_team_graphic_per_cycle_ = 32;
  log_dir_ = "/tmp";
  log_ext_ = ".log";
  debug_ = false;
  debug_system_ = false;
  debug_sensor_ = false;
  debug_world_ = false;
  debug_action_ = false;
  debug_intercept_ = false;
  debug_kick_ = false;
  debug_dribble_ = false;
  debug_pass_ = false;
  debug_cross_ = false;
  debug_shoot_ = false;
  debug_clear_ = false;
  debug_team_ = false;
  debug_role_ = false;
}

void CoachConfig::registerOptions(ParamMap &param_map) {
  ParamMap::Adder &add = param_map.add();
  add("team_name", "t", &team_name_, "");
  add("version", "v", &version_, "");
  add("coach_name", "", &coach_name_, "");
  add("use_coach_name", "", &use_coach_name_, "");
  add("interval_msec", "", &interval_msec_, "");
  add("server_wait_seconds", "", &server_wait_seconds_, "");
  add("host", "h", &host_, "");
  add("port", "", &port_, "");
  add("compression", "", &compression_, "");
  add("use_eye", "", &use_eye_, "");
  add("hear_say", "", &hear_say_, "");
  add("analyze_player_type", "", &analyze_player_type_, "");
  add("use_advise", "", &use_advise_, "");
  add("use_freeform", "", &use_freeform_, "");
  add("use_hetero", "", &use_hetero_, "");
  add("use_team_graphic", "", &use_team_graphic_, "");
  add("max_team_graphic_per_cycle", "", &max_team_graphic_per_cycle_, "");
  add("log_dir", "", &log_dir_, "");
  add("log_ext", "", &log_ext_, "");
  // The debug options are switches: their bare name on the command line turns them on.
  add("debug", "", BoolSwitch(&debug_), "");
  add("debug_system", "", BoolSwitch(&debug_system_), "");
  add("debug_sensor", "", BoolSwitch(&debug_sensor_), "");
  add("debug_world", "", BoolSwitch(&debug_world_), "");
  add("debug_action", "", BoolSwitch(&debug_action_), "");
  add("debug_intercept", "", BoolSwitch(&debug_intercept_), "");
  add("debug_kick", "", BoolSwitch(&debug_kick_), "");
  add("debug_dribble", "", BoolSwitch(&debug_dribble_), "");
  add("debug_pass", "", BoolSwitch(&debug_pass_), "");
  add("debug_cross", "", BoolSwitch(&debug_cross_), "");
  add("debug_shoot", "", BoolSwitch(&debug_shoot_), "");
  add("debug_clear", "", BoolSwitch(&debug_clear_), "");
  add("debug_team", "", BoolSwitch(&debug_team_), "");
  add("debug_role", "", BoolSwitch(&debug_role_), "");
}

} // namespace zanto
