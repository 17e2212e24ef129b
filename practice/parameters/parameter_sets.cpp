/*
 * Holds the server's two announced parameter tables and writes them in the form each client
 * protocol version expects. The constructor registers every default from the anonymous arrays,
 * including the version-19 ones. set passes a user's name and value to whichever table knows the
 * name. serverParamMessage and playerParamMessage pick, by version, either a full named message, a
 * named message with newer names left out, or the old positional form built from fixed name
 * orders. Messages are built from the tables on each call, so a value set beforehand appears in
 * every form.
 */
#include "practice/parameters/parameter_sets.h"

#include "practice/parameters/number_text.h"

#include <vector>

namespace practice {

namespace {

// One registration row. The kind fixes how later user text for this name is checked, while the
// default text goes into the table as written, unchecked.
struct Default {
  // The name as it appears in messages and as set looks it up.
  const char *name;
  ParamKind kind;
  // The default in message text form, for example "0.94" for a Real or "1" for a Flag.
  const char *value;
};

// The server parameters a real server announces, with its values for a
// normal match (two halves of 300 seconds).
const Default SERVER_DEFAULTS[] = {
    {"audio_cut_dist", ParamKind::Real, "50"},
    {"auto_mode", ParamKind::Flag, "1"},
    {"back_passes", ParamKind::Flag, "1"},
    {"ball_accel_max", ParamKind::Real, "2.7"},
    {"ball_decay", ParamKind::Real, "0.94"},
    {"ball_rand", ParamKind::Real, "0.05"},
    {"ball_size", ParamKind::Real, "0.085"},
    {"ball_speed_max", ParamKind::Real, "3"},
    {"ball_weight", ParamKind::Real, "0.2"},
    {"catch_ban_cycle", ParamKind::Integer, "5"},
    {"catch_probability", ParamKind::Real, "1"},
    {"catchable_area_l", ParamKind::Real, "1.2"},
    {"catchable_area_w", ParamKind::Real, "1"},
    {"ckick_margin", ParamKind::Real, "1"},
    {"clang_advice_win", ParamKind::Integer, "1"},
    {"clang_define_win", ParamKind::Integer, "1"},
    {"clang_del_win", ParamKind::Integer, "1"},
    {"clang_info_win", ParamKind::Integer, "1"},
    {"clang_mess_delay", ParamKind::Integer, "50"},
    {"clang_mess_per_cycle", ParamKind::Integer, "1"},
    {"clang_meta_win", ParamKind::Integer, "1"},
    {"clang_rule_win", ParamKind::Integer, "1"},
    {"clang_win_size", ParamKind::Integer, "300"},
    {"coach", ParamKind::Flag, "0"},
    {"coach_port", ParamKind::Integer, "6001"},
    {"coach_w_referee", ParamKind::Flag, "0"},
    {"connect_wait", ParamKind::Integer, "300"},
    {"control_radius", ParamKind::Real, "2"},
    {"dash_power_rate", ParamKind::Real, "0.006"},
    {"drop_ball_time", ParamKind::Integer, "100"},
    {"effort_dec", ParamKind::Real, "0.005"},
    {"effort_dec_thr", ParamKind::Real, "0.3"},
    {"effort_inc", ParamKind::Real, "0.01"},
    {"effort_inc_thr", ParamKind::Real, "0.6"},
    {"effort_init", ParamKind::Real, "1"},
    {"effort_min", ParamKind::Real, "0.6"},
    {"forbid_kick_off_offside", ParamKind::Flag, "1"},
    {"free_kick_faults", ParamKind::Flag, "1"},
    {"freeform_send_period", ParamKind::Integer, "20"},
    {"freeform_wait_period", ParamKind::Integer, "600"},
    {"fullstate_l", ParamKind::Flag, "0"},
    {"fullstate_r", ParamKind::Flag, "0"},
    {"game_log_compression", ParamKind::Integer, "0"},
    {"game_log_dated", ParamKind::Flag, "0"},
    {"game_log_dir", ParamKind::Text, "./"},
    {"game_log_fixed", ParamKind::Flag, "0"},
    {"game_log_fixed_name", ParamKind::Text, "rcssserver"},
    {"game_log_version", ParamKind::Integer, "6"},
    {"game_logging", ParamKind::Flag, "0"},
    {"game_over_wait", ParamKind::Integer, "100"},
    {"goal_width", ParamKind::Real, "14.02"},
    {"goalie_max_moves", ParamKind::Integer, "2"},
    {"half_time", ParamKind::Integer, "300"},
    {"hear_decay", ParamKind::Integer, "1"},
    {"hear_inc", ParamKind::Integer, "1"},
    {"hear_max", ParamKind::Integer, "1"},
    {"inertia_moment", ParamKind::Real, "5"},
    {"keepaway", ParamKind::Flag, "0"},
    {"keepaway_length", ParamKind::Real, "20"},
    {"keepaway_log_dated", ParamKind::Flag, "1"},
    {"keepaway_log_dir", ParamKind::Text, "./"},
    {"keepaway_log_fixed", ParamKind::Flag, "0"},
    {"keepaway_log_fixed_name", ParamKind::Text, "rcssserver"},
    {"keepaway_logging", ParamKind::Flag, "1"},
    {"keepaway_start", ParamKind::Integer, "-1"},
    {"keepaway_width", ParamKind::Real, "20"},
    {"kick_off_wait", ParamKind::Integer, "50"},
    {"kick_power_rate", ParamKind::Real, "0.027"},
    {"kick_rand", ParamKind::Real, "0.1"},
    {"kick_rand_factor_l", ParamKind::Real, "1"},
    {"kick_rand_factor_r", ParamKind::Real, "1"},
    {"kickable_margin", ParamKind::Real, "0.7"},
    {"landmark_file", ParamKind::Text, "~/.rcssserver-landmark.xml"},
    {"log_date_format", ParamKind::Text, "%Y%m%d%H%M%S-"},
    {"log_times", ParamKind::Flag, "0"},
    {"max_goal_kicks", ParamKind::Integer, "3"},
    {"maxmoment", ParamKind::Real, "180"},
    {"maxneckang", ParamKind::Real, "90"},
    {"maxneckmoment", ParamKind::Real, "180"},
    {"maxpower", ParamKind::Real, "100"},
    {"minmoment", ParamKind::Real, "-180"},
    {"minneckang", ParamKind::Real, "-90"},
    {"minneckmoment", ParamKind::Real, "-180"},
    {"minpower", ParamKind::Real, "-100"},
    {"nr_extra_halfs", ParamKind::Integer, "0"},
    {"nr_normal_halfs", ParamKind::Integer, "2"},
    {"offside_active_area_size", ParamKind::Real, "2.5"},
    {"offside_kick_margin", ParamKind::Real, "9.15"},
    {"olcoach_port", ParamKind::Integer, "6002"},
    {"old_coach_hear", ParamKind::Flag, "0"},
    {"pen_allow_mult_kicks", ParamKind::Flag, "1"},
    {"pen_before_setup_wait", ParamKind::Integer, "10"},
    {"pen_coach_moves_players", ParamKind::Flag, "1"},
    {"pen_dist_x", ParamKind::Real, "42.5"},
    {"pen_max_extra_kicks", ParamKind::Integer, "5"},
    {"pen_max_goalie_dist_x", ParamKind::Real, "14"},
    {"pen_nr_kicks", ParamKind::Integer, "5"},
    {"pen_random_winner", ParamKind::Flag, "0"},
    {"pen_ready_wait", ParamKind::Integer, "10"},
    {"pen_setup_wait", ParamKind::Integer, "70"},
    {"pen_taken_wait", ParamKind::Integer, "150"},
    {"penalty_shoot_outs", ParamKind::Flag, "0"},
    {"player_accel_max", ParamKind::Real, "1"},
    {"player_decay", ParamKind::Real, "0.4"},
    {"player_rand", ParamKind::Real, "0.1"},
    {"player_size", ParamKind::Real, "0.3"},
    {"player_speed_max", ParamKind::Real, "1.05"},
    {"player_weight", ParamKind::Real, "60"},
    {"point_to_ban", ParamKind::Integer, "5"},
    {"point_to_duration", ParamKind::Integer, "20"},
    {"port", ParamKind::Integer, "6000"},
    {"prand_factor_l", ParamKind::Real, "1"},
    {"prand_factor_r", ParamKind::Real, "1"},
    {"profile", ParamKind::Flag, "0"},
    {"proper_goal_kicks", ParamKind::Flag, "0"},
    {"quantize_step", ParamKind::Real, "0.1"},
    {"quantize_step_l", ParamKind::Real, "0.01"},
    {"record_messages", ParamKind::Flag, "0"},
    {"recover_dec", ParamKind::Real, "0.002"},
    {"recover_dec_thr", ParamKind::Real, "0.3"},
    {"recover_init", ParamKind::Real, "1"},
    {"recover_min", ParamKind::Real, "0.5"},
    {"recv_step", ParamKind::Integer, "10"},
    {"say_coach_cnt_max", ParamKind::Integer, "128"},
    {"say_coach_msg_size", ParamKind::Integer, "128"},
    {"say_msg_size", ParamKind::Integer, "10"},
    {"send_comms", ParamKind::Flag, "0"},
    {"send_step", ParamKind::Integer, "150"},
    {"send_vi_step", ParamKind::Integer, "100"},
    {"sense_body_step", ParamKind::Integer, "100"},
    {"simulator_step", ParamKind::Integer, "100"},
    {"slow_down_factor", ParamKind::Integer, "1"},
    {"slowness_on_top_for_left_team", ParamKind::Real, "1"},
    {"slowness_on_top_for_right_team", ParamKind::Real, "1"},
    {"stamina_inc_max", ParamKind::Real, "45"},
    {"stamina_max", ParamKind::Real, "8000"},
    {"start_goal_l", ParamKind::Integer, "0"},
    {"start_goal_r", ParamKind::Integer, "0"},
    {"stopped_ball_vel", ParamKind::Real, "0.01"},
    {"synch_micro_sleep", ParamKind::Integer, "1"},
    {"synch_mode", ParamKind::Flag, "0"},
    {"synch_offset", ParamKind::Integer, "60"},
    {"tackle_back_dist", ParamKind::Real, "0"},
    {"tackle_cycles", ParamKind::Integer, "10"},
    {"tackle_dist", ParamKind::Real, "2"},
    {"tackle_exponent", ParamKind::Real, "6"},
    {"tackle_power_rate", ParamKind::Real, "0.027"},
    {"tackle_width", ParamKind::Real, "1.25"},
    {"team_actuator_noise", ParamKind::Flag, "0"},
    {"team_l_start", ParamKind::Text, ""},
    {"team_r_start", ParamKind::Text, ""},
    {"text_log_compression", ParamKind::Integer, "0"},
    {"text_log_dated", ParamKind::Flag, "0"},
    {"text_log_dir", ParamKind::Text, "./"},
    {"text_log_fixed", ParamKind::Flag, "0"},
    {"text_log_fixed_name", ParamKind::Text, "rcssserver"},
    {"text_logging", ParamKind::Flag, "0"},
    {"use_offside", ParamKind::Flag, "1"},
    {"verbose", ParamKind::Flag, "0"},
    {"visible_angle", ParamKind::Real, "90"},
    {"visible_distance", ParamKind::Real, "3"},
    {"wind_ang", ParamKind::Real, "0"},
    {"wind_dir", ParamKind::Real, "0"},
    {"wind_force", ParamKind::Real, "0"},
    {"wind_none", ParamKind::Flag, "0"},
    {"wind_rand", ParamKind::Real, "0"},
    {"wind_random", ParamKind::Flag, "0"},
};

// The server parameters a real server announces only to clients of protocol
// version 19 and later (a coach of version 9.4 is not told them), with the
// values of rcssserver 19.
const Default VERSION_19_DEFAULTS[] = {
    {"back_dash_rate", ParamKind::Real, "0.7"},
    {"ball_stuck_area", ParamKind::Real, "3"},
    {"dash_angle_step", ParamKind::Real, "1"},
    {"dist_noise_rate", ParamKind::Real, "0.0125"},
    {"extra_half_time", ParamKind::Integer, "100"},
    {"extra_stamina", ParamKind::Real, "50"},
    {"fixed_teamname_l", ParamKind::Text, ""},
    {"fixed_teamname_r", ParamKind::Text, ""},
    {"focus_dist_noise_rate", ParamKind::Real, "0.0125"},
    {"foul_cycles", ParamKind::Integer, "5"},
    {"foul_detect_probability", ParamKind::Real, "0.5"},
    {"foul_exponent", ParamKind::Real, "10"},
    {"golden_goal", ParamKind::Flag, "0"},
    {"illegal_defense_dist_x", ParamKind::Real, "16.5"},
    {"illegal_defense_duration", ParamKind::Integer, "20"},
    {"illegal_defense_number", ParamKind::Integer, "0"},
    {"illegal_defense_width", ParamKind::Real, "40.32"},
    {"land_dist_noise_rate", ParamKind::Real, "0.00125"},
    {"land_focus_dist_noise_rate", ParamKind::Real, "0.00125"},
    {"max_back_tackle_power", ParamKind::Real, "0"},
    {"max_catch_angle", ParamKind::Real, "90"},
    {"max_dash_angle", ParamKind::Real, "180"},
    {"max_dash_power", ParamKind::Real, "100"},
    {"max_tackle_power", ParamKind::Real, "100"},
    {"min_catch_angle", ParamKind::Real, "-90"},
    {"min_dash_angle", ParamKind::Real, "-180"},
    {"min_dash_power", ParamKind::Real, "0"},
    {"player_speed_max_min", ParamKind::Real, "0.75"},
    {"red_card_probability", ParamKind::Real, "0"},
    {"side_dash_rate", ParamKind::Real, "0.4"},
    {"stamina_capacity", ParamKind::Real, "130600"},
    {"synch_see_offset", ParamKind::Integer, "0"},
    {"tackle_rand_factor", ParamKind::Real, "2"},
};

// These rows fill the player_param table. None of the names also appears in the two server lists;
// if one did, set would reach only the server entry.
const Default PLAYER_DEFAULTS[] = {
    {"allow_mult_default_type", ParamKind::Flag, "0"},
    {"dash_power_rate_delta_max", ParamKind::Real, "0"},
    {"dash_power_rate_delta_min", ParamKind::Real, "0"},
    {"effort_max_delta_factor", ParamKind::Real, "-0.004"},
    {"effort_min_delta_factor", ParamKind::Real, "-0.004"},
    {"extra_stamina_delta_max", ParamKind::Real, "50"},
    {"extra_stamina_delta_min", ParamKind::Real, "0"},
    {"inertia_moment_delta_factor", ParamKind::Real, "25"},
    {"kick_rand_delta_factor", ParamKind::Real, "1"},
    {"kickable_margin_delta_max", ParamKind::Real, "0.1"},
    {"kickable_margin_delta_min", ParamKind::Real, "-0.1"},
    {"new_dash_power_rate_delta_max", ParamKind::Real, "0.0008"},
    {"new_dash_power_rate_delta_min", ParamKind::Real, "-0.0012"},
    {"new_stamina_inc_max_delta_factor", ParamKind::Real, "-6000"},
    {"player_decay_delta_max", ParamKind::Real, "0.1"},
    {"player_decay_delta_min", ParamKind::Real, "-0.1"},
    {"player_size_delta_factor", ParamKind::Real, "-100"},
    {"player_speed_max_delta_max", ParamKind::Real, "0"},
    {"player_speed_max_delta_min", ParamKind::Real, "0"},
    {"player_types", ParamKind::Integer, "18"},
    {"pt_max", ParamKind::Integer, "1"},
    {"random_seed", ParamKind::Integer, "1"},
    {"stamina_inc_max_delta_factor", ParamKind::Real, "0"},
    {"subs_max", ParamKind::Integer, "3"},
};

// Value order of the positional server_param message of old protocol
// versions. Entries that are not announced by name are filled in when the
// message is written.
const char *const SERVER_POSITIONS[] = {
    "goal_width",
    "inertia_moment",
    "player_size",
    "player_decay",
    "player_rand",
    "player_weight",
    "player_speed_max",
    "player_accel_max",
    "stamina_max",
    "stamina_inc_max",
    "recover_init",
    "recover_dec_thr",
    "recover_min",
    "recover_dec",
    "effort_init",
    "effort_dec_thr",
    "effort_min",
    "effort_dec",
    "effort_inc_thr",
    "effort_inc",
    "kick_rand",
    "team_actuator_noise",
    "prand_factor_l",
    "prand_factor_r",
    "kick_rand_factor_l",
    "kick_rand_factor_r",
    "ball_size",
    "ball_decay",
    "ball_rand",
    "ball_weight",
    "ball_speed_max",
    "ball_accel_max",
    "dash_power_rate",
    "kick_power_rate",
    "kickable_margin",
    "control_radius",
    "control_radius_width",
    "maxpower",
    "minpower",
    "maxmoment",
    "minmoment",
    "maxneckmoment",
    "minneckmoment",
    "maxneckang",
    "minneckang",
    "visible_angle",
    "visible_distance",
    "wind_dir",
    "wind_force",
    "wind_ang",
    "wind_rand",
    "kickable_area",
    "catchable_area_l",
    "catchable_area_w",
    "catch_probability",
    "goalie_max_moves",
    "ckick_margin",
    "offside_active_area_size",
    "wind_none",
    "wind_random",
    "say_coach_cnt_max",
    "say_coach_msg_size",
    "clang_win_size",
    "clang_define_win",
    "clang_meta_win",
    "clang_advice_win",
    "clang_info_win",
    "clang_mess_delay",
    "clang_mess_per_cycle",
    "half_time",
    "simulator_step",
    "send_step",
    "recv_step",
    "sense_body_step",
    "300",
    "say_msg_size",
    "hear_max",
    "hear_inc",
    "hear_decay",
    "catch_ban_cycle",
    "slow_down_factor",
    "use_offside",
    "forbid_kick_off_offside",
    "offside_kick_margin",
    "audio_cut_dist",
    "quantize_step",
    "quantize_step_l",
    "0.1",
    "0.1",
    "0.1",
    "0.01",
    "0.01",
    "0.1",
    "0.1",
    "coach",
    "coach_w_referee",
    "old_coach_hear",
    "send_vi_step",
    "start_goal_l",
    "start_goal_r",
    "fullstate_l",
    "fullstate_r",
    "drop_ball_time",
};

// The player_param order for versions below 8. Each entry is a name in PLAYER_DEFAULTS, so every
// position writes a stored value. allow_mult_default_type, random_seed and the three new_ names do
// not appear in this form.
const char *const PLAYER_POSITIONS[] = {
    "player_types",
    "subs_max",
    "pt_max",
    "player_speed_max_delta_min",
    "player_speed_max_delta_max",
    "stamina_inc_max_delta_factor",
    "player_decay_delta_min",
    "player_decay_delta_max",
    "inertia_moment_delta_factor",
    "dash_power_rate_delta_min",
    "dash_power_rate_delta_max",
    "player_size_delta_factor",
    "kickable_margin_delta_min",
    "kickable_margin_delta_max",
    "kick_rand_delta_factor",
    "extra_stamina_delta_min",
    "extra_stamina_delta_max",
    "effort_max_delta_factor",
    "effort_min_delta_factor",
};

// Versions from 8 get named messages, and lower ones the positional form. Because the tests use
// >=, 8.0 itself counts as named.
constexpr double NAMED_FORMAT_VERSION = 8.0;
// From 19 on, the whole server table is announced, VERSION_19_DEFAULTS included.
constexpr double VERSION_19 = 19.0;
// Older clients are not told the default-type rule; they must assume the
// server's own default, which is false.
constexpr double DEFAULT_TYPE_RULE_VERSION = 12.0;

} // namespace

// Both server lists go into one table from the start. The version-19 names are hidden only when a
// message is written, so they can be set and read whatever the client's version.
ParameterSets::ParameterSets() : server_("server_param"), player_("player_param") {
  // Since add overwrites, a name listed twice would keep its later row. The server lists are added
  // before the player list, each in array order.
  for (const Default &d : SERVER_DEFAULTS) {
    server_.add(d.name, d.kind, d.value);
  }
  for (const Default &d : VERSION_19_DEFAULTS) {
    server_.add(d.name, d.kind, d.value);
  }
  for (const Default &d : PLAYER_DEFAULTS) {
    player_.add(d.name, d.kind, d.value);
  }
}

// The server table is asked first, so a name both tables had would be set only there. The
// unknown-name text matches the one ParamTable::set gives, so callers see one wording whichever
// way a name is missing.
bool ParameterSets::set(const std::string &name, const std::string &value, std::string &error) {
  if (server_.has(name)) {
    return server_.set(name, value, error);
  }
  if (player_.has(name)) {
    return player_.set(name, value, error);
  }
  error = "unknown parameter " + name;
  return false;
}

std::string ParameterSets::serverParamMessage(double version) const {
  if (version >= VERSION_19) {
    // For example, a version 19 client gets every entry of both server lists, in alphabetical
    // order.
    return server_.namedMessage();
  }
  if (version >= NAMED_FORMAT_VERSION) {
    // A 9.4 coach lands here. The list of names to leave out is rebuilt from VERSION_19_DEFAULTS
    // on each call, so it always matches what the constructor registered.
    std::vector<std::string> newer;
    for (const Default &d : VERSION_19_DEFAULTS) {
      newer.push_back(d.name);
    }
    return server_.namedMessage(newer);
  }
  // Below version 8 the order comes from SERVER_POSITIONS. Each position is a table name, a
  // derived value computed here, or a literal. positionalMessage writes a literal unchanged
  // because no parameter has that name.
  std::vector<std::string> order;
  for (const char *name : SERVER_POSITIONS) {
    const std::string position = name;
    if (position == "control_radius_width") {
      // Derived from the current values: with the defaults, 2 - 0.3 is printed by formatNumber as
      // "1.7". The text is pushed in place of the position name, and since "1.7" is no parameter
      // name it is written as it stands.
      order.push_back(formatNumber(server_.real("control_radius") - server_.real("player_size")));
    } else if (position == "kickable_area") {
      // With the defaults, 0.7 + 0.085 + 0.3 gives "1.085". A user's player_size changes both
      // derived entries, since each call reads the table afresh.
      order.push_back(formatNumber(server_.real("kickable_margin") + server_.real("ball_size") +
                                   server_.real("player_size")));
    } else {
      // Table names are resolved by positionalMessage, and the literal entries pass through
      // unchanged.
      order.push_back(position);
    }
  }
  return server_.positionalMessage(order);
}

std::string ParameterSets::playerParamMessage(double version) const {
  if (version >= DEFAULT_TYPE_RULE_VERSION) {
    // From 12 on, the full player table is sent, allow_mult_default_type included.
    return player_.namedMessage();
  }
  if (version >= NAMED_FORMAT_VERSION) {
    // From 8 up to but not including 12, every name except allow_mult_default_type is sent, in
    // alphabetical order.
    return player_.namedMessage({"allow_mult_default_type"});
  }
  // Below 8, the PLAYER_POSITIONS array is copied into a vector so positionalMessage can write the
  // values in that fixed order.
  return player_.positionalMessage(
      std::vector<std::string>(std::begin(PLAYER_POSITIONS), std::end(PLAYER_POSITIONS)));
}

} // namespace practice
