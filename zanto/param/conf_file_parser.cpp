/*
 * Reads the file line by line and passes each line to parseLine. parseLine skips blank and comment
 * lines, strips a required 'group ::' head when a prefix is set, and splits the name from the
 * value at the first delimiter. It then hands the value to the map's parameter of that long name.
 * Open and read failures keep errno's reason in an Unreadable problem.
 */
#include "zanto/param/conf_file_parser.h"

#include "zanto/param/param_map.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zanto {

namespace {
const char *const REPORT_HEAD = "***ERROR*** ConfFileParser. ";
}

ConfFileParser::ConfFileParser(const std::string &file_path, const std::string &delimiters,
                               const std::string &prefix)
    : file_path_(file_path), delimiters_(delimiters), prefix_(prefix) {}

bool ConfFileParser::parse(ParamMap &param_map) {
  problems_.clear();
  // Cleared so that errno after a failed open reflects that open and not some earlier call.
  errno = 0;
  std::ifstream file(file_path_.c_str());
  if (!file.is_open()) {
    const int error = errno; // before the report can change it
    reporter_.error() << REPORT_HEAD << "Failed to open config file [" << file_path_ << "]";
    problems_.push_back(unreadable(error));
    return false;
  }

  std::string line;
  int line_number = 0;
  while (std::getline(file, line)) {
    ++line_number;
    parseLine(param_map, line, line_number);
  }
  // getline stops both at end of file and on a read error, and only a read error leaves eof unset.
  if (!file.eof()) {
    const int error = errno;
    reporter_.error() << REPORT_HEAD << "Parser did not reach the end of file. [" << file_path_
                      << "]";
    problems_.push_back(unreadable(error));
  }
  // Even after a read error the result is true, because the lines read so far have already been
  // applied.
  return true;
}

OptionProblem ConfFileParser::unreadable(int error) {
  OptionProblem problem;
  problem.kind = OptionProblem::Kind::Unreadable;
  problem.reason = error != 0 ? std::strerror(error) : "read error";
  return problem;
}

void ConfFileParser::parseLine(ParamMap &param_map, std::string line, int line_number) {
  const std::string::size_type first = line.find_first_not_of(" \t");
  if (first == std::string::npos || isComment(line, first)) {
    return;
  }
  if (!prefix_.empty() && !removePrefix(line)) {
    return;
  }

  const std::string::size_type delimiter = line.find_first_of(delimiters_);
  if (delimiter != std::string::npos) {
    // Turning the delimiter into a blank lets the stream split name from value. Only the first
    // delimiter changes, and the value is a single word: with ':' as delimiter, 'a:b:c' gives name
    // 'a' and value 'b:c'.
    line[delimiter] = ' ';
  }

  std::istringstream words(line);
  std::string name;
  std::string value;
  words >> name >> value;
  if (name.empty()) {
    return;
  }

  // Names that this map does not hold may belong to another map reading the same file.
  const ParamPtr param = param_map.findByLongName(name);
  if (!param) {
    problems_.push_back({OptionProblem::Kind::UnknownName, name, value, "", line_number, ""});
  } else if (!param->parseValue(value)) {
    reporter_.error() << REPORT_HEAD << "Parse error at line " << line_number << " name=[" << name
                      << "] value=[" << value << "]";
    problems_.push_back(
        {OptionProblem::Kind::BadValue, name, value, param->expectedValue(), line_number, ""});
  }
}

bool ConfFileParser::isComment(const std::string &line, std::string::size_type first) {
  return line[first] == '#' || line[first] == ';' || line.compare(first, 2, "//") == 0;
}

bool ConfFileParser::removePrefix(std::string &line) const {
  char group[256];
  int rest = 0;
  // The format reads the group up to a blank or colon, then '::' with optional blanks around it.
  // rest becomes the offset after that and stays 0 when '::' is missing; for example 'coach :: x
  // 1' leaves 'x 1'.
  if (std::sscanf(line.c_str(), " %255[^ :] :: %n", group, &rest) != 1 || rest == 0 ||
      prefix_ != group) {
    return false;
  }
  line.erase(0, rest);
  return true;
}

} // namespace zanto
