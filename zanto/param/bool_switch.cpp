/*
 * Keeps a flag's address; construction asserts it is non-null.
 */
#include "zanto/param/bool_switch.h"

#include <cassert>

namespace zanto {

BoolSwitch::BoolSwitch(bool *value) : value_(value) {
  assert(value_ != nullptr);
}

} // namespace zanto
