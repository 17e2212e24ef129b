/*
 * Registers each option declared in team_options.def with the parameter map, binding every name
 * and short form to this object's matching field.
 */
#include "team/team_options.h"

#include "zanto/param/param_map.h"

void TeamOptions::registerOptions(zanto::ParamMap &param_map, zanto::OptionHelp help) {
  zanto::ParamMap::Adder &add = param_map.add();
#define TEAM_OPTION(NAME, SHORT, TYPE, DEFAULT, HELP)                                              \
  add(#NAME, SHORT, &NAME##_, zanto::optionHelpText(help, HELP));
#include "team/team_options.def"
}
