#include "zanto/rules/server_param.h"

#include "zanto/param/param_map.h"
#include "zanto/rules/internal/positional_reader.h"
#include "zanto/rules/rcss_param_parser.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace zanto {

namespace {} // namespace

ServerParam &ServerParam::instance() {
  static ServerParam param;
  return param;
}

ServerParam::ServerParam() : param_map_(new ParamMap("server_param")) {
  computeDerivedValues();
  registerPlayerAndStaminaParams();
  registerBallAndActionParams();
  registerCommunicationAndTimingParams();
  registerRefereeAndModeParams();
  registerServerAndLoggingParams();
  registerTackleAndRuleParams();
  registerKeepawayAndPenaltyParams();
  registerLaterParams();
  registerVersion19Params();
}

// Out of line so that the owned map is destroyed where its type is complete.
ServerParam::~ServerParam() {}

bool ServerParam::parse(const char *msg, double version) {
  bool result = false;
  if (version < NAMED_FORMAT_VERSION) {
    result = parsePositional(msg);
  } else if (msg) {
    RCSSParamParser parser(msg, reporter_);
    result = parser.parse(*param_map_);
  }
  computeDerivedValues();
  return result;
}

void ServerParam::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  param_map_->setReporter(reporter);
}

std::string ServerParam::toMessageText() const {
  std::vector<ParamPtr> params = param_map_->parameters();
  std::sort(params.begin(), params.end(),
            [](const ParamPtr &a, const ParamPtr &b) { return a->longName() < b->longName(); });
  std::ostringstream os;
  os << "(server_param ";
  for (const ParamPtr &param : params) {
    os << '(' << param->longName() << ' ';
    if (param->isString()) {
      os << '"';
      param->printValue(os);
      os << '"';
    } else {
      param->printValue(os);
    }
    os << ')';
  }
  os << ')';
  return os.str();
}

void ServerParam::computeDerivedValues() {
  kickable_area_ = kickable_margin_ + ball_size_ + player_size_;
  const double half_width = 0.5 * catchable_area_w_;
  catchable_area_ = std::sqrt(half_width * half_width + catchable_area_l_ * catchable_area_l_);
  control_radius_width_ = control_radius_ - player_size_;
  real_speed_max_ = std::min(player_speed_max_,
                             maxpower_ * dash_power_rate_ * effort_init_ / (1.0 - player_decay_));
}

bool ServerParam::parsePositional(const char *msg) {
  PositionalReader reader(msg);
  reader.skipWord();
  readPositionalPlayerValues(reader);
  readPositionalBallAndActionValues(reader);
  readPositionalCommunicationValues(reader);
  readPositionalRefereeValues(reader);
  return reader.good();
}

void ServerParam::readPositionalPlayerValues(PositionalReader &reader) {
  reader.read(goal_width_);
  reader.read(inertia_moment_);
  reader.read(player_size_);
  reader.read(player_decay_);
  reader.read(player_rand_);
  reader.read(player_weight_);
  reader.read(player_speed_max_);
  reader.read(player_accel_max_);
  reader.read(stamina_max_);
  reader.read(stamina_inc_max_);
  reader.read(recover_init_);
  reader.read(recover_dec_thr_);
  reader.read(recover_min_);
  reader.read(recover_dec_);
  reader.read(effort_init_);
  reader.read(effort_dec_thr_);
  reader.read(effort_min_);
  reader.read(effort_dec_);
  reader.read(effort_inc_thr_);
  reader.read(effort_inc_);
  reader.read(kick_rand_);
  reader.readFlag(team_actuator_noise_);
  reader.read(prand_factor_l_);
  reader.read(prand_factor_r_);
  reader.read(kick_rand_factor_l_);
  reader.read(kick_rand_factor_r_);
}

