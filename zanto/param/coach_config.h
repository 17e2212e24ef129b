#ifndef ZANTO_PARAM_COACH_CONFIG_H
#define ZANTO_PARAM_COACH_CONFIG_H

#include "zanto/param/option_table.h"

#include <string>

namespace zanto {

class ParamMap;

/// Every option of the online coach, holding its default until the configuration file and
/// the command line are read into it. The options are declared once, in coach_config.def.
class CoachConfig {
public:
  CoachConfig();

  void setDefaults();
  /// Registers all options, in the order of the help text, into `param_map`. The map refers
  /// to this object's fields, so it must not outlive it.
  void registerOptions(ParamMap &param_map, OptionHelp help = OptionHelp::Bare);

#define ZANTO_COACH_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP)                                       \
  OptionRead<TYPE> NAME() const {                                                                  \
    return NAME##_;                                                                                \
  }
#define ZANTO_COACH_SWITCH(NAME, DEFAULT, HELP)                                                    \
  bool NAME() const {                                                                              \
    return NAME##_;                                                                                \
  }
#include "zanto/param/coach_config.def"

private:
#define ZANTO_COACH_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP) TYPE NAME##_;
#define ZANTO_COACH_SWITCH(NAME, DEFAULT, HELP) bool NAME##_;
#include "zanto/param/coach_config.def"
};

} // namespace zanto

#endif
