#ifndef ZANTO_DIAGNOSTICS_PRINTABLE_TEXT_H
#define ZANTO_DIAGNOSTICS_PRINTABLE_TEXT_H

#include <cstddef>
#include <iosfwd>
#include <string>

namespace zanto {

/// A received text as it may be echoed on a terminal: every byte outside
/// printable ASCII is written as \xHH, so a text can neither steer the
/// terminal nor start a line of its own, and a text longer than MAX_LENGTH
/// bytes is cut there and marked with its full length.
class PrintableText {
public:
  static constexpr std::size_t MAX_LENGTH = 300;

  explicit PrintableText(const char *text);
  explicit PrintableText(const std::string &text);

  friend std::ostream &operator<<(std::ostream &os, const PrintableText &text);

private:
  const char *text_;
  std::size_t length_;
};

} // namespace zanto

#endif
