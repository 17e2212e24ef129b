#include "zanto/visual/internal/text_scanner.h"

#include "zanto/visual/internal/decimal_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>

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
const char *readFinite(const char *p, double &value) {
  if (!startsDecimal(p)) {
    return nullptr;
  }
  double read = 0.0;
  const char *end = readDecimal(p, read);
  if (!std::isfinite(read)) {
    return nullptr;
  }
  value = read;
  return end;
}

} // namespace

const char *TextScanner::skipOtherSpaces(const char *p) {
  while (isSpace(*p)) {
    ++p;
  }
  return p;
}

bool TextScanner::continuesNearEnd(const char *p, const ShortWord &word) {
  for (std::size_t i = 0; i < word.length(); ++i) {
    if (p[i] == '\0' || p[i] != word.at(i)) {
      return false;
    }
  }
  return true;
}

const char *TextScanner::skipToken(const char *p) {
  while (*p != '\0' && *p != ')' && !isSpace(*p)) {
    ++p;
  }
  return p;
}

bool TextScanner::isOtherSpace(char c) {
  return isSpace(c);
}

const char *TextScanner::readOtherDouble(const char *p, double &value) {
  return readFinite(skipSpaces(p), value);
}

const char *TextScanner::readOtherInt(const char *p, int &value) {
  const char *first = (*p == '+') ? p + 1 : p;
  const char *digits = (*p == '-') ? p + 1 : first;
  if (!isDigit(*digits)) {
    return nullptr;
  }
  const char *last = digits;
  while (isDigit(*last)) {
    ++last;
  }
  if (last - digits <= INT_SAFE_DIGITS) {
    int magnitude = 0;
    for (const char *q = digits; q != last; ++q) {
      magnitude = magnitude * 10 + (*q - '0');
    }
    value = digits != first ? -magnitude : magnitude;
    return last;
  }
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec != std::errc()) {
    return nullptr;
  }
  return result.ptr;
}

const char *TextScanner::readDecimalPrefix(const char *p, double &value) {
  const char *end = readFinite(p, value);
  return end != nullptr ? end : p;
}

} // namespace zanto
