#include "zanto/coach/coach_setup.h"

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/param/bool_switch.h"
#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"

#include <sstream>

namespace zanto {

bool CoachSetup::configure(CmdLineParser &cmd_parser, OptionHelp option_help,
                           const std::string &usage) {
  bool help = false;
  std::string coach_config_path;
  cmd_parser.setReporter(reporter_);
  ParamMap system_options("System options");
  system_options.setReporter(reporter_);
  system_options.add()("help", "", BoolSwitch(&help), "print help message.")(
      "coach-config", "", &coach_config_path, "specifies coach config file.");
  ParamMap coach_options("Coach options");
  coach_options.setReporter(reporter_);
  config_.registerOptions(coach_options, option_help);

  cmd_parser.parse(system_options);
  if (help) {
    printHelp(usage, system_options, coach_options);
    return false;
  }
  if (!coach_config_path.empty()) {
    // A missing file is reported by the reader; the command line still counts.
    ConfFileParser conf_parser(coach_config_path, ":=", "");
    conf_parser.setReporter(reporter_);
    conf_parser.parse(coach_options);
  }
  cmd_parser.parse(coach_options);
  if (!acceptTeamName()) {
    return false;
  }
  if (config_.compression() > 9) {
    reporter_.warning() << config_.team_name() << " coach: ***WARNING*** compression level "
                        << config_.compression()
                        << " cannot be used (1 to 9); messages stay uncompressed";
  }
  if (config_.debug()) {
    applyDebugLevels();
  }
  return true;
}

// The help is a progress text of many lines: each is reported on its own.
void CoachSetup::printHelp(const std::string &usage, const ParamMap &system_options,
                           const ParamMap &coach_options) const {
  std::ostringstream help;
  if (!usage.empty()) {
    help << usage << '\n';
  }
  system_options.printHelp(help, true);
  coach_options.printHelp(help, true);
  std::istringstream lines(help.str());
  std::string line;
  while (std::getline(lines, line)) {
    reporter_.progress() << line;
  }
}

// The server takes team names of 1 to 15 letters, digits, '-' and '_'; any
// other name would be cut, or would change the init command itself.
bool CoachSetup::acceptTeamName() const {
  const std::string &name = config_.team_name();
  const bool usable =
      !name.empty() && name.size() <= 15 &&
      name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
  if (!usable) {
    reporter_.error() << "coach: ***ERROR*** the team name [" << name
                      << "] cannot be used: the server takes 1 to 15 letters, digits, '-' or '_'";
  }
  return usable;
}

void CoachSetup::applyDebugLevels() const {
  const SimTime *time = &log_time_;
  debug_logger.setLevel(time, DebugLogger::SYSTEM, config_.debug_system());
  debug_logger.setLevel(time, DebugLogger::SENSOR, config_.debug_sensor());
  debug_logger.setLevel(time, DebugLogger::WORLD, config_.debug_world());
  debug_logger.setLevel(time, DebugLogger::ACTION, config_.debug_action());
  debug_logger.setLevel(time, DebugLogger::INTERCEPT, config_.debug_intercept());
  debug_logger.setLevel(time, DebugLogger::KICK, config_.debug_kick());
  debug_logger.setLevel(time, DebugLogger::DRIBBLE, config_.debug_dribble());
  debug_logger.setLevel(time, DebugLogger::PASS, config_.debug_pass());
  debug_logger.setLevel(time, DebugLogger::CROSS, config_.debug_cross());
  debug_logger.setLevel(time, DebugLogger::SHOOT, config_.debug_shoot());
  debug_logger.setLevel(time, DebugLogger::CLEAR, config_.debug_clear());
  debug_logger.setLevel(time, DebugLogger::TEAM, config_.debug_team());
  debug_logger.setLevel(time, DebugLogger::ROLE, config_.debug_role());
}

std::string CoachSetup::debugLogPath() const {
  std::string path = config_.log_dir();
  if (path.empty()) {
    path = "./";
  } else if (path[path.size() - 1] != '/') {
    path += '/';
  }
  return path + config_.team_name() + "-coach" + config_.log_ext();
}

void CoachSetup::openDebugLog() const {
  const std::string path = debugLogPath();
  debug_logger.open(path);
  if (!debug_logger.isOpen()) {
    reporter_.error() << config_.team_name() << " coach: "
                      << " Failed to open file [" << path << "]";
  }
}

} // namespace zanto
