#ifndef ZANTO_RULES_SERVER_PARAM_H
#define ZANTO_RULES_SERVER_PARAM_H

#include "zanto/diagnostics/reporter.h"

#include <boost/scoped_ptr.hpp>

#include <string>
#include <type_traits>

namespace zanto {

class ParamMap;

/// The simulator server's parameters: built-in defaults until the server's
/// server_param message overwrites them. The program shares one instance;
/// separate instances exist only where a caller needs its own set. Each
/// parameter is one row of server_param.def.
class ServerParam {
  // Numbers and flags are answered by value, text by reference.
  template <typename T>
  using Answer = typename std::conditional<std::is_class<T>::value, const T &, T>::type;

public:
  static ServerParam &instance();

  ServerParam();
  ~ServerParam();
  ServerParam(const ServerParam &) = delete;
  ServerParam &operator=(const ServerParam &) = delete;

  /// Reads a server_param message: named pairs from protocol version 8 on,
  /// positional values below it. A value outside the range a real server can
  /// produce is refused with one line, and the parameter keeps what it held.
  /// Derived values are recomputed either way.
  bool parse(const char *msg, double version);

  /// The set in the named message format, parameters in order of their names.
  std::string toMessageText() const;

  ParamMap &paramMap() { return *param_map_; }
  const ParamMap &paramMap() const { return *param_map_; }

  /// Where the values a message cannot set are reported.
  void setReporter(const Reporter &reporter);

  // Derived values.
  double catchable_area() const { return catchable_area_; }
  double real_speed_max() const { return real_speed_max_; }

  // One accessor for each row of the table.
#define ZANTO_SERVER_PARAM(name, type, default_value, registration, position)                      \
  Answer<type> name() const {                                                                      \
    return name##_;                                                                                \
  }
#include "zanto/rules/server_param.def"

private:
  bool parsePositional(const char *msg);
  void computeDerivedValues();

  boost::scoped_ptr<ParamMap> param_map_;
  Reporter reporter_;

#define ZANTO_SERVER_PARAM(name, type, default_value, registration, position)                      \
  type name##_ = default_value;
#include "zanto/rules/server_param.def"

  // Derived values.
  double catchable_area_ = 0.0;
  double real_speed_max_ = 0.0;
};

} // namespace zanto

#endif
