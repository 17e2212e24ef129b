#ifndef ZANTO_RULES_INTERNAL_RANGE_GUARD_H
#define ZANTO_RULES_INTERNAL_RANGE_GUARD_H

#include "zanto/diagnostics/reporter.h"

#include <set>
#include <string>

namespace zanto {

/// Puts back what a parameter held when a message set it outside the range a
/// real server can produce, and says so in one line: counts and physical
/// values far outside that range would only make the models divide by zero,
/// loop or size tables without end.
class RangeGuard {
public:
  /// `set_name` starts each line, such as "server_param".
  RangeGuard(const Reporter &reporter, const char *set_name);

  /// Keeps `value` when it lies within [min, max]; otherwise (not a number
  /// included) gives it back `previous` and reports it. Returns whether it
  /// was kept.
  template <typename T>
  bool keep(const char *name, T &value, const T &previous, const T &min, const T &max) {
    if (min <= value && value <= max) {
      return true;
    }
    reporter_.error() << "***ERROR*** " << set_name_ << ": " << name << ' ' << value
                      << " is outside " << min << " to " << max << "; " << previous << " is kept";
    value = previous;
    refused_.insert(name);
    return false;
  }

  /// Whether the parameter of that name was put back.
  bool refused(const std::string &name) const;

private:
  Reporter reporter_;
  const char *set_name_;
  std::set<std::string> refused_;
};

} // namespace zanto

#endif
