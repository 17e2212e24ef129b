#ifndef ZANTO_VISUAL_INTERNAL_TEXT_SCANNER_H
#define ZANTO_VISUAL_INTERNAL_TEXT_SCANNER_H

#include "zanto/visual/internal/decimal_reader.h"
#include "zanto/visual/internal/short_word.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace zanto {

/// Walks a zero-terminated text with the matching rules of C formatted input
/// (a blank matches any run of white space, numbers skip leading white space),
/// without copying the text and without ever reading past its terminating zero.
///
/// A view holds over a hundred numbers, so the steps taken for each of them
/// are defined here, where the reader of the view can inline them and keep
/// the scanner in registers: the out-of-line functions for the rare shapes
/// take and return plain positions.
class TextScanner {
public:
  /// Finds the end of `text` once, so that numbers far enough from it can be
  /// read several characters at a time.
  explicit TextScanner(const char *text) : pos_(text), end_(text + std::strlen(text)) {}

  const char *position() const { return pos_; }
  /// Whether the next `count` bytes lie within the text (its terminating
  /// zero included), so that they may be read at once.
  bool holds(std::size_t count) const {
    return end_ - pos_ >= static_cast<std::ptrdiff_t>(count) - 1;
  }
  /// Moves `count` characters on; they must lie within the text.
  void skip(std::size_t count) { pos_ += count; }
  char peek() const { return *pos_; }
  bool atEnd() const { return *pos_ == '\0'; }

  /// Skips any run of white space, also none.
  void skipSpaces() { pos_ = skipSpaces(pos_); }
  /// Consumes `word` when the text continues with exactly these characters.
  bool skipLiteral(const char *word) {
    const char *p = pos_;
    for (; *word != '\0'; ++word, ++p) {
      if (*p != *word) {
        return false;
      }
    }
    pos_ = p;
    return true;
  }
  /// The same for a word of one to eight characters, compared at once.
  bool skipLiteral(const ShortWord &word) {
    if (!continuesWith(word)) {
      return false;
    }
    pos_ += word.length();
    return true;
  }
  /// Whether the text continues with `word`, one to eight characters.
  bool continuesWith(const ShortWord &word) const {
    return holds(ShortWord::MOST) ? word.startsText(pos_) : continuesNearEnd(pos_, word);
  }
  /// Moves to the next `c`; at the end of the text returns false.
  bool moveTo(char c) {
    const char *p = pos_;
    while (*p != c && *p != '\0') {
      ++p;
    }
    pos_ = p;
    return *p == c;
  }
  /// Moves just past the next `c`; at the end of the text returns false.
  bool movePast(char c) {
    if (!moveTo(c)) {
      return false;
    }
    ++pos_;
    return true;
  }
  /// Skips every `c` right at the current position.
  void skipRunOf(char c) {
    const char *p = pos_;
    while (*p == c && c != '\0') {
      ++p;
    }
    pos_ = p;
  }
  /// Skips the rest of a token: up to white space, ')' or the end.
  void skipToken() { pos_ = skipToken(pos_); }

  /// Reads `count` finite decimal numbers into `values`, each after optional
  /// white space; false from the first missing one on.
  ZANTO_VIEW_INLINE bool readDoubles(double *values, std::size_t count) {
    const char *p = pos_;
    const char *const text_end = end_;
    for (double *value = values; value != values + count; ++value) {
      // Numbers are mostly apart by one space and far from the end of the text.
      const char *first = p + (*p == ' ' ? 1 : 0);
      const char *end =
          text_end - first >= WIDE_NUMBER_BYTES ? readPlainDecimalWide(first, *value) : nullptr;
      if (end == nullptr) {
        end = readOtherDouble(p, *value);
        if (end == nullptr) {
          pos_ = p;
          return false;
        }
      }
      p = end;
    }
    pos_ = p;
    return true;
  }
  /// Reads a decimal integer after optional white space.
  bool readInt(int &value) {
    const char *first = skipSpaces(pos_);
    // Up to this many digits without a sign are added up here.
    constexpr std::ptrdiff_t SHORT_DIGITS = 9;
    const char *p = first;
    int number = 0;
    for (unsigned digit = decimal_detail::digitValue(*p); digit <= 9 && p - first < SHORT_DIGITS;
         digit = decimal_detail::digitValue(*++p)) {
      number = number * 10 + static_cast<int>(digit);
    }
    if (p == first || decimal_detail::digitValue(*p) <= 9) {
      pos_ = first;
      return advanceTo(readOtherInt(first, value));
    }
    value = number;
    pos_ = p;
    return true;
  }
  /// Reads 1 to `most` characters other than a space; `word` shows them
  /// within the text.
  bool readWord(std::string_view &word, std::size_t most) {
    const char *first = pos_;
    std::size_t length = 0;
    while (length < most && first[length] != '\0' && first[length] != ' ') {
      ++length;
    }
    word = std::string_view(first, length);
    pos_ = first + length;
    return length > 0;
  }
  /// The longest decimal number at the current position, 0 when there is
  /// none or it is not finite.
  double readDecimalPrefix() {
    double value = 0.0;
    pos_ = readDecimalPrefix(pos_, value);
    return value;
  }

