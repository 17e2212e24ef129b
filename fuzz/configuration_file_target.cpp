/*
 * Writes the fuzz input to a scratch file, parses it as a configuration file into the coach's
 * registered options, and requires every numeric option to be finite.
 */
#include "fuzz_targets.h"
#include "param_values.h"
#include "scratch_file.h"

#include "zanto/param/coach_config.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"

void fuzzConfigurationFile(const std::string &input) {
  // Static, so a single scratch file is rewritten for each input.
  static const ScratchFile file("conf");
  requireThat(file.write(input), "a scratch file can be written");

  zanto::CoachConfig config;
  zanto::ParamMap options("Coach options");
  config.registerOptions(options, zanto::OptionHelp::Described);
  zanto::ConfFileParser parser(file.path(), ":=", "");
  parser.parse(options);
  requireThat(allNumbersFinite(options), "options read from a file are finite");
}
