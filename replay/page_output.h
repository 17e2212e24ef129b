#ifndef REPLAY_PAGE_OUTPUT_H
#define REPLAY_PAGE_OUTPUT_H

#include <cstdio>
#include <string>
#include <string_view>

namespace replay {

/// Where a page goes as it is written: held whole, or passed on to a file a
/// piece at a time, so that a large page is never held at once.
class PageOutput {
public:
  /// Without a file, the page is held for text().
  explicit PageOutput(std::FILE *file = nullptr) : file_(file) {}

  PageOutput &operator+=(std::string_view text);
  PageOutput &operator+=(char c);
  /// Writes what is held on to the file; false once a write has failed.
  bool flush();
  std::string &text() { return held_; }

private:
  static constexpr std::size_t PIECE = std::size_t{1} << 20;

  std::FILE *file_;
  std::string held_;
  bool failed_ = false;
};

} // namespace replay

#endif
