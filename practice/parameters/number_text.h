#ifndef PRACTICE_PARAMETERS_NUMBER_TEXT_H
#define PRACTICE_PARAMETERS_NUMBER_TEXT_H

#include <string>

namespace practice {

/// A real number as the simulator server prints it: at most six significant digits.
std::string formatNumber(double value);
/// A real number with at most the given decimals, trailing zeros dropped and
/// never "-0".
std::string formatFixed(double value, int decimals);

/// Strict conversions: the whole text must be the number, otherwise false and
/// the output is left alone.
bool parseReal(const std::string &text, double &out);
bool parseInteger(const std::string &text, long &out);
/// "1"/"on"/"true"/"yes" and "0"/"off"/"false"/"no".
bool parseFlag(const std::string &text, bool &out);

} // namespace practice

#endif
