#ifndef ZANTO_RULES_SERVER_PARAM_H
#define ZANTO_RULES_SERVER_PARAM_H

#include "zanto/diagnostics/reporter.h"

#include <boost/scoped_ptr.hpp>

#include <string>

namespace zanto {

class ParamMap;
class PositionalReader;

/// The simulator server's parameters: built-in defaults until the server's
/// server_param message overwrites them. The program shares one instance;
/// separate instances exist only where a caller needs its own set.
class ServerParam {
public:
  static ServerParam &instance();

  ServerParam();
  ~ServerParam();
  ServerParam(const ServerParam &) = delete;
  ServerParam &operator=(const ServerParam &) = delete;

  /// Reads a server_param message: named pairs from protocol version 8 on,
  /// positional values below it. Derived values are recomputed either way.
  bool parse(const char *msg, double version);

  /// The set in the named message format, parameters in order of their names.
  std::string toMessageText() const;

  ParamMap &paramMap() { return *param_map_; }
  const ParamMap &paramMap() const { return *param_map_; }

  /// Where the values a message cannot set are reported.
  void setReporter(const Reporter &reporter);

  // Field, player body and stamina.
  double goal_width() const { return goal_width_; }
  double inertia_moment() const { return inertia_moment_; }
  double player_size() const { return player_size_; }
  double player_decay() const { return player_decay_; }
  double player_rand() const { return player_rand_; }
  double player_weight() const { return player_weight_; }
  double player_speed_max() const { return player_speed_max_; }
  double player_accel_max() const { return player_accel_max_; }
  double stamina_max() const { return stamina_max_; }
  double stamina_inc_max() const { return stamina_inc_max_; }
  double recover_init() const { return recover_init_; }
  double recover_dec_thr() const { return recover_dec_thr_; }
  double recover_min() const { return recover_min_; }
  double recover_dec() const { return recover_dec_; }
  double effort_init() const { return effort_init_; }
  double effort_dec_thr() const { return effort_dec_thr_; }
  double effort_min() const { return effort_min_; }
  double effort_dec() const { return effort_dec_; }
  double effort_inc_thr() const { return effort_inc_thr_; }
  double effort_inc() const { return effort_inc_; }
  double kick_rand() const { return kick_rand_; }
  bool team_actuator_noise() const { return team_actuator_noise_; }
  double prand_factor_l() const { return prand_factor_l_; }
  double prand_factor_r() const { return prand_factor_r_; }
  double kick_rand_factor_l() const { return kick_rand_factor_l_; }
  double kick_rand_factor_r() const { return kick_rand_factor_r_; }

  // Ball, kicking, actions, vision, wind and catching.
  double ball_size() const { return ball_size_; }
  double ball_decay() const { return ball_decay_; }
  double ball_rand() const { return ball_rand_; }
  double ball_weight() const { return ball_weight_; }
  double ball_speed_max() const { return ball_speed_max_; }
  double ball_accel_max() const { return ball_accel_max_; }
  double dash_power_rate() const { return dash_power_rate_; }
  double kick_power_rate() const { return kick_power_rate_; }
  double kickable_margin() const { return kickable_margin_; }
  double control_radius() const { return control_radius_; }
  double control_radius_width() const { return control_radius_width_; }
  double maxpower() const { return maxpower_; }
  double minpower() const { return minpower_; }
  double maxmoment() const { return maxmoment_; }
  double minmoment() const { return minmoment_; }
  double maxneckmoment() const { return maxneckmoment_; }
  double minneckmoment() const { return minneckmoment_; }
  double maxneckang() const { return maxneckang_; }
  double minneckang() const { return minneckang_; }
  double visible_angle() const { return visible_angle_; }
  double visible_distance() const { return visible_distance_; }
  double wind_dir() const { return wind_dir_; }
  double wind_force() const { return wind_force_; }
  double wind_ang() const { return wind_ang_; }
  double wind_rand() const { return wind_rand_; }
  double kickable_area() const { return kickable_area_; }
  double catchable_area_l() const { return catchable_area_l_; }
  double catchable_area_w() const { return catchable_area_w_; }
  double catch_probability() const { return catch_probability_; }
  int goalie_max_moves() const { return goalie_max_moves_; }
  double ckick_margin() const { return ckick_margin_; }
  double offside_active_area_size() const { return offside_active_area_size_; }

