#ifndef ZANTO_VISUAL_INTERNAL_DECIMAL_READER_H
#define ZANTO_VISUAL_INTERNAL_DECIMAL_READER_H

namespace zanto {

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

} // namespace zanto

#endif
