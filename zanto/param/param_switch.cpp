/*
 * Implements a bool parameter that an empty value turns on and flag words set either way, and that
 * prints as on/off.
 */
#include "zanto/param/param_switch.h"

#include "zanto/diagnostics/printable_text.h"

#include <cassert>

namespace zanto {

namespace {
const char *const SOURCE_NAME = "param_switch";
}

ParamSwitch::ParamSwitch(const std::string &long_name, const std::string &short_name, bool *value,
                         const std::string &description)
    : ParamEntity(long_name, short_name, description), value_(value) {
  // This check is active only in debug builds; the Adder already drops null targets before it gets
  // here.
  assert(value_ != nullptr);
}

bool ParamSwitch::isSwitch() const {
  return true;
}

const char *ParamSwitch::expectedValue() const {
  return "on or off (true/false, yes/no, 1/0)";
}

bool ParamSwitch::parseValue(const std::string &value_str) {
  // An empty text is the bare name given with no value; it can only turn the flag on, never off.
  if (value_str.empty()) {
    *value_ = true;
    return true;
  }
  if (parseFlagWord(value_str, *value_)) {
    return true;
  }
  reporter().error(SOURCE_NAME, __LINE__)
      << " ***ERROR*** Unexpected value string: type switch. [" << PrintableText(value_str) << "]";
  return false;
}

std::ostream &ParamSwitch::printValue(std::ostream &os) const {
  return os << (*value_ ? "on" : "off");
}

} // namespace zanto
