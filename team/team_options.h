#ifndef ZANTO_TEAM_TEAM_OPTIONS_H
#define ZANTO_TEAM_TEAM_OPTIONS_H

#include "zanto/param/option_table.h"

#include <string>

namespace zanto {
class ParamMap;
}

/// The options of the team's policy, which the library knows nothing of: they
/// are registered among the coach options, and read from the configuration
/// file and the command line with them. Declared once, in team_options.def.
class TeamOptions {
public:
  /// Registers every option, in the order of the help text. The map refers to
  /// this object's fields, so it must not outlive it.
  void registerOptions(zanto::ParamMap &param_map, zanto::OptionHelp help);

#define TEAM_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP)                                              \
  zanto::OptionRead<TYPE> NAME() const {                                                           \
    return NAME##_;                                                                                \
  }
#include "team/team_options.def"

private:
#define TEAM_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP) TYPE NAME##_ = DEFAULT;
#include "team/team_options.def"
};

#endif
