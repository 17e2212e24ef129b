#include "zanto/visual/internal/decimal_reader.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zanto {

namespace {

// Every integer of up to 15 digits is a double exactly (10^15 < 2^53), and so
// is every power of ten up to 10^22 (5^22 < 2^53). A product or quotient of
// two exact doubles is rounded once, to the nearest double: exactly what the
// general conversion gives for the decimal they stand for.
constexpr int EXACT_DIGITS = 15;
constexpr long EXACT_POWER = 22;
constexpr double POWERS_OF_TEN[EXACT_POWER + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Beyond this an exponent's digits are not read on: the number is far
// outside the short way's range whatever its other digits say.
constexpr long EXPONENT_LIMIT = 100000;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

const char *skipZeros(const char *p) {
  while (*p == '0') {
    ++p;
  }
  return p;
}

// The exponent after 'e' or 'E' at `p`, if it has digits; `p` is left past it.
// False when it is too large to read.
bool readExponent(const char *&p, long &exponent) {
  const char *q = p + 1;
  const bool negative = *q == '-';
  if (*q == '-' || *q == '+') {
    ++q;
  }
  if (!isDigit(*q)) {
    // Not part of the number: it ends before the 'e'.
    return true;
  }
  long power = 0;
  for (; isDigit(*q); ++q) {
    power = power * 10 + (*q - '0');
    if (power > EXPONENT_LIMIT) {
      return false;
    }
  }
  exponent += negative ? -power : power;
  p = q;
  return true;
}

// Reads the number at `first` the short way; false, with nothing read, when
// it has too many significant digits or too large a power of ten for it.
bool readShort(const char *first, double &value, const char *&end) {
  using decimal_detail::appendDigits;
  const char *p = first;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  // Leading zeros are not significant, neither before the point nor, in a
  // number below one, after it.
  std::uint64_t digits = 0;
  const char *integer = skipZeros(p);
  p = appendDigits(integer, digits);
  std::ptrdiff_t significant = p - integer;
  long exponent = 0;
  if (*p == '.') {
    const char *fraction = p + 1;
    const char *fraction_digits = significant == 0 ? skipZeros(fraction) : fraction;
    p = appendDigits(fraction_digits, digits);
    significant += p - fraction_digits;
    exponent = -static_cast<long>(p - fraction);
  }
  if (significant > EXACT_DIGITS) {
    return false;
  }
  if ((*p == 'e' || *p == 'E') && !readExponent(p, exponent)) {
    return false;
  }
  if (exponent < -EXACT_POWER || exponent > EXACT_POWER) {
    return false;
  }
  const double exact = static_cast<double>(digits);
  const double magnitude =
      exponent < 0 ? exact / POWERS_OF_TEN[-exponent] : exact * POWERS_OF_TEN[exponent];
  value = negative ? -magnitude : magnitude;
  end = p;
  return true;
}

bool isNumberCharacter(char c) {
  return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The end of the run of characters a decimal number can be made of; the
// number itself is the longest valid prefix of that run.
const char *endOfNumberRun(const char *p) {
  while (isNumberCharacter(*p)) {
    ++p;
  }
  return p;
}

} // namespace

bool startsDecimal(const char *p) {
  if (*p == '+' || *p == '-') {
    ++p;
  }
  return isDigit(*p) || (*p == '.' && isDigit(p[1]));
}

const char *readDecimal(const char *first, double &value) {
  const char *end = readPlainDecimal(first, value);
  if (end != nullptr || readShort(first, value, end)) {
    return end;
  }
  return readDecimalGenerally(first, value);
}

const char *readDecimalGenerally(const char *first, double &value) {
  const char *unsigned_first = (*first == '+') ? first + 1 : first;
  const char *last = endOfNumberRun(unsigned_first + 1);
  const std::from_chars_result result = std::from_chars(unsigned_first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: take the infinity or the tiny value that
    // the C library gives, as formatted input does.
    value = std::strtod(unsigned_first, nullptr);
  }
  return result.ptr;
}

} // namespace zanto
