#ifndef REPLAY_LINE_NUMBERING_H
#define REPLAY_LINE_NUMBERING_H

#include "replay/line_source.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

/// Counts a log's lines as a reader is fed them, and places what is wrong
/// with one: "line N: ...", marked when the log ends in the middle of it.
class LineNumbering {
public:
  /// Counts the next line.
  void count() { ++count_; }
  std::size_t lines() const { return count_; }
  /// The error of the line counted last, placed; empty when error is.
  std::string place(const std::string &error, bool complete) const;

private:
  std::size_t count_ = 0;
};

/// Feeds every line of the source to the reader's feed(line, complete), up
/// to the first that it finds wrong; what is wrong with it, or empty.
template <typename Reader> std::string feedLines(LineSource &lines, Reader &reader) {
  std::string_view line;
  bool complete = false;
  while (lines.next(line, complete)) {
    std::string error = reader.feed(line, complete);
    if (!error.empty()) {
      return error;
    }
  }
  return std::string();
}

} // namespace replay

#endif
