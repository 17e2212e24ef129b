#ifndef ZANTO_VISUAL_INTERNAL_DECIMAL_READER_H
#define ZANTO_VISUAL_INTERNAL_DECIMAL_READER_H

#include <cfloat>
#include <cstdint>
#include <cstring>

// The few steps taken for each number of a view are inlined whatever the
// compiler estimates: a call would cost a good part of what the number does.
#if defined(__GNUC__)
#define ZANTO_VIEW_INLINE inline __attribute__((always_inline))
#else
#define ZANTO_VIEW_INLINE inline
#endif

namespace zanto {

// The short ways rely on each operation rounding once to double; arithmetic
// carried out in a wider format would round twice and could differ.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

/// Whether a decimal number starts at `p`: an optional sign followed by a
/// digit, or by a point and a digit. Words such as "inf" or "nan" are not
/// numbers here.
bool startsDecimal(const char *p);

/// Converts the decimal number at `first` to the nearest double and returns
/// where the number ends. `first` must start a number (startsDecimal). The
/// number is the longest prefix of the form: digits, an optional point and
/// digits, an optional exponent (an exponent without digits is not part of
/// it). A number beyond the range of a double comes out infinite, or as the
/// tiny value the C library gives.
///
/// The numbers of a global view have few significant digits and small
/// exponents; those are converted with one exact multiplication or division,
/// the rest with the general conversion, and both give the same bits.
const char *readDecimal(const char *first, double &value);

/// The same with the general conversion for every number: the reference the
/// short way answers to.
const char *readDecimalGenerally(const char *first, double &value);

namespace decimal_detail {

// Every integer of up to 15 digits is a double exactly (10^15 < 2^53), and so
// is every power of ten up to 10^15: the quotient of the two is rounded once,
// to the nearest double, which is what the general conversion gives.
constexpr int PLAIN_DIGITS = 15;
constexpr double PLAIN_POWERS[PLAIN_DIGITS + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of the digit `c`, or a number above 9 for any other character.
inline unsigned digitValue(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - static_cast<unsigned>('0');
}

// Appends the run of digits at `p` to `digits` and returns its end. Past 19
// digits the sum wraps around; the caller counts them and drops it.
inline const char *appendDigits(const char *p, std::uint64_t &digits) {
  for (unsigned digit = digitValue(*p); digit <= 9; digit = digitValue(*++p)) {
    digits = digits * 10 + digit;
  }
  return p;
}

constexpr std::uint64_t PLAIN_INTEGER_POWERS[9] = {1,      10,      100,      1000,     10000,
                                                   100000, 1000000, 10000000, 100000000};

// The byte order in which eight characters loaded at once stand for one
// number, the first character in the lowest byte.
constexpr bool WORDS_READ_FORWARD =
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#else
    false;
#endif

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101;

inline std::uint64_t loadWord(const char *p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof(word));
  return word;
}

// Eight characters with every digit turned into its value: a byte of 0 to 9
// is a digit, any other value is not.
inline std::uint64_t digitBytes(std::uint64_t characters) {
  return characters ^ (EVERY_BYTE * '0');
}

// 0x80 in each byte of `digit_bytes` that is not a digit. A byte of 0x8a or
// more carries into the next one, which lies past a byte that is no digit.
inline std::uint64_t nonDigitBytes(std::uint64_t digit_bytes) {
  return ((digit_bytes + EVERY_BYTE * (0x80 - 10)) | digit_bytes) & (EVERY_BYTE * 0x80);
}

// The index of the first byte marked by nonDigitBytes; `marks` is not 0.
inline unsigned firstMarkedByte(std::uint64_t marks) {
#if defined(__GNUC__)
  return static_cast<unsigned>(__builtin_ctzll(marks)) / 8;
#else
  unsigned index = 0;
  for (; (marks & 0x80) == 0; marks >>= 8) {
    ++index;
  }
  return index;
#endif
}

// The number that the first `count` (1 to 8) of `digit_bytes` stand for:
// moved to the top, the bytes below them count as leading zeros, and pairs,
// quadruples and the two halves are added up with one multiplication each.
inline std::uint64_t digitsValue(std::uint64_t digit_bytes, unsigned count) {
  std::uint64_t value = digit_bytes << (64 - 8 * count);
  value = ((value * (10 * 0x100 + 1)) >> 8) & 0x00ff00ff00ff00ff;
  value = ((value * (100 * 0x10000 + 1)) >> 16) & 0x0000ffff0000ffff;
  return (value * (10000 * 0x100000000 + 1)) >> 32;
}

// The same for the digits before the point: mostly one.
inline std::uint64_t wordValue(std::uint64_t digit_bytes, unsigned count) {
  return count == 1 ? (digit_bytes & 0xff) : digitsValue(digit_bytes, count);
}

// 10^k for k digits after the point, negated for a negative number: the
// quotient then has the sign, also for zero.
constexpr double SIGNED_POWERS[2][PLAIN_DIGITS + 1] = {
    {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15},
    {-1e0, -1e1, -1e2, -1e3, -1e4, -1e5, -1e6, -1e7, -1e8, -1e9, -1e10, -1e11, -1e12, -1e13, -1e14,
     -1e15}};

} // namespace decimal_detail

/// The shape nearly every number of a view has, read in one pass: an
/// optional '-', digits, and an optional point with digits, at most 15
/// digits in all (leading zeros included) and no exponent after them. Returns
/// the end of the number, or null, with `value` untouched, for any other
/// shape; readDecimal reads those, to the same bits.
inline const char *readPlainDecimal(const char *first, double &value) {
  using namespace decimal_detail;
  const bool negative = *first == '-';
  const char *integer = first + (negative ? 1 : 0);
  std::uint64_t digits = 0;
  const char *p = appendDigits(integer, digits);
  long count = p - integer;
  if (count == 0) {
    return nullptr;
  }
  long fraction_digits = 0;
  if (*p == '.') {
    const char *fraction = p + 1;
    p = appendDigits(fraction, digits);
    fraction_digits = p - fraction;
    count += fraction_digits;
  }
  // An 'e' or 'E' may start an exponent that belongs to the number.
  if (count > PLAIN_DIGITS || *p == 'e' || *p == 'E') {
    return nullptr;
  }
  const double magnitude =
      static_cast<double>(static_cast<std::int64_t>(digits)) / PLAIN_POWERS[fraction_digits];
  value = negative ? -magnitude : magnitude;
  return p;
}

/// The same, eight characters at a time: the 17 bytes after `first` must lie
/// within the text (its terminating zero included). Returns null also for
/// numbers of this shape with more than seven digits before the point or
/// more than eight after it; readPlainDecimal reads those.
ZANTO_VIEW_INLINE const char *readPlainDecimalWide(const char *first, double &value) {
  using namespace decimal_detail;
  if (!WORDS_READ_FORWARD) {
    return nullptr;
  }
  const unsigned negative = *first == '-' ? 1 : 0;
  const char *integer = first + negative;
  const std::uint64_t integer_bytes = digitBytes(loadWord(integer));
  const std::uint64_t integer_stops = nonDigitBytes(integer_bytes);
  if (integer_stops == 0 || (integer_stops & 0xff) != 0) {
    return nullptr;
  }
  const unsigned integer_digits = firstMarkedByte(integer_stops);
  const char *end = integer + integer_digits;
  std::uint64_t digits = 0;
  unsigned fraction_digits = 0;
  const std::uint64_t stops_past_point = integer_stops & (integer_stops - 1);
  if (*end != '.') {
    digits = wordValue(integer_bytes, integer_digits);
  } else if (stops_past_point != 0) {
    // The whole number is in the word: closing up the point leaves one run
    // of digits.
    const unsigned length = firstMarkedByte(stops_past_point);
    const std::uint64_t integer_part = (std::uint64_t{1} << (8 * integer_digits)) - 1;
    const std::uint64_t joined =
        (integer_bytes & integer_part) | ((integer_bytes >> 8) & ~integer_part);
    fraction_digits = length - integer_digits - 1;
    digits = digitsValue(joined, length - 1);
    end = integer + length;
  } else {
    // The fraction goes on past the word: it is read from a word of its own,
    // which may hold 8 digits.
    const char *fraction = end + 1;
    const std::uint64_t fraction_bytes = digitBytes(loadWord(fraction));
    const std::uint64_t fraction_stops = nonDigitBytes(fraction_bytes);
    if ((fraction_stops & 0xff) != 0) {
      // No digit after the point: rare enough to be read the other way.
      return nullptr;
    }
    if (fraction_stops != 0) {
      fraction_digits = firstMarkedByte(fraction_stops);
    } else if (digitValue(fraction[8]) > 9) {
      fraction_digits = 8;
    } else {
      return nullptr;
    }
    digits = wordValue(integer_bytes, integer_digits) * PLAIN_INTEGER_POWERS[fraction_digits] +
             digitsValue(fraction_bytes, fraction_digits);
    end = fraction + fraction_digits;
  }
  if (*end == 'e' || *end == 'E') {
    return nullptr;
  }
  // Below 10^15, so the signed conversion is exact and the shortest.
  value = static_cast<double>(static_cast<std::int64_t>(digits)) /
          SIGNED_POWERS[negative][fraction_digits];
  return end;
}

} // namespace zanto

#endif
