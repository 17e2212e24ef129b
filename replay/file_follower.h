#ifndef REPLAY_FILE_FOLLOWER_H
#define REPLAY_FILE_FOLLOWER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// Follows a plain log as another program writes it: each poll hands out the
/// lines completed since the last, and keeps a line still being written
/// until its end comes. It only ever reads the file, opened for each poll,
/// so the writer never waits for it. A file not there yet is waited for.
class FileFollower {
public:
  explicit FileFollower(std::string path) : path_(std::move(path)) {}

  /// The lines completed since the last poll (without their '\n' or a
  /// '\r' before it). false, with error() saying why, when the file cannot
  /// be followed: compressed, or shorter than what was read of it.
  bool poll(std::vector<std::string> &lines);
  const std::string &error() const { return error_; }
  const std::string &path() const { return path_; }
  bool started() const { return offset_ > 0; }

private:
  std::string path_;
  std::uint64_t offset_ = 0;
  std::string partial_;
  std::string error_;
};

} // namespace replay

#endif
