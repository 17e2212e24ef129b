#ifndef ZANTO_FUZZ_PARAM_VALUES_H
#define ZANTO_FUZZ_PARAM_VALUES_H

#include <string>

namespace zanto {
class ParamMap;
}

/// The values of a parameter map written as a named parameter message of the
/// map's group, exact enough that reading it back restores every value.
std::string namedMessage(const zanto::ParamMap &param_map);

/// True when every number in the map is finite.
bool allNumbersFinite(const zanto::ParamMap &param_map);

#endif
