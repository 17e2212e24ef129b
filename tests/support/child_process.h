#ifndef ZANTO_SUPPORT_CHILD_PROCESS_H
#define ZANTO_SUPPORT_CHILD_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace zanto {
namespace support {

/// A program started for a test, its standard output and error captured in
/// temporary files that can be read while it runs. A child still running at
/// destruction is killed and reaped.
class ChildProcess {
public:
  ChildProcess() = default;
  ~ChildProcess();

  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  /// Starts program with args (without the program name); false when it
  /// could not be started or this object already ran one.
  bool start(const std::string &program, const std::vector<std::string> &args);

  pid_t pid() const { return pid_; }
  bool isRunning();
  bool sendSignal(int signal_number);

  /// Waits up to timeout_msec for the exit; true once the child has exited.
  bool waitForExit(int timeout_msec);
  bool hasExited() const { return exited_; }
  /// The exit status of a normal exit, -1 otherwise (still running, killed).
  int exitStatus() const;
  /// The signal that ended the child, 0 if none did.
  int terminatingSignal() const;

  std::string standardOutput() const;
  std::string standardError() const;
  /// Waits up to timeout_msec until standard output (or error) contains text.
  bool waitForOutput(const std::string &text, int timeout_msec) const;
  bool waitForError(const std::string &text, int timeout_msec) const;

private:
  bool reap(bool block);
  bool waitForText(bool from_error, const std::string &text, int timeout_msec) const;

  pid_t pid_ = -1;
  bool exited_ = false;
  int wait_status_ = 0;
  std::string output_path_;
  std::string error_path_;
};

} // namespace support
} // namespace zanto

#endif