void ServerParam::readPositionalBallAndActionValues(PositionalReader &reader) {
  reader.read(ball_size_);
  reader.read(ball_decay_);
  reader.read(ball_rand_);
  reader.read(ball_weight_);
  reader.read(ball_speed_max_);
  reader.read(ball_accel_max_);
  reader.read(dash_power_rate_);
  reader.read(kick_power_rate_);
  reader.read(kickable_margin_);
  reader.read(control_radius_);
  reader.read(control_radius_width_);
  reader.read(maxpower_);
  reader.read(minpower_);
  reader.read(maxmoment_);
  reader.read(minmoment_);
  reader.read(maxneckmoment_);
  reader.read(minneckmoment_);
  reader.read(maxneckang_);
  reader.read(minneckang_);
  reader.read(visible_angle_);
  reader.read(visible_distance_);
  reader.read(wind_dir_);
  reader.read(wind_force_);
  reader.read(wind_ang_);
  reader.read(wind_rand_);
  reader.read(kickable_area_);
  reader.read(catchable_area_l_);
  reader.read(catchable_area_w_);
  reader.read(catch_probability_);
  reader.read(goalie_max_moves_);
  reader.read(ckick_margin_);
  reader.read(offside_active_area_size_);
  reader.readFlag(wind_none_);
  reader.readFlag(wind_random_);
}

void ServerParam::readPositionalCommunicationValues(PositionalReader &reader) {
  reader.read(say_coach_cnt_max_);
  reader.read(say_coach_msg_size_);
  reader.read(clang_win_size_);
  reader.read(clang_define_win_);
  reader.read(clang_meta_win_);
  reader.read(clang_advice_win_);
  reader.read(clang_info_win_);
  reader.read(clang_mess_delay_);
  reader.read(clang_mess_per_cycle_);
  reader.read(half_time_);
  reader.read(simulator_step_);
  reader.read(send_step_);
  reader.read(recv_step_);
  reader.read(sense_body_step_);
  reader.read(lcm_step_);
  reader.read(say_msg_size_);
  reader.read(hear_max_);
  reader.read(hear_inc_);
  reader.read(hear_decay_);
  reader.read(catch_ban_cycle_);
  reader.read(slow_down_factor_);
}

void ServerParam::readPositionalRefereeValues(PositionalReader &reader) {
  reader.readFlag(use_offside_);
  reader.readFlag(forbid_kick_off_offside_);
  reader.read(offside_kick_margin_);
  reader.read(audio_cut_dist_);
  reader.read(quantize_step_);
  reader.read(quantize_step_l_);
  reader.read(quantize_step_dir_);
  reader.read(quantize_step_dist_team_l_);
  reader.read(quantize_step_dist_team_r_);
  reader.read(quantize_step_dist_l_team_l_);
  reader.read(quantize_step_dist_l_team_r_);
  reader.read(quantize_step_dir_team_l_);
  reader.read(quantize_step_dir_team_r_);
  reader.readFlag(coach_);
  reader.readFlag(coach_w_referee_);
  reader.readFlag(old_coach_hear_);
  reader.read(send_vi_step_);
  reader.read(start_goal_l_);
  reader.read(start_goal_r_);
  reader.readFlag(fullstate_l_);
  reader.readFlag(fullstate_r_);
  reader.read(drop_ball_time_);
}

void ServerParam::registerPlayerAndStaminaParams() {
  ParamMap::Adder &add = param_map_->add();
  add("goal_width", "", &goal_width_, "");
  add("inertia_moment", "", &inertia_moment_, "");
  add("player_size", "", &player_size_, "");
  add("player_decay", "", &player_decay_, "");
  add("player_rand", "", &player_rand_, "");
  add("player_weight", "", &player_weight_, "");
  add("player_speed_max", "", &player_speed_max_, "");
  add("player_accel_max", "", &player_accel_max_, "");
  add("stamina_max", "", &stamina_max_, "");
  add("stamina_inc_max", "", &stamina_inc_max_, "");
  add("recover_init", "", &recover_init_, "");
  add("recover_dec_thr", "", &recover_dec_thr_, "");
  add("recover_min", "", &recover_min_, "");
  add("recover_dec", "", &recover_dec_, "");
  add("effort_init", "", &effort_init_, "");
  add("effort_dec_thr", "", &effort_dec_thr_, "");
  add("effort_min", "", &effort_min_, "");
  add("effort_dec", "", &effort_dec_, "");
  add("effort_inc_thr", "", &effort_inc_thr_, "");
  add("effort_inc", "", &effort_inc_, "");
  add("kick_rand", "", &kick_rand_, "");
  add("team_actuator_noise", "", &team_actuator_noise_, "");
  add("prand_factor_l", "", &prand_factor_l_, "");
  add("prand_factor_r", "", &prand_factor_r_, "");
  add("kick_rand_factor_l", "", &kick_rand_factor_l_, "");
  add("kick_rand_factor_r", "", &kick_rand_factor_r_, "");
}

