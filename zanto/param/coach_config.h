#ifndef ZANTO_PARAM_COACH_CONFIG_H
#define ZANTO_PARAM_COACH_CONFIG_H

#include <string>

namespace zanto {

class ParamMap;

/// Whether registered options carry their one-line help texts. Bare keeps every description
/// empty, as the library's own help prints them; Described is what the team's program shows.
enum class OptionHelp { Bare, Described };

/// Every option of the online coach, holding its default until the configuration file and
/// the command line are read into it.
class CoachConfig {
public:
  CoachConfig();

  void setDefaults();
  /// Registers all options, in the order of the help text, into `param_map`. The map refers
  /// to this object's fields, so it must not outlive it.
  void registerOptions(ParamMap &param_map, OptionHelp help = OptionHelp::Bare);

  const std::string &team_name() const { return team_name_; }
  const std::string &coach_name() const { return coach_name_; }
  double version() const { return version_; }
  bool use_coach_name() const { return use_coach_name_; }
  int interval_msec() const { return interval_msec_; }
  int server_wait_seconds() const { return server_wait_seconds_; }
  const std::string &host() const { return host_; }
  int port() const { return port_; }
  int compression() const { return compression_; }
  bool use_eye() const { return use_eye_; }
  bool hear_say() const { return hear_say_; }
  bool analyze_player_type() const { return analyze_player_type_; }
  bool use_advise() const { return use_advise_; }
  bool use_freeform() const { return use_freeform_; }
  bool use_hetero() const { return use_hetero_; }
  bool use_team_graphic() const { return use_team_graphic_; }
  int max_team_graphic_per_cycle() const { return max_team_graphic_per_cycle_; }
  const std::string &log_dir() const { return log_dir_; }
  const std::string &log_ext() const { return log_ext_; }
  bool debug() const { return debug_; }
  bool debug_system() const { return debug_system_; }
  bool debug_sensor() const { return debug_sensor_; }
  bool debug_world() const { return debug_world_; }
  bool debug_action() const { return debug_action_; }
  bool debug_intercept() const { return debug_intercept_; }
  bool debug_kick() const { return debug_kick_; }
  bool debug_dribble() const { return debug_dribble_; }
  bool debug_pass() const { return debug_pass_; }
  bool debug_cross() const { return debug_cross_; }
  bool debug_shoot() const { return debug_shoot_; }
  bool debug_clear() const { return debug_clear_; }
  bool debug_team() const { return debug_team_; }
  bool debug_role() const { return debug_role_; }
  bool motion_analysis() const { return motion_analysis_; }
  const std::string &team_graphic_file() const { return team_graphic_file_; }
  bool init_retry() const { return init_retry_; }
  const std::string &stamina_log() const { return stamina_log_; }
  bool substitute_tired() const { return substitute_tired_; }
  int sub_first_half_changes() const { return sub_first_half_changes_; }
  int sub_min_cycles_left() const { return sub_min_cycles_left_; }
  double sub_recovery_below() const { return sub_recovery_below_; }
  double sub_capacity_share() const { return sub_capacity_share_; }

private:
  std::string team_name_;
  std::string coach_name_;
  double version_;
  bool use_coach_name_;
  int interval_msec_;
  int server_wait_seconds_;
  std::string host_;
  int port_;
  int compression_;
  bool use_eye_;
  bool hear_say_;
  bool analyze_player_type_;
  bool use_advise_;
  bool use_freeform_;
  bool use_hetero_;
  bool use_team_graphic_;
  int max_team_graphic_per_cycle_;
  std::string log_dir_;
  std::string log_ext_;
  bool debug_;
  bool debug_system_;
  bool debug_sensor_;
  bool debug_world_;
  bool debug_action_;
  bool debug_intercept_;
  bool debug_kick_;
  bool debug_dribble_;
  bool debug_pass_;
  bool debug_cross_;
  bool debug_shoot_;
  bool debug_clear_;
  bool debug_team_;
  bool debug_role_;
  bool motion_analysis_;
  std::string team_graphic_file_;
  bool init_retry_;
  std::string stamina_log_;
  bool substitute_tired_;
  int sub_first_half_changes_;
  int sub_min_cycles_left_;
  double sub_recovery_below_;
  double sub_capacity_share_;
};

} // namespace zanto

#endif
