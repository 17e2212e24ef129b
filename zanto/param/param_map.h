#ifndef ZANTO_PARAM_PARAM_MAP_H
#define ZANTO_PARAM_PARAM_MAP_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/param/bool_switch.h"
#include "zanto/param/param_entity.h"
#include "zanto/param/param_generic.h"
#include "zanto/param/param_switch.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zanto {

/// One named group of parameters, reachable by long and by short name, in registration order.
class ParamMap {
public:
  /// Chained registration: map.add()("name", "n", &variable, "help")("other", "", &x, "");
  class Adder {
  public:
    explicit Adder(ParamMap &param_map) : param_map_(param_map) {}

    Adder &operator()(const std::string &long_name, const std::string &short_name, int *value,
                      const char *description);
    Adder &operator()(const std::string &long_name, const std::string &short_name, double *value,
                      const char *description);
    Adder &operator()(const std::string &long_name, const std::string &short_name, bool *value,
                      const char *description);
    Adder &operator()(const std::string &long_name, const std::string &short_name,
                      std::string *value, const char *description);
    Adder &operator()(const std::string &long_name, const std::string &short_name, BoolSwitch value,
                      const char *description);

  private:
    template <typename Entity, typename T>
    Adder &addEntity(const std::string &long_name, const std::string &short_name, T *value,
                     const char *description);

    ParamMap &param_map_;
  };

  ParamMap();
  explicit ParamMap(const std::string &group_name);
  // The adder refers to this very map, so a copy would register into the original.
  ParamMap(const ParamMap &) = delete;
  ParamMap &operator=(const ParamMap &) = delete;

  Adder &add() { return adder_; }
  /// Registers an entry unless it is null, badly named or clashes with a registered name.
  ParamMap &add(ParamPtr param);

  ParamPtr findByLongName(const std::string &name) const;
  ParamPtr findByShortName(const std::string &name) const;

  std::ostream &printHelp(std::ostream &os, bool with_default) const;

  /// Where the map reports refused registrations; its entries, those registered later too,
  /// report their refused values there as well.
  void setReporter(const Reporter &reporter);

  const std::string &groupName() const { return group_name_; }
  const std::vector<ParamPtr> &parameters() const { return parameters_; }

private:
  bool acceptable(const ParamPtr &param) const;
  static void printDescription(std::ostream &os, const std::string &description);

  Adder adder_;
  std::string group_name_;
  std::vector<ParamPtr> parameters_;
  std::map<std::string, ParamPtr> long_name_index_;
  std::map<std::string, ParamPtr> short_name_index_;
  Reporter reporter_;
};

} // namespace zanto

#endif
