#ifndef ZANTO_RULES_PLAYER_PARAM_H
#define ZANTO_RULES_PLAYER_PARAM_H

#include "zanto/diagnostics/reporter.h"

#include <boost/scoped_ptr.hpp>

namespace zanto {

class ParamMap;

/// The heterogeneous-player parameters the server announces after
/// registration: how many player types exist, how a team may use them, and the
/// ranges the server drew the types from. The program shares one instance.
/// Each parameter is one row of player_param.def.
class PlayerParam {
public:
  static PlayerParam &instance();

  PlayerParam();
  ~PlayerParam();
  PlayerParam(const PlayerParam &) = delete;
  PlayerParam &operator=(const PlayerParam &) = delete;

  /// Reads a player_param message: named pairs from protocol version 8 on,
  /// positional values below it. Values read before a failure stay stored. A
  /// value outside the range a real server can produce is refused with one
  /// line, and the parameter keeps what it held.
  bool readParamMessage(const char *message, double version);
  /// Whether a message was read in full: until then player_types is only
  /// the built-in guess, not the server's count.
  bool received() const { return received_; }

  ParamMap &paramMap() { return *param_map_; }
  const ParamMap &paramMap() const { return *param_map_; }

  /// Where the values a message cannot set are reported.
  void setReporter(const Reporter &reporter);

#define ZANTO_PLAYER_PARAM(name, type, default_value, position)                                    \
  type name() const {                                                                              \
    return name##_;                                                                                \
  }
#include "zanto/rules/player_param.def"

private:
  bool readNamed(const char *message);
  bool readPositional(const char *message);

  boost::scoped_ptr<ParamMap> param_map_;
  Reporter reporter_;
  bool received_ = false;

#define ZANTO_PLAYER_PARAM(name, type, default_value, position) type name##_ = default_value;
#include "zanto/rules/player_param.def"
};

} // namespace zanto

#endif
