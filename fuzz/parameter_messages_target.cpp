/*
 * Fuzzes reading server, player and player type parameters from a single text, once as protocol
 * 9.4 and once as 5.0. Each round starts from fresh ServerParam and PlayerParam objects, so
 * nothing carries over between versions. The player type is read from the same text, using the
 * parameters just read, and added to a type set built from them. The checks are: every number
 * finite, the type count within 1 to 300, each bounded parameter within its table's range, and
 * printable output.
 */
#include "captured_streams.h"
#include "fuzz_targets.h"
#include "param_values.h"

#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <cmath>

using zanto::PlayerParam;
using zanto::PlayerType;
using zanto::ServerParam;

namespace {

// Collects the type's values in one array; the first non-finite one fails.
bool readValuesFinite(const PlayerType &type) {
  const double values[] = {type.player_speed_max(), type.stamina_inc_max(), type.player_decay(),
                           type.inertia_moment(),   type.dash_power_rate(), type.player_size(),
                           type.kickable_margin(),  type.kick_rand(),       type.extra_stamina(),
                           type.effort_max(),       type.effort_min()};
  for (const double value : values) {
    if (!std::isfinite(value)) {
      return false;
    }
  }
  return true;
}

// The real server offers 18 types; a count past a few hundred is refused.
const int MAX_PLAYER_TYPES = 300;

// Every parameter with a range in its table lies within it, whatever came.
bool boundedValuesWithinRange(const ServerParam &sp, const PlayerParam &pp) {
  bool within = true;
// X-macro: plain entries expand to nothing, and each bounded entry in the .def file adds a min ≤
// value ≤ max test. Because the tests chain with &&, once one fails no later getter is evaluated.
#define ZANTO_SERVER_PARAM(...)
#define ZANTO_SERVER_PARAM_BOUNDED(name, type, default_value, registration, position, min, max)    \
  within = within && min <= sp.name() && sp.name() <= max;
#include "zanto/rules/server_param.def"
// The same range test, applied to the bounded player parameters.
#define ZANTO_PLAYER_PARAM(...)
#define ZANTO_PLAYER_PARAM_BOUNDED(name, type, default_value, position, min, max)                  \
  within = within && min <= pp.name() && pp.name() <= max;
#include "zanto/rules/player_param.def"
  return within;
}

} // namespace

void fuzzParameterMessages(const std::string &input) {
  const char *text = input.c_str();
  // Named pairs, and values by position as protocol versions below 8 send.
  for (const double version : {9.4, 5.0}) {
    // Built fresh on each pass, so the 5.0 round does not see values set by the 9.4 round.
    ServerParam sp;
    PlayerParam pp;
    CapturedStreams streams;
    sp.parse(text, version);
    pp.readParamMessage(text, version);
    // Built only after both maps are read, so the type set and the type see the values this text
    // set.
    zanto::PlayerTypeSet types(sp, pp);
    const PlayerType type(sp, text, version);
    types.addType(type);

    requireThat(allNumbersFinite(sp.paramMap()), "server parameters are finite");
    requireThat(allNumbersFinite(pp.paramMap()), "player parameters are finite");
    // Holds whether or not the text set the count: it must be between 1 and MAX_PLAYER_TYPES.
    requireThat(pp.player_types() >= 1 && pp.player_types() <= MAX_PLAYER_TYPES,
                "the count of player types is sane");
    requireThat(boundedValuesWithinRange(sp, pp), "bounded parameters lie within their ranges");
    requireThat(readValuesFinite(type), "a player type's values are finite");
    requireThat(streams.onlyPrintableLines(), "the readers write printable lines only");
  }
}
