#include "zanto/visual/internal/text_scanner.h"

#include "zanto/visual/internal/decimal_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zanto {

namespace {

// A space or a visible ASCII character is decided here: every locale agrees
// on those, and the library's character class call would dominate a number's
// cost. Any other byte is left to the current locale, as formatted input does.
bool isSpace(char c) {
  if (c == ' ') {
    return true;
  }
  if (c > ' ' && c < '\x7f') {
    return false;
  }
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Any integer of this many digits fits an int.
constexpr long INT_SAFE_DIGITS = 9;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the number at `p` if there is a finite one: an infinity is no value
// of the field, whatever spelling produced it.
bool readFinite(const char *&p, double &value) {
  if (!startsDecimal(p)) {
    return false;
  }
  double read = 0.0;
  const char *end = readDecimal(p, read);
  if (!std::isfinite(read)) {
    return false;
  }
  p = end;
  value = read;
  return true;
}

} // namespace

void TextScanner::skipSpaces() {
  while (isSpace(*pos_)) {
    ++pos_;
  }
}

bool TextScanner::skipLiteral(const char *word) {
  const char *p = pos_;
  for (; *word != '\0'; ++word, ++p) {
    if (*p != *word) {
      return false;
    }
  }
  pos_ = p;
  return true;
}

bool TextScanner::moveTo(char c) {
  const char *found = std::strchr(pos_, c);
  if (found == nullptr) {
    pos_ += std::strlen(pos_);
    return false;
  }
  pos_ = found;
  return true;
}

bool TextScanner::movePast(char c) {
  if (!moveTo(c)) {
    return false;
  }
  ++pos_;
  return true;
}

void TextScanner::skipRunOf(char c) {
  while (*pos_ == c && c != '\0') {
    ++pos_;
  }
}

void TextScanner::skipToken() {
  while (*pos_ != '\0' && *pos_ != ')' && !isSpace(*pos_)) {
    ++pos_;
  }
}

bool TextScanner::readDouble(double &value) {
  skipSpaces();
  return readFinite(pos_, value);
}

bool TextScanner::readInt(int &value) {
  skipSpaces();
  const char *first = (*pos_ == '+') ? pos_ + 1 : pos_;
  const char *digits = (*pos_ == '-') ? pos_ + 1 : first;
  if (!isDigit(*digits)) {
    return false;
  }
  const char *last = digits;
  while (isDigit(*last)) {
    ++last;
  }
  if (last - digits <= INT_SAFE_DIGITS) {
    int magnitude = 0;
    for (const char *p = digits; p != last; ++p) {
      magnitude = magnitude * 10 + (*p - '0');
    }
    value = digits != first ? -magnitude : magnitude;
    pos_ = last;
    return true;
  }
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec != std::errc()) {
    return false;
  }
  pos_ = result.ptr;
  return true;
}

bool TextScanner::readWord(char *buffer, std::size_t capacity) {
  if (capacity < 2) {
    return false;
  }
  std::size_t length = 0;
  while (length + 1 < capacity && pos_[length] != '\0' && pos_[length] != ' ') {
    buffer[length] = pos_[length];
    ++length;
  }
  buffer[length] = '\0';
  pos_ += length;
  return length > 0;
}

double TextScanner::readDecimalPrefix() {
  double value = 0.0;
  readFinite(pos_, value);
  return value;
}

} // namespace zanto
