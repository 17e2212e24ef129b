/*
 * Holds the one shared set of player parameters, each declared by a row of player_param.def that
 * this file expands several times: into old-format positions, into compile-time range checks on
 * defaults, into registrations with a named map, and into saved copies and range guards around
 * each read. readParamMessage picks the positional or named reader by protocol version. After that
 * read, RangeGuard gives each bounded parameter that came out of range its previous value.
 * received_ turns true once a read succeeds without player_types being refused, and no later read
 * turns it back.
 */
#include "zanto/rules/player_param.h"

#include "zanto/param/param_map.h"
#include "zanto/rules/internal/param_registration.h"
#include "zanto/rules/internal/positional_layout.h"
#include "zanto/rules/internal/positional_reader.h"
#include "zanto/rules/internal/range_guard.h"
#include "zanto/rules/rcss_param_parser.h"

namespace zanto {

namespace {

// One old-format position per .def row, in row order; countPlaces of this array sizes the
// positional layout below.
constexpr int POSITIONS[] = {
#define ZANTO_PLAYER_PARAM(name, type, default_value, position) position,
#include "zanto/rules/player_param.def"
};
static_assert(eachPlaceOnce(POSITIONS), "player_param.def: each old-format place exactly once");

// A set starts within its own ranges, so that a refused value always has a sane one to keep.
#define ZANTO_PLAYER_PARAM(...)
// ZANTO_PLAYER_PARAM is emptied just above, so in this pass only the bounded macro yields code.
#define ZANTO_PLAYER_PARAM_BOUNDED(name, type, default_value, position, min, max)                  \
  static_assert(min <= default_value && default_value <= max, #name " starts within its range");
#include "zanto/rules/player_param.def"

} // namespace

PlayerParam &PlayerParam::instance() {
  // A function-local static, built on the first call and shared by every later one.
  static PlayerParam param;
  return param;
}

PlayerParam::PlayerParam() : param_map_(new ParamMap("player_param")) {
  ParamMap::Adder &add = param_map_->add();
// Each row registers its name and the address of its field with the map, which is what the named
// reader stores through.
#define ZANTO_PLAYER_PARAM(name, type, default_value, position)                                    \
  registerParam(add, #name, &name##_, ParamRegistration::Typed);
#include "zanto/rules/player_param.def"
}

// Out of line so that the owned map is destroyed where its type is complete.
PlayerParam::~PlayerParam() {}

bool PlayerParam::readParamMessage(const char *message, double version) {
#define ZANTO_PLAYER_PARAM(...)
// Snapshot of every bounded field taken before reading, so the guard below has a value to restore.
#define ZANTO_PLAYER_PARAM_BOUNDED(name, type, default_value, position, min, max)                  \
  const type previous_##name = name##_;
#include "zanto/rules/player_param.def"

  // For example, version 7.0 reads by position and version 8.0 reads named pairs.
  const bool result = version < NAMED_FORMAT_VERSION ? readPositional(message) : readNamed(message);

  // The guard runs after either reader, so a value that came out of range is put back whichever
  // format carried it.
  RangeGuard guard(reporter_, "player_param");
#define ZANTO_PLAYER_PARAM(...)
#define ZANTO_PLAYER_PARAM_BOUNDED(name, type, default_value, position, min, max)                  \
  guard.keep<type>(#name, name##_, previous_##name, min, max);
#include "zanto/rules/player_param.def"

  // Without the server's count of types the message does not count as received.
  if (!guard.refused("player_types")) {
    // Once true, a later failed read does not clear it.
    received_ = received_ || result;
  }
  return result;
}

// The map gets the same reporter, so its errors go to the same place.
void PlayerParam::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  param_map_->setReporter(reporter);
}

bool PlayerParam::readNamed(const char *message) {
  if (!message) {
    return false;
  }
  // The parser reports to reporter_ from construction, so errors found while splitting reach it
  // too.
  RCSSParamParser parser(message, reporter_);
  return parser.parse(*param_map_);
}

bool PlayerParam::readPositional(const char *message) {
  typedef PositionalLayout<PlayerParam, countPlaces(POSITIONS)> Layout;
  static const Layout layout = [] {
    Layout places;
#define ZANTO_PLAYER_PARAM(name, type, default_value, position)                                    \
  places.place(position, &PlayerParam::name##_);
#include "zanto/rules/player_param.def"
    return places;
  }();
  PositionalReader reader(message);
  // Skips the message name word before the first value.
  reader.skipWord();
  return layout.read(*this, reader);
}

} // namespace zanto