void ServerParam::registerBallAndActionParams() {
  ParamMap::Adder &add = param_map_->add();
  add("ball_size", "", &ball_size_, "");
  add("ball_decay", "", &ball_decay_, "");
  add("ball_rand", "", &ball_rand_, "");
  add("ball_weight", "", &ball_weight_, "");
  add("ball_speed_max", "", &ball_speed_max_, "");
  add("ball_accel_max", "", &ball_accel_max_, "");
  add("dash_power_rate", "", &dash_power_rate_, "");
  add("kick_power_rate", "", &kick_power_rate_, "");
  add("kickable_margin", "", &kickable_margin_, "");
  add("control_radius", "", &control_radius_, "");
  add("maxpower", "", &maxpower_, "");
  add("minpower", "", &minpower_, "");
  add("maxmoment", "", &maxmoment_, "");
  add("minmoment", "", &minmoment_, "");
  add("maxneckmoment", "", &maxneckmoment_, "");
  add("minneckmoment", "", &minneckmoment_, "");
  add("maxneckang", "", &maxneckang_, "");
  add("minneckang", "", &minneckang_, "");
  add("visible_angle", "", &visible_angle_, "");
  add("visible_distance", "", &visible_distance_, "");
  add("wind_dir", "", &wind_dir_, "");
  add("wind_force", "", &wind_force_, "");
  add("wind_ang", "", &wind_ang_, "");
  add("wind_rand", "", &wind_rand_, "");
  add("catchable_area_l", "", &catchable_area_l_, "");
  add("catchable_area_w", "", &catchable_area_w_, "");
  add("catch_probability", "", &catch_probability_, "");
  add("goalie_max_moves", "", &goalie_max_moves_, "");
  add("ckick_margin", "", &ckick_margin_, "");
  add("offside_active_area_size", "", &offside_active_area_size_, "");
}

void ServerParam::registerCommunicationAndTimingParams() {
  ParamMap::Adder &add = param_map_->add();
  add("wind_none", "", BoolSwitch(&wind_none_), "");
  add("wind_random", "", BoolSwitch(&wind_random_), "");
  add("say_coach_cnt_max", "", &say_coach_cnt_max_, "");
  add("say_coach_msg_size", "", &say_coach_msg_size_, "");
  add("clang_win_size", "", &clang_win_size_, "");
  add("clang_define_win", "", &clang_define_win_, "");
  add("clang_meta_win", "", &clang_meta_win_, "");
  add("clang_advice_win", "", &clang_advice_win_, "");
  add("clang_info_win", "", &clang_info_win_, "");
  add("clang_mess_delay", "", &clang_mess_delay_, "");
  add("clang_mess_per_cycle", "", &clang_mess_per_cycle_, "");
  add("half_time", "", &half_time_, "");
  add("simulator_step", "", &simulator_step_, "");
  add("send_step", "", &send_step_, "");
  add("recv_step", "", &recv_step_, "");
  add("sense_body_step", "", &sense_body_step_, "");
  add("say_msg_size", "", &say_msg_size_, "");
  add("hear_max", "", &hear_max_, "");
  add("hear_inc", "", &hear_inc_, "");
  add("hear_decay", "", &hear_decay_, "");
  add("catch_ban_cycle", "", &catch_ban_cycle_, "");
  add("slow_down_factor", "", &slow_down_factor_, "");
}

