#ifndef ZANTO_PARAM_CMD_LINE_PARSER_H
#define ZANTO_PARAM_CMD_LINE_PARSER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/param/option_problem.h"
#include "zanto/param/param_parser.h"

#include <list>
#include <ostream>
#include <string>
#include <vector>

namespace zanto {

/// Reads options from the process arguments. Each parse consumes what belongs to the given
/// map and leaves the rest for the next map, so that leftovers can be reported at the end.
class CmdLineParser : public ParamParser {
public:
  /// Skips argv[0]; '--name=value' is split into '--name' and 'value'.
  CmdLineParser(int argc, const char *const *argv, const std::string &prefix);
  /// Takes a prepared argument list as it is.
  CmdLineParser(const std::list<std::string> &args, const std::string &prefix);

  /// True when no argument is left after this and all earlier parses.
  bool parse(ParamMap &param_map) override;

  const std::list<std::string> &args() const { return args_; }
  /// The remaining arguments that do not look like options, as of the last parse.
  const std::vector<std::string> &positionalArgs() const { return positional_args_; }

  /// What the parses so far reported: values refused or missing, and empty names. Names no
  /// map holds are not among them: they stay in args() for the maps still to come.
  const std::vector<OptionProblem> &problems() const { return problems_; }

  /// Writes each remaining argument followed by a blank.
  std::ostream &printArgs(std::ostream &os) const;

  /// Where the arguments the parser cannot use are reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  void appendSplit(const std::string &arg);
  void rebuildPositionalArgs();

  std::list<std::string> args_;
  std::string prefix_;
  std::vector<std::string> positional_args_;
  std::vector<OptionProblem> problems_;
  Reporter reporter_;
};

} // namespace zanto

#endif
