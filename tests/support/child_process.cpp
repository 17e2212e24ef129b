/*
 * Starts a test program with fork and execv and sends its standard output and error to temporary
 * files, which the parent rereads on request so output can be checked while the child runs. reap
 * is the only caller of waitpid and records the status once; exitStatus and terminatingSignal
 * decode it. The waiting methods poll every 5 ms until a deadline, and the destructor kills and
 * reaps a live child and deletes both files.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace zanto {
namespace support {

namespace {

const auto POLL_STEP = std::chrono::milliseconds(5);

// The file is created here, in the parent, because the child opens it without O_CREAT. Only its
// path is kept.
std::string makeTemporaryFile(const char *role) {
  std::string path = std::string("/tmp/zanto_child_") + role + "_XXXXXX";
  const int fd = ::mkstemp(&path[0]);
  if (fd == -1) {
    return std::string();
  }
  ::close(fd);
  return path;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execChild(const char *output_path, const char *error_path,
                            const std::vector<char *> &argv) {
  // Exit code 127 marks a child whose redirection or exec failed, and the caller sees it through
  // exitStatus.
  const int out = ::open(output_path, O_WRONLY | O_TRUNC);
  const int err = ::open(error_path, O_WRONLY | O_TRUNC);
  if (out == -1 || err == -1 || ::dup2(out, STDOUT_FILENO) == -1 ||
      ::dup2(err, STDERR_FILENO) == -1) {
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  // A test may have blocked signals; the program must see them as usual.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

} // namespace

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    reap(true);
  }
  if (!output_path_.empty()) {
    ::unlink(output_path_.c_str());
  }
  if (!error_path_.empty()) {
    ::unlink(error_path_.c_str());
  }
}

bool ChildProcess::start(const std::string &program, const std::vector<std::string> &args) {
  if (pid_ != -1) {
    return false;
  }
  output_path_ = makeTemporaryFile("out");
  error_path_ = makeTemporaryFile("err");
  if (output_path_.empty() || error_path_.empty()) {
    return false;
  }
  // The argv pointers point into the strings of words, so words must stay alive until the fork.
  std::vector<std::string> words(1, program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (std::string &word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ == 0) {
    execChild(output_path_.c_str(), error_path_.c_str(), argv);
  }
  return pid_ > 0;
}

bool ChildProcess::reap(bool block) {
  // A child can be waited for only once, so after the first success the cached status answers
  // every later call.
  if (exited_) {
    return true;
  }
  if (pid_ <= 0) {
    return false;
  }
  int status = 0;
  pid_t result;
  // waitpid is retried when a signal interrupts it. With WNOHANG, a still-running child returns 0
  // and leaves exited_ false.
  do {
    result = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result == -1 && errno == EINTR);
  if (result == pid_) {
    exited_ = true;
    wait_status_ = status;
  }
  return exited_;
}

bool ChildProcess::isRunning() {
  return pid_ > 0 && !reap(false);
}

bool ChildProcess::sendSignal(int signal_number) {
  return isRunning() && ::kill(pid_, signal_number) == 0;
}

bool ChildProcess::waitForExit(int timeout_msec) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_msec);
  while (!reap(false)) {
    // A child that was never forked leaves pid_ at or below zero, so waiting ends at once instead
    // of running to the deadline.
    if (pid_ <= 0 || std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(POLL_STEP);
  }
  return true;
}

int ChildProcess::exitStatus() const {
  return exited_ && WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1;
}

int ChildProcess::terminatingSignal() const {
  return exited_ && WIFSIGNALED(wait_status_) ? WTERMSIG(wait_status_) : 0;
}

std::string ChildProcess::standardOutput() const {
  return output_path_.empty() ? std::string() : readFile(output_path_);
}

std::string ChildProcess::standardError() const {
  return error_path_.empty() ? std::string() : readFile(error_path_);
}

bool ChildProcess::waitForOutput(const std::string &text, int timeout_msec) const {
  return waitForText(false, text, timeout_msec);
}

bool ChildProcess::waitForError(const std::string &text, int timeout_msec) const {
  return waitForText(true, text, timeout_msec);
}

bool ChildProcess::waitForText(bool from_error, const std::string &text, int timeout_msec) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_msec);
  for (;;) {
    // The whole file is reread each round, so text written before the call counts. This still
    // works after the child exits, because the files last until destruction.
    const std::string captured = from_error ? standardError() : standardOutput();
    if (captured.find(text) != std::string::npos) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(POLL_STEP);
  }
}

} // namespace support
} // namespace zanto
