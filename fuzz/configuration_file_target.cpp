#include "fuzz_targets.h"
#include "param_values.h"

#include "zanto/param/coach_config.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

/// One scratch file for the whole run, removed at exit.
class ScratchFile {
public:
  ScratchFile() {
    char path[] = "/tmp/zanto_fuzz_conf_XXXXXX";
    const int descriptor = ::mkstemp(path);
    if (descriptor != -1) {
      ::close(descriptor);
      path_ = path;
    }
  }
  ~ScratchFile() {
    if (!path_.empty()) {
      std::remove(path_.c_str());
    }
  }

  const std::string &path() const { return path_; }

private:
  std::string path_;
};

} // namespace

void fuzzConfigurationFile(const std::string &input) {
  static const ScratchFile file;
  requireThat(!file.path().empty(), "a scratch file can be made");
  std::ofstream(file.path().c_str(), std::ios::binary | std::ios::trunc) << input;

  zanto::CoachConfig config;
  zanto::ParamMap options("Coach options");
  config.registerOptions(options, zanto::OptionHelp::Described);
  zanto::ConfFileParser parser(file.path(), ":=", "");
  parser.parse(options);
  requireThat(allNumbersFinite(options), "options read from a file are finite");
}
