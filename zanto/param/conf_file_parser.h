#ifndef ZANTO_PARAM_CONF_FILE_PARSER_H
#define ZANTO_PARAM_CONF_FILE_PARSER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/param/option_problem.h"
#include "zanto/param/param_parser.h"

#include <string>
#include <vector>

namespace zanto {

/// Reads a configuration file of "name value" lines. Any one of the delimiter characters may
/// stand between name and value; lines starting with '#', ';' or "//" are comments.
class ConfFileParser : public ParamParser {
public:
  ConfFileParser(const std::string &file_path, const std::string &delimiters,
                 const std::string &prefix);

  /// False only when the file cannot be opened; faulty lines are reported and skipped.
  bool parse(ParamMap &param_map) override;

  /// What the last parse could not use: a file that cannot be read, refused values, and the
  /// names the map does not hold (skipped without a report, as they may belong to another
  /// map reading the same file).
  const std::vector<OptionProblem> &problems() const { return problems_; }

  /// Where a missing file and the lines that cannot be used are reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  void parseLine(ParamMap &param_map, std::string line, int line_number);
  /// The file could not be opened or read, for the reason the system gave.
  static OptionProblem unreadable(int error);
  static bool isComment(const std::string &line, std::string::size_type first);
  bool removePrefix(std::string &line) const;

  std::string file_path_;
  std::string delimiters_;
  std::string prefix_;
  std::vector<OptionProblem> problems_;
  Reporter reporter_;
};

} // namespace zanto

#endif