  // The same steps on a bare position, for a reader that takes only a few
  // fields from the start of a long text and must not pay for finding its
  // end.

  /// Skips any run of white space, as formatted input sees it, also none.
  static const char *skipSpaces(const char *p) {
    while (*p == ' ') {
      ++p;
    }
    return isVisibleOrEnd(*p) ? p : skipOtherSpaces(p);
  }
  /// "%Ns" without the copy: after any white space, 1 to `most` characters
  /// other than white space. Null when there is none.
  static const char *skipWord(const char *p, std::size_t most) {
    const char *first = skipSpaces(p);
    const char *q = first;
    while (static_cast<std::size_t>(q - first) < most && continuesWord(*q)) {
      ++q;
    }
    return q == first ? nullptr : q;
  }
  /// "%ld": after any white space an optional sign and digits; beyond the
  /// range of a long the value saturates, as strtol's does. Null without a
  /// digit.
  static const char *readLong(const char *p, long &value) {
    p = skipSpaces(p);
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
      ++p;
    }
    if (decimal_detail::digitValue(*p) > 9) {
      return nullptr;
    }
    // Past the largest magnitude a long can take either way, the digits only
    // keep the value there.
    constexpr unsigned long beyond = static_cast<unsigned long>(LONG_MAX) + 2;
    unsigned long magnitude = 0;
    for (unsigned digit = decimal_detail::digitValue(*p); digit <= 9;
         digit = decimal_detail::digitValue(*++p)) {
      magnitude = magnitude > (beyond - 9) / 10 ? beyond : magnitude * 10 + digit;
    }
    if (magnitude > static_cast<unsigned long>(LONG_MAX)) {
      value = negative ? LONG_MIN : LONG_MAX;
    } else {
      value = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
    }
    return p;
  }

private:
  // What readPlainDecimalWide may look at past the number's first character.
  static constexpr std::ptrdiff_t WIDE_NUMBER_BYTES = 17;

  // Moves to `p` when a step found it; false, staying, for null.
  bool advanceTo(const char *p) {
    if (p == nullptr) {
      return false;
    }
    pos_ = p;
    return true;
  }

  // A character of a word: neither the end nor white space.
  static bool continuesWord(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f) {
      return true;
    }
    return byte != ' ' && byte != '\0' && !isOtherSpace(c);
  }
  // Neither a space nor any other white space in any locale.
  static bool isVisibleOrEnd(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte > ' ' && byte < 0x7f) || byte == '\0';
  }

  // The rare shapes: each returns the position after what it read, or null
  // when there is nothing of its kind at `p`.
  static const char *skipOtherSpaces(const char *p);
  // White space beyond the blank and the visible characters, by the locale.
  static bool isOtherSpace(char c);
  static bool continuesNearEnd(const char *p, const ShortWord &word);
  static const char *skipToken(const char *p);
  static const char *readOtherDouble(const char *p, double &value);
  static const char *readOtherInt(const char *p, int &value);
  static const char *readDecimalPrefix(const char *p, double &value);

  const char *pos_;
  // The terminating zero.
  const char *end_;
};

} // namespace zanto

#endif
