#ifndef TESTS_REPLAY_REPLAY_RUN_H
#define TESTS_REPLAY_REPLAY_RUN_H

#include <cstddef>
#include <string>
#include <vector>

namespace replay_test {

/// What a run of zanto_replay left behind.
struct ReplayRun {
  int status = -1; // the exit status, -1 when it did not end in time
  std::string output;
  std::string error;
};

ReplayRun runReplay(const std::vector<std::string> &args);

/// A path for a temporary file of this test process.
std::string temporaryPath(const std::string &name);
void writeFile(const std::string &path, const std::string &content);
/// A gzip file of head, then body `times` times, then tail: a large text
/// written without holding it.
void writeGzipFile(const std::string &path, const std::string &head, const std::string &body,
                   std::size_t times, const std::string &tail = "");
std::string readFile(const std::string &path);
bool fileExists(const std::string &path);

/// The whole real 6000-cycle game of the fixtures (gzip, ULG6).
std::string fullGameLog();

} // namespace replay_test

#endif