  // Wind modes, communication and timing.
  bool wind_none() const { return wind_none_; }
  bool wind_random() const { return wind_random_; }
  int say_coach_cnt_max() const { return say_coach_cnt_max_; }
  int say_coach_msg_size() const { return say_coach_msg_size_; }
  int clang_win_size() const { return clang_win_size_; }
  int clang_define_win() const { return clang_define_win_; }
  int clang_meta_win() const { return clang_meta_win_; }
  int clang_advice_win() const { return clang_advice_win_; }
  int clang_info_win() const { return clang_info_win_; }
  int clang_mess_delay() const { return clang_mess_delay_; }
  int clang_mess_per_cycle() const { return clang_mess_per_cycle_; }
  int half_time() const { return half_time_; }
  int simulator_step() const { return simulator_step_; }
  int send_step() const { return send_step_; }
  int recv_step() const { return recv_step_; }
  int sense_body_step() const { return sense_body_step_; }
  int lcm_step() const { return lcm_step_; }
  int say_msg_size() const { return say_msg_size_; }
  int hear_max() const { return hear_max_; }
  int hear_inc() const { return hear_inc_; }
  int hear_decay() const { return hear_decay_; }
  int catch_ban_cycle() const { return catch_ban_cycle_; }
  int slow_down_factor() const { return slow_down_factor_; }

  // Referee rules, quantisation and coach modes.
  bool use_offside() const { return use_offside_; }
  bool forbid_kick_off_offside() const { return forbid_kick_off_offside_; }
  double offside_kick_margin() const { return offside_kick_margin_; }
  double audio_cut_dist() const { return audio_cut_dist_; }
  double quantize_step() const { return quantize_step_; }
  double quantize_step_l() const { return quantize_step_l_; }
  double quantize_step_dir() const { return quantize_step_dir_; }
  double quantize_step_dist_team_l() const { return quantize_step_dist_team_l_; }
  double quantize_step_dist_team_r() const { return quantize_step_dist_team_r_; }
  double quantize_step_dist_l_team_l() const { return quantize_step_dist_l_team_l_; }
  double quantize_step_dist_l_team_r() const { return quantize_step_dist_l_team_r_; }
  double quantize_step_dir_team_l() const { return quantize_step_dir_team_l_; }
  double quantize_step_dir_team_r() const { return quantize_step_dir_team_r_; }
  bool coach() const { return coach_; }
  bool coach_w_referee() const { return coach_w_referee_; }
  bool old_coach_hear() const { return old_coach_hear_; }
  double slowness_on_top_for_left_team() const { return slowness_on_top_for_left_team_; }
  double slowness_on_top_for_right_team() const { return slowness_on_top_for_right_team_; }
  int start_goal_l() const { return start_goal_l_; }
  int start_goal_r() const { return start_goal_r_; }
  bool fullstate_l() const { return fullstate_l_; }
  bool fullstate_r() const { return fullstate_r_; }
  int drop_ball_time() const { return drop_ball_time_; }
  bool synch_mode() const { return synch_mode_; }
  int synch_offset() const { return synch_offset_; }
  int synch_micro_sleep() const { return synch_micro_sleep_; }
  int point_to_ban() const { return point_to_ban_; }
  int point_to_duration() const { return point_to_duration_; }

  // Server ports, replay and logging.
  int port() const { return port_; }
  int coach_port() const { return coach_port_; }
  int olcoach_port() const { return olcoach_port_; }
  bool verbose() const { return verbose_; }
  int send_vi_step() const { return send_vi_step_; }
  const std::string &replay() const { return replay_; }
  const std::string &landmark_file() const { return landmark_file_; }
  bool send_comms() const { return send_comms_; }
  bool text_logging() const { return text_logging_; }
  bool game_logging() const { return game_logging_; }
  int game_log_version() const { return game_log_version_; }
  const std::string &text_log_dir() const { return text_log_dir_; }
  const std::string &game_log_dir() const { return game_log_dir_; }
  const std::string &text_log_fixed_name() const { return text_log_fixed_name_; }
  const std::string &game_log_fixed_name() const { return game_log_fixed_name_; }
  bool text_log_fixed() const { return text_log_fixed_; }
  bool game_log_fixed() const { return game_log_fixed_; }
  bool text_log_dated() const { return text_log_dated_; }
  bool game_log_dated() const { return game_log_dated_; }
  const std::string &log_date_format() const { return log_date_format_; }
  bool log_times() const { return log_times_; }
  bool record_messages() const { return record_messages_; }
  int text_log_compression() const { return text_log_compression_; }
  int game_log_compression() const { return game_log_compression_; }
  bool profile() const { return profile_; }

