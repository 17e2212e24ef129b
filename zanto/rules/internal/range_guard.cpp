/*
 * Holds the reporter and the set name used for range reports, and answers which names were put
 * back.
 */
#include "zanto/rules/internal/range_guard.h"

namespace zanto {

RangeGuard::RangeGuard(const Reporter &reporter, const char *set_name)
    : reporter_(reporter), set_name_(set_name) {}

bool RangeGuard::refused(const std::string &name) const {
  return refused_.count(name) != 0;
}

} // namespace zanto
