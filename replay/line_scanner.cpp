/*
 * Splits one log line into tokens with a cursor `at_` over a string_view. Each reader first skips
 * blanks, then moves the cursor past its token only when it succeeds, so `nextWord` can still show
 * what stood there after a failure. The free functions serve the line handling around the scanner:
 * `printable` escapes bytes for error messages, and `takeLine` and `splitLines` cut a text into
 * lines without their '\n' or a trailing '\r'.
 */
#include "replay/line_scanner.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace replay {

namespace {

// '\n' is not a blank: it is what takeLine cuts lines on, so a line never holds one.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Also used as the test that a number ends at a token boundary: "12)" reads as 12, while "12abc"
// is rejected.
bool endsWord(char c) {
  return isBlank(c) || c == '(' || c == ')' || c == '"' || c == '\0';
}

} // namespace

void LineScanner::skipBlanks() {
  while (at_ < line_.size() && isBlank(line_[at_])) {
    ++at_;
  }
}

char LineScanner::peek() {
  skipBlanks();
  return at_ < line_.size() ? line_[at_] : '\0';
}

bool LineScanner::take(char c) {
  // peek gives '\0' at the end of the line, so without the second test take('\0') would succeed
  // there and push at_ past the line.
  if (peek() != c || c == '\0') {
    return false;
  }
  ++at_;
  return true;
}

bool LineScanner::take(std::string_view text) {
  skipBlanks();
  // at_ never exceeds line_.size(), so substr cannot throw; near the end it is shorter than text
  // and compares unequal.
  if (line_.substr(at_, text.size()) != text) {
    return false;
  }
  at_ += text.size();
  return true;
}

bool LineScanner::word(std::string_view &out) {
  skipBlanks();
  std::size_t end = at_;
  while (end < line_.size() && !endsWord(line_[end])) {
    ++end;
  }
  // An empty run means the cursor stands at a delimiter or the end, e.g. at "(" or ")".
  if (end == at_) {
    return false;
  }
  out = line_.substr(at_, end - at_);
  at_ = end;
  return true;
}

bool LineScanner::number(double &out) {
  skipBlanks();
  const char *first = line_.data() + at_;
  const char *last = line_.data() + line_.size();
  double value = 0.0;
  // from_chars accepts "inf" and "nan", which isfinite rejects; a value out of range sets ec.
  // "1.5)" gives 1.5 with the cursor left on ')'.
  const std::from_chars_result read = std::from_chars(first, last, value);
  if (read.ec != std::errc() || !std::isfinite(value) ||
      (read.ptr != last && !endsWord(*read.ptr))) {
    return false;
  }
  out = value;
  at_ += static_cast<std::size_t>(read.ptr - first);
  return true;
}

bool LineScanner::integer(long &out) {
  skipBlanks();
  const char *first = line_.data() + at_;
  const char *last = line_.data() + line_.size();
  long value = 0;
  const std::from_chars_result read = std::from_chars(first, last, value);
  // "3.5" fails: from_chars stops at '.', which does not end a word.
  if (read.ec != std::errc() || (read.ptr != last && !endsWord(*read.ptr))) {
    return false;
  }
  out = value;
  at_ += static_cast<std::size_t>(read.ptr - first);
  return true;
}

bool LineScanner::hex(unsigned long &out) {
  skipBlanks();
  // The prefix must be lowercase "0x" because from_chars in base 16 reads only digits. "0x1F"
  // gives 31, while "0x" alone fails since no digit follows.
  if (line_.substr(at_, 2) != "0x") {
    return false;
  }
  const char *first = line_.data() + at_ + 2;
  const char *last = line_.data() + line_.size();
  unsigned long value = 0;
  const std::from_chars_result read = std::from_chars(first, last, value, 16);
  if (read.ec != std::errc() || (read.ptr != last && !endsWord(*read.ptr))) {
    return false;
  }
  out = value;
  at_ = static_cast<std::size_t>(read.ptr - line_.data());
  return true;
}

bool LineScanner::quoted(std::string_view &out) {
  if (peek() != '"') {
    return false;
  }
  // There is no escaping: the first later quote closes the string.
  const std::size_t close = line_.find('"', at_ + 1);
  if (close == std::string_view::npos) {
    return false;
  }
  out = line_.substr(at_ + 1, close - at_ - 1);
  at_ = close + 1;
  return true;
}

bool LineScanner::skipGroup() {
  if (peek() != '(') {
    return false;
  }
  int depth = 0;
  // Starts on the '(' itself, so depth is 1 after it. Quoted text is stepped over whole, so in (a
  // "(" b) the quoted paren is not counted. A group left open fails and leaves at_ where it was.
  for (std::size_t i = at_; i < line_.size(); ++i) {
    if (line_[i] == '"') {
      const std::size_t close = line_.find('"', i + 1);
      if (close == std::string_view::npos) {
        return false;
      }
      i = close;
    } else if (line_[i] == '(') {
      ++depth;
    } else if (line_[i] == ')' && --depth == 0) {
      at_ = i + 1;
      return true;
    }
  }
  return false;
}

std::string_view LineScanner::nextWord() {
  skipBlanks();
  std::size_t end = at_;
  // Unlike word, this stops only at blanks and ')', and after 40 characters, so an error message
  // stays short.
  while (end < line_.size() && !isBlank(line_[end]) && line_[end] != ')' && end - at_ < 40) {
    ++end;
  }
  return line_.substr(at_, end - at_);
}

std::string printable(std::string_view text, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so a real "\x07" in the text cannot be mistaken for an escaped
    // byte.
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  // max counts input bytes, so with 65 bytes and max 60, 60 bytes are kept and "..." is added.
  if (text.size() > max) {
    out += "...";
  }
  return out;
}

std::string_view takeLine(std::string_view &text, bool &complete) {
  const std::size_t end = text.find('\n');
  complete = end != std::string_view::npos;
  std::string_view line = text.substr(0, end);
  text = complete ? text.substr(end + 1) : std::string_view();
  // "a\r\nb" gives "a" with complete true and leaves "b"; the next call gives "b" with complete
  // false and leaves an empty text.
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  bool complete = false;
  // A final '\n' adds no empty line: "a\n" gives {"a"}, while "\n\n" gives {"", ""}.
  while (!text.empty()) {
    lines.emplace_back(takeLine(text, complete));
  }
  return lines;
}

} // namespace replay
