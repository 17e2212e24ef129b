#ifndef REPLAY_LOG_LINES_H
#define REPLAY_LOG_LINES_H

#include "replay/input_budget.h"
#include "replay/line_source.h"
#include "replay/log_file.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace replay {

/// The lines of a log file, plain or gzip-compressed, inflated a piece at a
/// time: only the line being read is held, never the whole text. Every byte
/// the file inflates to is charged to the budget, and so is the most it held
/// at once, so that a file that inflates beyond the limit, or a line that
/// takes half of it, is given up there.
class LogLines : public LineSource {
public:
  static constexpr std::size_t PIECE = std::size_t{1} << 16;

  LogLines(const std::string &path, InputBudget &budget, std::size_t piece = PIECE);

  bool next(std::string_view &line, bool &complete) override;
  /// Why the lines stopped before the end ("PATH: ..."), empty when they did not.
  const std::string &error() const { return error_; }
  /// The bytes inflated so far.
  std::size_t inflated() const { return inflated_; }

private:
  bool fill();
  bool grow(std::size_t capacity);

  struct Free {
    void operator()(char *buffer) const { std::free(buffer); }
  };

  LogFile file_;
  InputBudget &budget_;
  std::size_t piece_;
  // Grown with realloc, which moves a large block by remapping its pages
  // rather than copying them, so a long line never needs twice its size.
  std::unique_ptr<char, Free> buffer_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;    // the next line starts here
  std::size_t end_ = 0;      // the text read ends here
  std::size_t searched_ = 0; // no line ends between begin_ and here
  std::size_t inflated_ = 0;
  std::size_t held_ = 0; // the most held at once, charged
  bool ended_ = false;
  std::string error_;
};

} // namespace replay

#endif