  // Tackling, freeform messages and automatic referee.
  double tackle_dist() const { return tackle_dist_; }
  double tackle_back_dist() const { return tackle_back_dist_; }
  double tackle_width() const { return tackle_width_; }
  double tackle_exponent() const { return tackle_exponent_; }
  int tackle_cycles() const { return tackle_cycles_; }
  double tackle_power_rate() const { return tackle_power_rate_; }
  int freeform_wait_period() const { return freeform_wait_period_; }
  int freeform_send_period() const { return freeform_send_period_; }
  bool free_kick_faults() const { return free_kick_faults_; }
  bool back_passes() const { return back_passes_; }
  bool proper_goal_kicks() const { return proper_goal_kicks_; }
  double stopped_ball_vel() const { return stopped_ball_vel_; }
  int max_goal_kicks() const { return max_goal_kicks_; }
  int clang_del_win() const { return clang_del_win_; }
  int clang_rule_win() const { return clang_rule_win_; }
  bool auto_mode() const { return auto_mode_; }
  int kick_off_wait() const { return kick_off_wait_; }
  int connect_wait() const { return connect_wait_; }
  int game_over_wait() const { return game_over_wait_; }
  const std::string &team_l_start() const { return team_l_start_; }
  const std::string &team_r_start() const { return team_r_start_; }

  // Keepaway and penalty shoot-outs.
  bool keepaway() const { return keepaway_; }
  double keepaway_length() const { return keepaway_length_; }
  double keepaway_width() const { return keepaway_width_; }
  bool keepaway_logging() const { return keepaway_logging_; }
  const std::string &keepaway_log_dir() const { return keepaway_log_dir_; }
  const std::string &keepaway_log_fixed_name() const { return keepaway_log_fixed_name_; }
  bool keepaway_log_fixed() const { return keepaway_log_fixed_; }
  bool keepaway_log_dated() const { return keepaway_log_dated_; }
  int keepaway_start() const { return keepaway_start_; }
  int nr_normal_halfs() const { return nr_normal_halfs_; }
  int nr_extra_halfs() const { return nr_extra_halfs_; }
  bool penalty_shoot_outs() const { return penalty_shoot_outs_; }
  int pen_before_setup_wait() const { return pen_before_setup_wait_; }
  int pen_setup_wait() const { return pen_setup_wait_; }
  int pen_ready_wait() const { return pen_ready_wait_; }
  int pen_taken_wait() const { return pen_taken_wait_; }
  int pen_nr_kicks() const { return pen_nr_kicks_; }
  int pen_max_extra_kicks() const { return pen_max_extra_kicks_; }
  double pen_dist_x() const { return pen_dist_x_; }
  bool pen_random_winner() const { return pen_random_winner_; }
  bool pen_allow_mult_kicks() const { return pen_allow_mult_kicks_; }
  double pen_max_goalie_dist_x() const { return pen_max_goalie_dist_x_; }
  bool pen_coach_moves_players() const { return pen_coach_moves_players_; }

  // Later additions.
  const std::string &module_dir() const { return module_dir_; }
  double ball_stuck_area() const { return ball_stuck_area_; }
  const std::string &coach_msg_file() const { return coach_msg_file_; }
  double max_tackle_power() const { return max_tackle_power_; }
  double max_back_tackle_power() const { return max_back_tackle_power_; }
  double player_speed_max_min() const { return player_speed_max_min_; }
  double extra_stamina() const { return extra_stamina_; }
  int synch_see_offset() const { return synch_see_offset_; }
  int max_monitors() const { return max_monitors_; }
  double min_catch_probability() const { return min_catch_probability_; }
  double reliable_catch_area_l() const { return reliable_catch_area_l_; }

