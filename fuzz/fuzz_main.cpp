// The harness binary of every target, picked by the environment variable
// ZANTO_FUZZ_TARGET, so that one link serves them all.

#include "fuzz_targets.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

typedef void (*Target)(const std::string &input);

struct NamedTarget {
  const char *name;
  Target run;
};

const NamedTarget TARGETS[] = {
    {"receiving_path", &fuzzReceivingPath},
    {"global_view", &fuzzGlobalView},
    {"heard_message", &fuzzHeardMessage},
    {"parameter_messages", &fuzzParameterMessages},
    {"configuration_file", &fuzzConfigurationFile},
    {"command_line", &fuzzCommandLine},
    {"replay_logs", &fuzzReplayLogs},
    {"tell_message", &fuzzTellMessage},
};

Target chosen = nullptr;

Target findTarget(const char *name) {
  for (const NamedTarget &target : TARGETS) {
    if (name != nullptr && std::strcmp(name, target.name) == 0) {
      return target.run;
    }
  }
  return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/) {
  const char *name = std::getenv("ZANTO_FUZZ_TARGET");
  chosen = findTarget(name);
  if (chosen == nullptr) {
    std::fprintf(stderr, "set ZANTO_FUZZ_TARGET to one of:");
    for (const NamedTarget &target : TARGETS) {
      std::fprintf(stderr, " %s", target.name);
    }
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  chosen(std::string(reinterpret_cast<const char *>(data), size));
  return 0;
}

void requireThat(bool rule, const char *what) {
  if (!rule) {
    // Written where the sanitizers report, which stays open when the
    // fuzzer silences the program's own output.
    __sanitizer_report_error_summary(what);
    std::abort();
  }
}
