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
  motion_analysis_ = false;
  team_graphic_file_ = "";
  init_retry_ = false;
  stamina_log_ = "";
  substitute_tired_ = false;
  sub_first_half_changes_ = 1;
  sub_min_cycles_left_ = 300;
  sub_recovery_below_ = 1.0;
  sub_capacity_share_ = 0.5;
}

void CoachConfig::registerOptions(ParamMap &param_map, OptionHelp help) {
  const bool described = help == OptionHelp::Described;
  auto text = [described](const char *description) { return described ? description : ""; };
  ParamMap::Adder &add = param_map.add();
  add("team_name", "t", &team_name_, text("team name, 1 to 15 letters, digits, '-' or '_'."));
  add("version", "v", &version_,
      text("coach protocol version to speak with the server, such as 9.4 or 19; sent in the "
           "init command (this is not the program's own version)."));
  add("coach_name", "", &coach_name_, text("coach name, sent only with use_coach_name on."));
  add("use_coach_name", "", &use_coach_name_, text("send the coach name in the init command."));
  add("interval_msec", "", &interval_msec_, text("wait of the client loop in milliseconds."));
  add("server_wait_seconds", "", &server_wait_seconds_,
      text("seconds of server silence before the coach gives up."));
  add("host", "h", &host_, text("host name or address of the server; -h is the host, not help."));
  add("port", "", &port_, text("UDP port of the server for the online coach."));
  add("compression", "", &compression_,
      text("compression level 1 to 9 to ask for after registration; other values: none."));
  add("use_eye", "", &use_eye_, text("ask for a global view every cycle."));
  add("hear_say", "", &hear_say_, text("decode what the team's players say."));
  add("analyze_player_type", "", &analyze_player_type_,
      text("work out the player types of the other team."));
  add("use_advise", "", &use_advise_, text("kept for configuration files; no effect."));
  add("use_freeform", "", &use_freeform_,
      text("tell the players the opponents' types in freeform messages."));
  add("use_hetero", "", &use_hetero_, text("assign player types to the team before kick-off."));
  add("use_team_graphic", "", &use_team_graphic_,
      text("send the team logo named by team_graphic_file before kick-off."));
  add("max_team_graphic_per_cycle", "", &max_team_graphic_per_cycle_,
      text("most logo tiles sent in one cycle."));
  add("log_dir", "", &log_dir_, text("directory of the debug log file."));
  add("log_ext", "", &log_ext_, text("file name ending of the debug log file."));
  // The debug options are switches: their bare name on the command line turns them on.
  add("debug", "", BoolSwitch(&debug_),
      text("write a debug log; the debug_* switches choose what."));
  add("debug_system", "", BoolSwitch(&debug_system_), text("log system records."));
  add("debug_sensor", "", BoolSwitch(&debug_sensor_), text("log sensor records."));
  add("debug_world", "", BoolSwitch(&debug_world_), text("log world model records."));
  add("debug_action", "", BoolSwitch(&debug_action_), text("log action records."));
  add("debug_intercept", "", BoolSwitch(&debug_intercept_), text("log intercept records."));
  add("debug_kick", "", BoolSwitch(&debug_kick_), text("log kick records."));
  add("debug_dribble", "", BoolSwitch(&debug_dribble_), text("log dribble records."));
  add("debug_pass", "", BoolSwitch(&debug_pass_), text("log pass records."));
  add("debug_cross", "", BoolSwitch(&debug_cross_), text("log cross records."));
  add("debug_shoot", "", BoolSwitch(&debug_shoot_), text("log shoot records."));
  add("debug_clear", "", BoolSwitch(&debug_clear_), text("log clear records."));
  add("debug_team", "", BoolSwitch(&debug_team_), text("log team records."));
  add("debug_role", "", BoolSwitch(&debug_role_), text("log role records."));
  add("motion_analysis", "", &motion_analysis_,
      text("also name opponent types from how their speed decays between views."));
  add("team_graphic_file", "", &team_graphic_file_,
      text("XPM file of the team logo, at most 256 x 64 pixels."));
  add("init_retry", "", &init_retry_,
      text("send the init again every half second while the server has no such team."));
  add("stamina_log", "", &stamina_log_,
      text("CSV file of every player's estimated stamina, effort, recovery and capacity at "
           "every global view; none when empty."));
  add("substitute_tired", "", &substitute_tired_,
      text("substitute exhausted field players at stops of play, within subs_max."));
  add("sub_first_half_changes", "", &sub_first_half_changes_,
      text("substitutions that may be spent before the last normal half."));
  add("sub_min_cycles_left", "", &sub_min_cycles_left_,
      text("no substitution with fewer cycles than this left in the half."));
  add("sub_recovery_below", "", &sub_recovery_below_,
      text("a player whose recovery is below this is exhausted."));
  add("sub_capacity_share", "", &sub_capacity_share_,
      text("a player whose stamina capacity left is below this share of what full recovery "
           "takes to the end of the half is exhausted."));
}

} // namespace zanto