  // Sent by servers of protocol version 19.
  double back_dash_rate() const { return back_dash_rate_; }
  double dash_angle_step() const { return dash_angle_step_; }
  double dist_noise_rate() const { return dist_noise_rate_; }
  int extra_half_time() const { return extra_half_time_; }
  const std::string &fixed_teamname_l() const { return fixed_teamname_l_; }
  const std::string &fixed_teamname_r() const { return fixed_teamname_r_; }
  double focus_dist_noise_rate() const { return focus_dist_noise_rate_; }
  int foul_cycles() const { return foul_cycles_; }
  double foul_detect_probability() const { return foul_detect_probability_; }
  double foul_exponent() const { return foul_exponent_; }
  bool golden_goal() const { return golden_goal_; }
  double illegal_defense_dist_x() const { return illegal_defense_dist_x_; }
  int illegal_defense_duration() const { return illegal_defense_duration_; }
  int illegal_defense_number() const { return illegal_defense_number_; }
  double illegal_defense_width() const { return illegal_defense_width_; }
  double land_dist_noise_rate() const { return land_dist_noise_rate_; }
  double land_focus_dist_noise_rate() const { return land_focus_dist_noise_rate_; }
  double max_catch_angle() const { return max_catch_angle_; }
  double max_dash_angle() const { return max_dash_angle_; }
  double max_dash_power() const { return max_dash_power_; }
  double min_catch_angle() const { return min_catch_angle_; }
  double min_dash_angle() const { return min_dash_angle_; }
  double min_dash_power() const { return min_dash_power_; }
  double red_card_probability() const { return red_card_probability_; }
  double side_dash_rate() const { return side_dash_rate_; }
  double stamina_capacity() const { return stamina_capacity_; }
  double tackle_rand_factor() const { return tackle_rand_factor_; }

  // Derived values.
  double catchable_area() const { return catchable_area_; }
  double real_speed_max() const { return real_speed_max_; }

private:
  void registerPlayerAndStaminaParams();
  void registerBallAndActionParams();
  void registerCommunicationAndTimingParams();
  void registerRefereeAndModeParams();
  void registerServerAndLoggingParams();
  void registerTackleAndRuleParams();
  void registerKeepawayAndPenaltyParams();
  void registerLaterParams();
  void registerVersion19Params();

  bool parsePositional(const char *msg);
  void readPositionalPlayerValues(PositionalReader &reader);
  void readPositionalBallAndActionValues(PositionalReader &reader);
  void readPositionalCommunicationValues(PositionalReader &reader);
  void readPositionalRefereeValues(PositionalReader &reader);
  void computeDerivedValues();

  boost::scoped_ptr<ParamMap> param_map_;
  Reporter reporter_;

  // Field, player body and stamina.
  double goal_width_ = 14.02;
  double inertia_moment_ = 5.0;
  double player_size_ = 0.3;
  double player_decay_ = 0.4;
  double player_rand_ = 0.05;
  double player_weight_ = 60.0;
  double player_speed_max_ = 1.2;
  double player_accel_max_ = 1.0;
  double stamina_max_ = 8000.0;
  double stamina_inc_max_ = 45.0;
  double recover_init_ = 1.0;
  double recover_dec_thr_ = 0.3;
  double recover_min_ = 0.5;
  double recover_dec_ = 0.002;
  double effort_init_ = 1.0;
  double effort_dec_thr_ = 0.3;
  double effort_min_ = 0.6;
  double effort_dec_ = 0.005;
  double effort_inc_thr_ = 0.6;
  double effort_inc_ = 0.01;
  double kick_rand_ = 0.0;
  bool team_actuator_noise_ = false;
  double prand_factor_l_ = 1.0;
  double prand_factor_r_ = 1.0;
  double kick_rand_factor_l_ = 1.0;
  double kick_rand_factor_r_ = 1.0;

