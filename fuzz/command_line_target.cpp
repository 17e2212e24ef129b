/*
 * Splits the fuzz input into command-line arguments at zero bytes, adds a program name as argv[0],
 * parses them into the coach's registered options, and requires every numeric option to be finite.
 */
#include "fuzz_targets.h"
#include "param_values.h"
#include "zero_separated.h"

#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/coach_config.h"
#include "zanto/param/param_map.h"

#include <vector>

void fuzzCommandLine(const std::string &input) {
  std::vector<std::string> args = zeroSeparated(input);
  args.insert(args.begin(), "tarvo_coach");

  zanto::CoachConfig config;
  zanto::ParamMap options("Coach options");
  config.registerOptions(options, zanto::OptionHelp::Described);
  std::vector<const char *> argv;
  for (const std::string &arg : args) {
    // The pointers stay valid because args is not changed again before parsing.
    argv.push_back(arg.c_str());
  }
  zanto::CmdLineParser parser(static_cast<int>(argv.size()), argv.data(), "");
  parser.parse(options);
  requireThat(allNumbersFinite(options), "options read from the command line are finite");
}
