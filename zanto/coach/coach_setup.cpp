/*
 * Reads the coach's options in a fixed order and stops the program on any mistake, before anything
 * is sent. configure parses the system options first, so that --help and the file path are known,
 * then applies the file and then the command line, so a value given in both takes the command
 * line's. Each accept step turns a parser's recorded problems into one error line apiece and fails
 * if there were any; the team name is checked last, and the debug levels are applied only when
 * debug is on. openDebugLog is a separate step that builds its path from the log directory, team
 * name and extension.
 */
#include "zanto/coach/coach_setup.h"

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/param/bool_switch.h"
#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"

#include <algorithm>
#include <list>
#include <sstream>

namespace zanto {

namespace {

// Every line that stops the set-up starts the same way, whatever its cause.
const char *const STOP_HEAD = "coach: ***ERROR*** ";
const char *const EXPECTED_NAMES = "expected one of the options that --help lists";

} // namespace

bool CoachSetup::configure(CmdLineParser &cmd_parser, OptionHelp option_help,
                           const std::string &usage, const ProgramOptions &program_options) {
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
  // An empty function means the program adds no options; calling it would throw.
  if (program_options) {
    program_options(coach_options);
  }

  // Read first so that a help request returns before any file is opened.
  cmd_parser.parse(system_options);
  if (help) {
    printHelp(usage, system_options, coach_options);
    return false;
  }
  // A coach that played a whole match with a setting its user did not mean
  // would be a failure reported as success: a wrong option stops it here,
  // before anything is sent.
  if (!coach_config_path.empty()) {
    ConfFileParser conf_parser(coach_config_path, ":=", "");
    conf_parser.setReporter(reporter_);
    conf_parser.parse(coach_options);
    if (!acceptFile(conf_parser, coach_config_path)) {
      return false;
    }
  }
  cmd_parser.parse(coach_options);
  if (!acceptCommandLine(cmd_parser)) {
    return false;
  }
  if (!acceptTeamName()) {
    return false;
  }
  // Only a level above 9 is caught, and only with a warning: with 12 the run goes on,
  // uncompressed.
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
  // The help is gathered in one stream, then split at newlines so each line goes through the
  // reporter as its own progress report, the usage line first when there is one.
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

// Every option of the file belongs to the coach options, the program's own
// among them: a name they do not hold is a typing error.
bool CoachSetup::acceptFile(const ConfFileParser &conf_parser, const std::string &path) const {
  // Every problem is reported, not only the first, so one run shows all the file's mistakes; an
  // unreadable file has no line number and is reported without one, and every other kind but an
  // unknown name takes the default branch.
  for (const OptionProblem &problem : conf_parser.problems()) {
    ReportLine line = reporter_.error();
    line << STOP_HEAD << path;
    switch (problem.kind) {
    case OptionProblem::Kind::Unreadable:
      line << ": the configuration file cannot be read (" << problem.reason
           << "); expected a readable file of \"name: value\" lines";
      break;
    case OptionProblem::Kind::UnknownName:
      line << " line " << problem.line << ": unknown option [" << problem.name << "]; "
           << EXPECTED_NAMES;
      break;
    default:
      line << " line " << problem.line << ": option [" << problem.name << "] takes "
           << problem.expected << ", not [" << problem.value << "]";
      break;
    }
  }
  return conf_parser.problems().empty();
}

// Every map has read the command line: what is left was recognised by none.
bool CoachSetup::acceptCommandLine(const CmdLineParser &cmd_parser) const {
  for (const OptionProblem &problem : cmd_parser.problems()) {
    ReportLine line = reporter_.error();
    line << STOP_HEAD << "command line: ";
    switch (problem.kind) {
    case OptionProblem::Kind::BadValue:
      line << "option " << problem.name << " takes " << problem.expected << ", not ["
           << problem.value << "]";
      break;
    case OptionProblem::Kind::NoValue:
      line << "option " << problem.name << " takes " << problem.expected
           << ", and no value follows it";
      break;
    default:
      line << "[" << problem.name << "] names no option; " << EXPECTED_NAMES;
      break;
    }
  }
  // Problems the parser recorded stop the set-up before the leftover arguments are looked at.
  if (!cmd_parser.problems().empty()) {
    return false;
  }
  if (cmd_parser.args().empty()) {
    return true;
  }
  const std::list<std::string> &args = cmd_parser.args();
  // More leftovers than positional arguments are reported as an unknown option, naming the first
  // one of two or more characters that starts with '-'; otherwise only the first leftover is named
  // as an unexpected argument.
  if (args.size() > cmd_parser.positionalArgs().size()) {
    std::ostringstream left;
    cmd_parser.printArgs(left);
    reporter_.warning() << "coach: ***WARNING*** detected invalid options: " << left.str();
    const auto option = std::find_if(args.begin(), args.end(), [](const std::string &arg) {
      return arg.size() >= 2 && arg[0] == '-';
    });
    reporter_.error() << STOP_HEAD << "command line: unknown option [" << *option << "]; "
                      << EXPECTED_NAMES;
  } else {
    reporter_.error() << STOP_HEAD << "command line: unexpected argument [" << args.front()
                      << "]; the coach takes options only, and a switch such as --debug takes "
                         "no value";
  }
  return false;
}

// The server takes team names of 1 to 15 letters, digits, '-' and '_'; any
// other name would be cut, or would change the init command itself.
bool CoachSetup::acceptTeamName() const {
  // For example "Blue-7" passes with 6 allowed characters, while "my team" fails on the space and
  // a 16-character name fails on length.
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
  // All thirteen categories get the address of log_time_, which CoachAgentImpl binds to the
  // world's time, and each takes its level from its own option.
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
  // An empty directory means the current one and a missing trailing slash is added: log_dir
  // "logs", team "Blue" and extension ".log" give "logs/Blue-coach.log".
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