  // Ball, kicking, actions, vision, wind and catching.
  double ball_size_ = 0.085;
  double ball_decay_ = 0.94;
  double ball_rand_ = 0.05;
  double ball_weight_ = 0.2;
  double ball_speed_max_ = 2.7;
  double ball_accel_max_ = 2.7;
  double dash_power_rate_ = 0.006;
  double kick_power_rate_ = 0.027;
  double kickable_margin_ = 0.7;
  double control_radius_ = 2.0;
  double control_radius_width_ = 1.7;
  double maxpower_ = 100.0;
  double minpower_ = -100.0;
  double maxmoment_ = 180.0;
  double minmoment_ = -180.0;
  double maxneckmoment_ = 180.0;
  double minneckmoment_ = -180.0;
  double maxneckang_ = 90.0;
  double minneckang_ = -90.0;
  double visible_angle_ = 90.0;
  double visible_distance_ = 3.0;
  double wind_dir_ = 0.0;
  double wind_force_ = 0.0;
  double wind_ang_ = 0.0;
  double wind_rand_ = 0.0;
  double kickable_area_ = 1.085;
  double catchable_area_l_ = 2.0;
  double catchable_area_w_ = 1.0;
  double catch_probability_ = 1.0;
  int goalie_max_moves_ = 2;
  double ckick_margin_ = 1.0;
  double offside_active_area_size_ = 2.5;

  // Wind modes, communication and timing.
  bool wind_none_ = false;
  bool wind_random_ = false;
  int say_coach_cnt_max_ = 128;
  int say_coach_msg_size_ = 128;
  int clang_win_size_ = 300;
  int clang_define_win_ = 1;
  int clang_meta_win_ = 1;
  int clang_advice_win_ = 1;
  int clang_info_win_ = 1;
  int clang_mess_delay_ = 50;
  int clang_mess_per_cycle_ = 1;
  int half_time_ = 300;
  int simulator_step_ = 100;
  int send_step_ = 150;
  int recv_step_ = 10;
  int sense_body_step_ = 100;
  int lcm_step_ = 300;
  int say_msg_size_ = 10;
  int hear_max_ = 1;
  int hear_inc_ = 1;
  int hear_decay_ = 1;
  int catch_ban_cycle_ = 5;
  int slow_down_factor_ = 1;

  // Referee rules, quantisation and coach modes.
  bool use_offside_ = true;
  bool forbid_kick_off_offside_ = true;
  double offside_kick_margin_ = 9.15;
  double audio_cut_dist_ = 50.0;
  double quantize_step_ = 0.1;
  double quantize_step_l_ = 0.01;
  double quantize_step_dir_ = 0.1;
  double quantize_step_dist_team_l_ = 0.1;
  double quantize_step_dist_team_r_ = 0.1;
  double quantize_step_dist_l_team_l_ = 0.01;
  double quantize_step_dist_l_team_r_ = 0.01;
  double quantize_step_dir_team_l_ = 0.1;
  double quantize_step_dir_team_r_ = 0.1;
  bool coach_ = false;
  bool coach_w_referee_ = false;
  bool old_coach_hear_ = false;
  double slowness_on_top_for_left_team_ = 1.0;
  double slowness_on_top_for_right_team_ = 1.0;
  int start_goal_l_ = 0;
  int start_goal_r_ = 0;
  bool fullstate_l_ = false;
  bool fullstate_r_ = false;
  int drop_ball_time_ = 200;
  bool synch_mode_ = false;
  int synch_offset_ = 60;
  int synch_micro_sleep_ = 1;
  int point_to_ban_ = 5;
  int point_to_duration_ = 20;

  // Server ports, replay and logging.
  int port_ = 6000;
  int coach_port_ = 6001;
  int olcoach_port_ = 6002;
  bool verbose_ = false;
  int send_vi_step_ = 100;
  std::string replay_;
  std::string landmark_file_ = "~/.rcssserver-landmark.xml";
  bool send_comms_ = false;
  bool text_logging_ = true;
  bool game_logging_ = true;
  int game_log_version_ = 3;
  std::string text_log_dir_ = "./";
  std::string game_log_dir_ = "./";
  std::string text_log_fixed_name_ = "rcssserver";
  std::string game_log_fixed_name_ = "rcssserver";
  bool text_log_fixed_ = false;
  bool game_log_fixed_ = false;
  bool text_log_dated_ = true;
  bool game_log_dated_ = true;
  std::string log_date_format_ = "%Y%m%d%H%M-";
  bool log_times_ = false;
  bool record_messages_ = false;
  int text_log_compression_ = 0;
  int game_log_compression_ = 0;
  bool profile_ = false;