void ServerParam::registerRefereeAndModeParams() {
  ParamMap::Adder &add = param_map_->add();
  add("use_offside", "", &use_offside_, "");
  add("forbid_kick_off_offside", "", &forbid_kick_off_offside_, "");
  add("offside_kick_margin", "", &offside_kick_margin_, "");
  add("audio_cut_dist", "", &audio_cut_dist_, "");
  add("quantize_step", "", &quantize_step_, "");
  add("quantize_step_l", "", &quantize_step_l_, "");
  add("coach", "", BoolSwitch(&coach_), "");
  add("coach_w_referee", "", BoolSwitch(&coach_w_referee_), "");
  add("old_coach_hear", "", BoolSwitch(&old_coach_hear_), "");
  add("slowness_on_top_for_left_team", "", &slowness_on_top_for_left_team_, "");
  add("slowness_on_top_for_right_team", "", &slowness_on_top_for_right_team_, "");
  add("start_goal_l", "", &start_goal_l_, "");
  add("start_goal_r", "", &start_goal_r_, "");
  add("fullstate_l", "", &fullstate_l_, "");
  add("fullstate_r", "", &fullstate_r_, "");
  add("drop_ball_time", "", &drop_ball_time_, "");
  add("synch_mode", "", &synch_mode_, "");
  add("synch_offset", "", &synch_offset_, "");
  add("synch_micro_sleep", "", &synch_micro_sleep_, "");
  add("point_to_ban", "", &point_to_ban_, "");
  add("point_to_duration", "", &point_to_duration_, "");
}

void ServerParam::registerServerAndLoggingParams() {
  ParamMap::Adder &add = param_map_->add();
  add("port", "", &port_, "");
  add("coach_port", "", &coach_port_, "");
  add("olcoach_port", "", &olcoach_port_, "");
  add("verbose", "", &verbose_, "");
  add("send_vi_step", "", &send_vi_step_, "");
  add("replay", "", &replay_, "");
  add("landmark_file", "", &landmark_file_, "");
  add("send_comms", "", &send_comms_, "");
  add("text_logging", "", &text_logging_, "");
  add("game_logging", "", &game_logging_, "");
  add("game_log_version", "", &game_log_version_, "");
  add("text_log_dir", "", &text_log_dir_, "");
  add("game_log_dir", "", &game_log_dir_, "");
  add("text_log_fixed_name", "", &text_log_fixed_name_, "");
  add("game_log_fixed_name", "", &game_log_fixed_name_, "");
  add("text_log_fixed", "", &text_log_fixed_, "");
  add("game_log_fixed", "", &game_log_fixed_, "");
  add("text_log_dated", "", &text_log_dated_, "");
  add("game_log_dated", "", &game_log_dated_, "");
  add("log_date_format", "", &log_date_format_, "");
  add("log_times", "", &log_times_, "");
  add("record_messages", "", &record_messages_, "");
  add("text_log_compression", "", &text_log_compression_, "");
  add("game_log_compression", "", &game_log_compression_, "");
  add("profile", "", &profile_, "");
}

void ServerParam::registerTackleAndRuleParams() {
  ParamMap::Adder &add = param_map_->add();
  add("tackle_dist", "", &tackle_dist_, "");
  add("tackle_back_dist", "", &tackle_back_dist_, "");
  add("tackle_width", "", &tackle_width_, "");
  add("tackle_exponent", "", &tackle_exponent_, "");
  add("tackle_cycles", "", &tackle_cycles_, "");
  add("tackle_power_rate", "", &tackle_power_rate_, "");
  add("freeform_wait_period", "", &freeform_wait_period_, "");
  add("freeform_send_period", "", &freeform_send_period_, "");
  add("free_kick_faults", "", &free_kick_faults_, "");
  add("back_passes", "", &back_passes_, "");
  add("proper_goal_kicks", "", &proper_goal_kicks_, "");
  add("stopped_ball_vel", "", &stopped_ball_vel_, "");
  add("max_goal_kicks", "", &max_goal_kicks_, "");
  add("clang_del_win", "", &clang_del_win_, "");
  add("clang_rule_win", "", &clang_rule_win_, "");
  add("auto_mode", "", &auto_mode_, "");
  add("kick_off_wait", "", &kick_off_wait_, "");
  add("connect_wait", "", &connect_wait_, "");
  add("game_over_wait", "", &game_over_wait_, "");
  add("team_l_start", "", &team_l_start_, "");
  add("team_r_start", "", &team_r_start_, "");
}

