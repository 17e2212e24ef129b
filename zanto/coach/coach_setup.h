#ifndef ZANTO_COACH_COACH_SETUP_H
#define ZANTO_COACH_COACH_SETUP_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/param/coach_config.h"
#include "zanto/param/option_problem.h"

#include <functional>
#include <string>
#include <vector>

namespace zanto {

class CmdLineParser;
class ConfFileParser;
class ParamMap;
struct SimTime;

/// The coach's set-up: its options from the command line and the file that
/// names them, the check of the team name, the debug levels and the debug log.
class CoachSetup {
public:
  /// The debug log stamps its records with `log_time`, which outlives this.
  explicit CoachSetup(const SimTime &log_time) : log_time_(log_time) {}

  /// Registers a program's own options among the coach options, so that the
  /// help lists them and the file and the command line set them.
  using ProgramOptions = std::function<void(ParamMap &coach_options)>;

  /// Reads the options: the system options, then the coach options from the
  /// configuration file and from the command line, which wins. False when the
  /// program must not run: the help was asked for (and printed), an option was
  /// wrong (an unknown name, a value that does not read as its type, a file
  /// that cannot be read: one line each says what and where), or the team
  /// name is one the server cannot take.
  bool configure(CmdLineParser &cmd_parser, OptionHelp option_help, const std::string &usage,
                 const ProgramOptions &program_options = ProgramOptions());

  const CoachConfig &config() const { return config_; }

  /// Opens the debug log; one that cannot be opened is reported, and the
  /// game goes on without it.
  void openDebugLog() const;

  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  void printHelp(const std::string &usage, const ParamMap &system_options,
                 const ParamMap &coach_options) const;
  bool acceptFile(const ConfFileParser &conf_parser, const std::string &path) const;
  bool acceptCommandLine(const CmdLineParser &cmd_parser) const;
  bool acceptTeamName() const;
  void applyDebugLevels() const;
  std::string debugLogPath() const;

  const SimTime &log_time_;
  CoachConfig config_;
  Reporter reporter_;
};

} // namespace zanto

#endif
