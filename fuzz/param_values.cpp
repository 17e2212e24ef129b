/*
 * Turns a parameter map back into text and checks its numbers. Both paths print values through
 * printedValue at max_digits10, so a double read back from that text equals the one printed.
 * namedMessage writes "(group (name value) ...)", quoting string values and leaving the rest bare.
 */
#include "param_values.h"

#include "zanto/param/param_map.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

std::string printedValue(const zanto::ParamEntity &param) {
  std::ostringstream os;
  os.precision(std::numeric_limits<double>::max_digits10);
  param.printValue(os);
  return os.str();
}

// Values that print as these boolean words are not numbers. Any other non-string text is treated
// as a number.
bool isNumberText(const std::string &text) {
  return text != "true" && text != "false" && text != "on" && text != "off";
}

} // namespace

std::string namedMessage(const zanto::ParamMap &param_map) {
  std::ostringstream os;
  os << '(' << param_map.groupName();
  for (const zanto::ParamPtr &param : param_map.parameters()) {
    const std::string value = printedValue(*param);
    os << " (" << param->longName() << ' ';
    if (param->isString()) {
      os << '"' << value << '"';
    } else {
      os << value;
    }
    os << ')';
  }
  os << ')';
  return os.str();
}

bool allNumbersFinite(const zanto::ParamMap &param_map) {
  for (const zanto::ParamPtr &param : param_map.parameters()) {
    const std::string value = printedValue(*param);
    // strtod turns "inf" or "nan" into non-finite values, so such a printed value fails the check.
    if (!param->isString() && isNumberText(value) &&
        !std::isfinite(std::strtod(value.c_str(), nullptr))) {
      return false;
    }
  }
  return true;
}
