#ifndef ZANTO_RULES_INTERNAL_PARAM_REGISTRATION_H
#define ZANTO_RULES_INTERNAL_PARAM_REGISTRATION_H

#include "zanto/param/param_map.h"

#include <string>

namespace zanto {

/// How a row of a parameter table enters its set's map.
enum class ParamRegistration {
  Typed,   ///< a parameter of its own type
  Switch,  ///< a switch: set by its bare name, written as on/off
  Unnamed, ///< not in the map at all
};

/// Registers one row under its own name, with no short name and no description.
template <typename T>
void registerParam(ParamMap::Adder &add, const char *name, T *value,
                   ParamRegistration registration) {
  if (registration == ParamRegistration::Typed) {
    add(name, "", value, "");
  }
}

inline void registerParam(ParamMap::Adder &add, const char *name, bool *value,
                          ParamRegistration registration) {
  if (registration == ParamRegistration::Switch) {
    add(name, "", BoolSwitch(value), "");
  } else if (registration == ParamRegistration::Typed) {
    add(name, "", value, "");
  }
}

} // namespace zanto

#endif