  // Tackling, freeform messages and automatic referee.
  double tackle_dist_ = 2.0;
  double tackle_back_dist_ = 0.5;
  double tackle_width_ = 1.0;
  double tackle_exponent_ = 6.0;
  int tackle_cycles_ = 10;
  double tackle_power_rate_ = 0.027;
  int freeform_wait_period_ = 600;
  int freeform_send_period_ = 20;
  bool free_kick_faults_ = true;
  bool back_passes_ = true;
  bool proper_goal_kicks_ = false;
  double stopped_ball_vel_ = 0.01;
  int max_goal_kicks_ = 3;
  int clang_del_win_ = 1;
  int clang_rule_win_ = 1;
  bool auto_mode_ = false;
  int kick_off_wait_ = 100;
  int connect_wait_ = 300;
  int game_over_wait_ = 100;
  std::string team_l_start_;
  std::string team_r_start_;

  // Keepaway and penalty shoot-outs.
  bool keepaway_ = false;
  double keepaway_length_ = 20.0;
  double keepaway_width_ = 20.0;
  bool keepaway_logging_ = true;
  std::string keepaway_log_dir_ = "./";
  std::string keepaway_log_fixed_name_ = "rcssserver";
  bool keepaway_log_fixed_ = false;
  bool keepaway_log_dated_ = true;
  int keepaway_start_ = -1;
  int nr_normal_halfs_ = 2;
  int nr_extra_halfs_ = 2;
  bool penalty_shoot_outs_ = true;
  int pen_before_setup_wait_ = 30;
  int pen_setup_wait_ = 100;
  int pen_ready_wait_ = 50;
  int pen_taken_wait_ = 200;
  int pen_nr_kicks_ = 5;
  int pen_max_extra_kicks_ = 10;
  double pen_dist_x_ = 42.5;
  bool pen_random_winner_ = false;
  bool pen_allow_mult_kicks_ = true;
  double pen_max_goalie_dist_x_ = 14.0;
  bool pen_coach_moves_players_ = true;

  // Later additions.
  std::string module_dir_;
  double ball_stuck_area_ = 3.0;
  std::string coach_msg_file_;
  double max_tackle_power_ = 100.0;
  double max_back_tackle_power_ = 50.0;
  double player_speed_max_min_ = 0.8;
  double extra_stamina_ = 0.0;
  int synch_see_offset_ = 30;
  int max_monitors_ = -1;
  double min_catch_probability_ = 0.0;
  double reliable_catch_area_l_ = 0.0;

  // Sent by servers of protocol version 19.
  double back_dash_rate_ = 0.7;
  double dash_angle_step_ = 1.0;
  double dist_noise_rate_ = 0.0125;
  int extra_half_time_ = 100;
  std::string fixed_teamname_l_;
  std::string fixed_teamname_r_;
  double focus_dist_noise_rate_ = 0.0125;
  int foul_cycles_ = 5;
  double foul_detect_probability_ = 0.5;
  double foul_exponent_ = 10.0;
  bool golden_goal_ = false;
  double illegal_defense_dist_x_ = 16.5;
  int illegal_defense_duration_ = 20;
  int illegal_defense_number_ = 0;
  double illegal_defense_width_ = 40.32;
  double land_dist_noise_rate_ = 0.00125;
  double land_focus_dist_noise_rate_ = 0.00125;
  double max_catch_angle_ = 90.0;
  double max_dash_angle_ = 180.0;
  double max_dash_power_ = 100.0;
  double min_catch_angle_ = -90.0;
  double min_dash_angle_ = -180.0;
  double min_dash_power_ = 0.0;
  double red_card_probability_ = 0.0;
  double side_dash_rate_ = 0.4;
  double stamina_capacity_ = 130600.0;
  double tackle_rand_factor_ = 2.0;

  // Derived values.
  double catchable_area_ = 0.0;
  double real_speed_max_ = 0.0;
};

} // namespace zanto

#endif
