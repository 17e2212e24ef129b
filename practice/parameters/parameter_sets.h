#ifndef PRACTICE_PARAMETERS_PARAMETER_SETS_H
#define PRACTICE_PARAMETERS_PARAMETER_SETS_H

#include "practice/parameters/param_table.h"

#include <string>

namespace practice {

/// The two parameter sets the server announces after registration: the
/// server parameters and the heterogeneous player parameters. They start with
/// the values of a real server and can be changed by the user before the game.
class ParameterSets {
public:
  ParameterSets();

  /// Sets a server or player parameter by name; false with a reason otherwise.
  bool set(const std::string &name, const std::string &value, std::string &error);

  const ParamTable &server() const { return server_; }
  const ParamTable &player() const { return player_; }

  /// The server_param and player_param messages for a client of this
  /// protocol version: named from version 8 on, positional below.
  std::string serverParamMessage(double version) const;
  std::string playerParamMessage(double version) const;

private:
  ParamTable server_;
  ParamTable player_;
};

} // namespace practice

#endif
