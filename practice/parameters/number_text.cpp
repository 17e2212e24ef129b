/*
 * Converts between doubles, longs, flags and their text. The format functions produce numbers for
 * messages. The parse functions accept a text only when all of it is one valid value, and write
 * their output only then.
 */
#include "practice/parameters/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace practice {

std::string formatNumber(double value) {
  char buffer[32];
  // %g keeps six significant digits and drops trailing zeros, so 0.940 gives "0.94" and 1234567
  // gives "1.23457e+06".
  std::snprintf(buffer, sizeof(buffer), "%g", value);
  return buffer;
}

std::string formatFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    // Zeros are trimmed only after a decimal point, so "100" stays intact. With 3 decimals,
    // -0.0004 prints "-0.000", trims to "-0" and is returned as "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
      text.pop_back();
    }
  }
  return text == "-0" ? "0" : text;
}

bool parseReal(const std::string &text, double &out) {
  if (text.empty()) {
    return false;
  }
  // strtod signals an out-of-range value only through errno, so errno is cleared first. The end
  // check rejects trailing text such as "1.5x", and isfinite rejects "inf" and "nan".
  errno = 0;
  char *end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
    return false;
  }
  out = value;
  return true;
}

bool parseInteger(const std::string &text, long &out) {
  if (text.empty()) {
    return false;
  }
  errno = 0;
  char *end = nullptr;
  // Base 10 only. "1.5" stops at the point and so fails the end check.
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) {
    return false;
  }
  out = value;
  return true;
}

bool parseFlag(const std::string &text, bool &out) {
  if (text == "1" || text == "on" || text == "true" || text == "yes") {
    out = true;
    return true;
  }
  if (text == "0" || text == "off" || text == "false" || text == "no") {
    out = false;
    return true;
  }
  return false;
}

} // namespace practice
