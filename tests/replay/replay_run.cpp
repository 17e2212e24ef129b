/*
 * Helpers for the replay tests: runReplay starts the zanto_replay program as a child process,
 * gives it 60 seconds, and collects its exit status and both output streams. The file helpers
 * build temporary paths that are unique to this process, write plain and gzip files, and read
 * files back. writeGzipFile streams a head, a body repeated a given number of times, and a tail,
 * so a very large input never has to sit whole in memory.
 */
#include "replay_run.h"

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

namespace replay_test {

ReplayRun runReplay(const std::vector<std::string> &args) {
  ReplayRun run;
  zanto::support::ChildProcess program;
  // The status stays -1 when the start fails or the child has not exited within 60000 ms; output
  // and error are collected in either case.
  if (program.start(ZANTO_REPLAY_PATH, args) && program.waitForExit(60000)) {
    run.status = program.exitStatus();
  }
  run.output = program.standardOutput();
  run.error = program.standardError();
  return run;
}

std::string temporaryPath(const std::string &name) {
  // The process id keeps test processes running side by side from sharing a file; for example, pid
  // 4242 and "a.rcg" give "/tmp/replay_test_4242_a.rcg".
  return "/tmp/replay_test_" + std::to_string(::getpid()) + "_" + name;
}

void writeFile(const std::string &path, const std::string &content) {
  std::ofstream(path, std::ios::binary) << content;
}

void writeGzipFile(const std::string &path, const std::string &head, const std::string &body,
                   std::size_t times, const std::string &tail) {
  gzFile file = gzopen(path.c_str(), "wb9");
  // ASSERT_ returns from this void function, so nothing is written through a null handle.
  ASSERT_NE(file, nullptr) << path;
  const auto put = [file](const std::string &text) {
    // gzwrite returns 0 for a zero-length write, so an empty text is counted as written instead of
    // as a failure.
    return text.empty() || gzwrite(file, text.data(), static_cast<unsigned>(text.size())) > 0;
  };
  bool written = put(head);
  // The loop stops at the first failed write rather than repeating it `times` times.
  for (std::size_t i = 0; i < times && written; ++i) {
    written = put(body);
  }
  written = written && put(tail);
  EXPECT_EQ(gzclose(file), Z_OK);
  EXPECT_TRUE(written) << path;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool fileExists(const std::string &path) {
  return ::access(path.c_str(), F_OK) == 0;
}

std::string fullGameLog() {
  return std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_full.rcg.gz";
}

} // namespace replay_test
