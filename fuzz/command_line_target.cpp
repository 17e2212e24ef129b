#include "fuzz_targets.h"
#include "param_values.h"

#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/coach_config.h"
#include "zanto/param/param_map.h"

#include <vector>

void fuzzCommandLine(const std::string &input) {
  std::vector<std::string> args = {"tarvo_coach"};
  std::string::size_type start = 0;
  while (start < input.size()) {
    std::string::size_type end = input.find('\0', start);
    if (end == std::string::npos) {
      end = input.size();
    }
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }

  zanto::CoachConfig config;
  zanto::ParamMap options("Coach options");
  config.registerOptions(options, zanto::OptionHelp::Described);
  std::vector<const char *> argv;
  for (const std::string &arg : args) {
    argv.push_back(arg.c_str());
  }
  zanto::CmdLineParser parser(static_cast<int>(argv.size()), argv.data(), "");
  parser.parse(options);
  requireThat(allNumbersFinite(options), "options read from the command line are finite");
}