void ServerParam::registerKeepawayAndPenaltyParams() {
  ParamMap::Adder &add = param_map_->add();
  add("keepaway", "", &keepaway_, "");
  add("keepaway_length", "", &keepaway_length_, "");
  add("keepaway_width", "", &keepaway_width_, "");
  add("keepaway_logging", "", &keepaway_logging_, "");
  add("keepaway_log_dir", "", &keepaway_log_dir_, "");
  add("keepaway_log_fixed_name", "", &keepaway_log_fixed_name_, "");
  add("keepaway_log_fixed", "", &keepaway_log_fixed_, "");
  add("keepaway_log_dated", "", &keepaway_log_dated_, "");
  add("keepaway_start", "", &keepaway_start_, "");
  add("nr_normal_halfs", "", &nr_normal_halfs_, "");
  add("nr_extra_halfs", "", &nr_extra_halfs_, "");
  add("penalty_shoot_outs", "", &penalty_shoot_outs_, "");
  add("pen_before_setup_wait", "", &pen_before_setup_wait_, "");
  add("pen_setup_wait", "", &pen_setup_wait_, "");
  add("pen_ready_wait", "", &pen_ready_wait_, "");
  add("pen_taken_wait", "", &pen_taken_wait_, "");
  add("pen_nr_kicks", "", &pen_nr_kicks_, "");
  add("pen_max_extra_kicks", "", &pen_max_extra_kicks_, "");
  add("pen_dist_x", "", &pen_dist_x_, "");
  add("pen_random_winner", "", &pen_random_winner_, "");
  add("pen_max_goalie_dist_x", "", &pen_max_goalie_dist_x_, "");
  add("pen_allow_mult_kicks", "", &pen_allow_mult_kicks_, "");
  add("pen_coach_moves_players", "", &pen_coach_moves_players_, "");
}

void ServerParam::registerLaterParams() {
  ParamMap::Adder &add = param_map_->add();
  add("module_dir", "", &module_dir_, "");
  add("ball_stuck_area", "", &ball_stuck_area_, "");
  add("coach_msg_file", "", &coach_msg_file_, "");
  add("max_tackle_power", "", &max_tackle_power_, "");
  add("max_back_tackle_power", "", &max_back_tackle_power_, "");
  add("player_speed_max_min", "", &player_speed_max_min_, "");
  add("extra_stamina", "", &extra_stamina_, "");
  add("synch_see_offset", "", &synch_see_offset_, "");
  add("max_monitors", "", &max_monitors_, "");
  add("min_catch_probability", "", &min_catch_probability_, "");
  add("reliable_catch_area_l", "", &reliable_catch_area_l_, "");
}

void ServerParam::registerVersion19Params() {
  ParamMap::Adder &add = param_map_->add();
  add("back_dash_rate", "", &back_dash_rate_, "");
  add("dash_angle_step", "", &dash_angle_step_, "");
  add("dist_noise_rate", "", &dist_noise_rate_, "");
  add("extra_half_time", "", &extra_half_time_, "");
  add("fixed_teamname_l", "", &fixed_teamname_l_, "");
  add("fixed_teamname_r", "", &fixed_teamname_r_, "");
  add("focus_dist_noise_rate", "", &focus_dist_noise_rate_, "");
  add("foul_cycles", "", &foul_cycles_, "");
  add("foul_detect_probability", "", &foul_detect_probability_, "");
  add("foul_exponent", "", &foul_exponent_, "");
  add("golden_goal", "", &golden_goal_, "");
  add("illegal_defense_dist_x", "", &illegal_defense_dist_x_, "");
  add("illegal_defense_duration", "", &illegal_defense_duration_, "");
  add("illegal_defense_number", "", &illegal_defense_number_, "");
  add("illegal_defense_width", "", &illegal_defense_width_, "");
  add("land_dist_noise_rate", "", &land_dist_noise_rate_, "");
  add("land_focus_dist_noise_rate", "", &land_focus_dist_noise_rate_, "");
  add("max_catch_angle", "", &max_catch_angle_, "");
  add("max_dash_angle", "", &max_dash_angle_, "");
  add("max_dash_power", "", &max_dash_power_, "");
  add("min_catch_angle", "", &min_catch_angle_, "");
  add("min_dash_angle", "", &min_dash_angle_, "");
  add("min_dash_power", "", &min_dash_power_, "");
  add("red_card_probability", "", &red_card_probability_, "");
  add("side_dash_rate", "", &side_dash_rate_, "");
  add("stamina_capacity", "", &stamina_capacity_, "");
  add("tackle_rand_factor", "", &tackle_rand_factor_, "");
}

} // namespace zanto
