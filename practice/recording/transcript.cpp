/*
 * Writes one line per datagram to a file that open creates or truncates. record does nothing until
 * open succeeds. close runs before each open and from the destructor, so at most one handle is
 * held.
 */
#include "practice/recording/transcript.h"

namespace practice {

Transcript::~Transcript() {
  close();
}

bool Transcript::open(const std::string &path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    std::perror(("practice_server: cannot write the transcript " + path).c_str());
    return false;
  }
  return true;
}

void Transcript::record(long step, long cycle, bool sent, char side, const std::string &text) {
  if (file_ == nullptr) {
    return;
  }
  std::fprintf(file_, "%ld %ld %s %c ", step, cycle, sent ? "send" : "recv", side);
  // Only newlines and carriage returns are escaped; a backslash already in the text is written
  // unchanged.
  for (char c : text) {
    if (c == '\n') {
      std::fputs("\\n", file_);
    } else if (c == '\r') {
      std::fputs("\\r", file_);
    } else {
      std::fputc(c, file_);
    }
  }
  std::fputc('\n', file_);
}

void Transcript::close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

} // namespace practice
