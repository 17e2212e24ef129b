#ifndef PRACTICE_PARAMETERS_OPTION_READER_H
#define PRACTICE_PARAMETERS_OPTION_READER_H

#include "practice/parameters/server_options.h"

#include <string>

namespace practice {

/// Reads the command line: '--name value', '--name=value' and switches.
class OptionReader {
public:
  /// false with a reason for an unknown option or a value that does not fit.
  bool read(int argc, const char *const argv[], ServerOptions &options, std::string &error);
  static std::string helpText();

private:
  bool apply(const std::string &name, const std::string &value, ServerOptions &options,
             std::string &error);
  static bool takesValue(const std::string &name);
  static bool isKnown(const std::string &name);
};

} // namespace practice

#endif
