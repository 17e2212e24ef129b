#include "zanto/visual/internal/text_scanner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zanto {

namespace {

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isNumberCharacter(char c) {
  return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// A number starts with an optional sign followed by a digit or by a point
// and a digit; words such as "inf" or "nan" are not numbers here.
bool startsDecimal(const char *p) {
  if (*p == '+' || *p == '-') {
    ++p;
  }
  return isDigit(*p) || (*p == '.' && isDigit(p[1]));
}

// The end of the run of characters a decimal number can be made of; the
// number itself is the longest valid prefix of that run.
const char *endOfNumberRun(const char *p) {
  while (isNumberCharacter(*p)) {
    ++p;
  }
  return p;
}

// Parses the decimal number at `p` (known to start one) and returns where it
// ends. A number too large for a double comes out infinite.
const char *parseDecimal(const char *p, double &value) {
  const char *first = (*p == '+') ? p + 1 : p;
  const char *last = endOfNumberRun(first + 1);
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: take the infinity or the tiny value that
    // the C library gives, as formatted input does.
    value = std::strtod(first, nullptr);
  }
  return result.ptr;
}

// Reads the number at `p` if there is a finite one: an infinity is no value
// of the field, whatever spelling produced it.
bool readFinite(const char *&p, double &value) {
  if (!startsDecimal(p)) {
    return false;
  }
  double read = 0.0;
  const char *end = parseDecimal(p, read);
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
