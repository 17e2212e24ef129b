#include "zanto/param/coach_config.h"

#include "zanto/param/param_map.h"

namespace zanto {

CoachConfig::CoachConfig() {
  setDefaults();
}

void CoachConfig::setDefaults() {
#define ZANTO_COACH_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP) NAME##_ = DEFAULT;
#define ZANTO_COACH_SWITCH(NAME, DEFAULT, HELP) NAME##_ = DEFAULT;
#include "zanto/param/coach_config.def"
}

void CoachConfig::registerOptions(ParamMap &param_map, OptionHelp help) {
  ParamMap::Adder &add = param_map.add();
  // A switch is set by its bare name on the command line; every other option takes a value.
#define ZANTO_COACH_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP)                                       \
  add(#NAME, SHORT, &NAME##_, optionHelpText(help, HELP));
#define ZANTO_COACH_SWITCH(NAME, DEFAULT, HELP)                                                    \
  add(#NAME, "", BoolSwitch(&NAME##_), optionHelpText(help, HELP));
#include "zanto/param/coach_config.def"
}

} // namespace zanto
