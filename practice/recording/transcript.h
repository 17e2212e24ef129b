#ifndef PRACTICE_RECORDING_TRANSCRIPT_H
#define PRACTICE_RECORDING_TRANSCRIPT_H

#include <cstdio>
#include <string>

namespace practice {

/// A file with every datagram the server sent or received, one per line:
/// "STEP CYCLE DIRECTION SIDE TEXT", where DIRECTION is "recv" or "send" and
/// SIDE the client's side ('l', 'r', or '-' before it has one). Line breaks
/// inside a text are written as "\n" so each datagram stays on one line.
class Transcript {
public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript &) = delete;
  Transcript &operator=(const Transcript &) = delete;

  /// false (with a message) when the file cannot be written.
  bool open(const std::string &path);
  bool isOpen() const { return file_ != nullptr; }

  void record(long step, long cycle, bool sent, char side, const std::string &text);
  void close();

private:
  std::FILE *file_ = nullptr;
};

} // namespace practice

#endif
