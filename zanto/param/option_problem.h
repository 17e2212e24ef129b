#ifndef ZANTO_PARAM_OPTION_PROBLEM_H
#define ZANTO_PARAM_OPTION_PROBLEM_H

#include <string>

namespace zanto {

/// Something a reader of options could not use, kept for its caller to decide on: the
/// readers themselves only report and go on, since a name one map does not hold may belong
/// to another.
struct OptionProblem {
  enum class Kind {
    /// No map the reader was given holds the name.
    UnknownName,
    /// The option refused its value.
    BadValue,
    /// The option needs a value and none followed it.
    NoValue,
    /// "--" with no name after it.
    EmptyName,
    /// The configuration file could not be opened or read to its end.
    Unreadable,
  };

  Kind kind = Kind::UnknownName;
  /// The option's name as given.
  std::string name;
  std::string value;
  /// What the option takes, such as "an integer"; empty where no option was found.
  std::string expected;
  /// The line of a configuration file, counted from 1; 0 on the command line.
  int line = 0;
  /// Why a file could not be read, in the system's words.
  std::string reason;
};

} // namespace zanto

#endif
