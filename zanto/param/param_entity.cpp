/*
 * Holds the names and description that every parameter shares, plus defaults that subclasses
 * override: not a string, not a switch, and expecting "a value".
 */
#include "zanto/param/param_entity.h"

namespace zanto {

ParamEntity::ParamEntity(const std::string &long_name, const std::string &short_name,
                         const std::string &description)
    : long_name_(long_name), short_name_(short_name), description_(description) {}

ParamEntity::~ParamEntity() = default;

bool ParamEntity::isString() const {
  return false;
}

bool ParamEntity::isSwitch() const {
  return false;
}

const char *ParamEntity::expectedValue() const {
  return "a value";
}

// Only exact matches count, so 'True' or ' yes' is refused and flag keeps its value.
bool ParamEntity::parseFlagWord(const std::string &text, bool &flag) {
  if (text == "true" || text == "on" || text == "1" || text == "yes") {
    flag = true;
    return true;
  }
  if (text == "false" || text == "off" || text == "0" || text == "no") {
    flag = false;
    return true;
  }
  return false;
}

} // namespace zanto
