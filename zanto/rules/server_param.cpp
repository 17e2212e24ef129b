/*
 * Holds the one shared set of server parameters, each declared by a row of server_param.def that
 * this file expands into old-format positions, default range checks, map registrations and guarded
 * reads. parse picks the positional or named reader by protocol version, puts back the previous
 * value of each bounded parameter that came out of range, and then recomputes the derived values.
 * Derived values are also computed at construction, so the getters hold consistent numbers before
 * any message. toMessageText writes the current values back out in named form.
 */
#include "zanto/rules/server_param.h"

#include "zanto/param/param_map.h"
#include "zanto/rules/internal/param_registration.h"
#include "zanto/rules/internal/positional_layout.h"
#include "zanto/rules/internal/positional_reader.h"
#include "zanto/rules/internal/range_guard.h"
#include "zanto/rules/rcss_param_parser.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace zanto {

namespace {

constexpr int POSITIONS[] = {
#define ZANTO_SERVER_PARAM(name, type, default_value, registration, position) position,
#include "zanto/rules/server_param.def"
};
static_assert(eachPlaceOnce(POSITIONS), "server_param.def: each old-format place exactly once");

// A set starts within its own ranges, so that a refused value always has a sane one to keep.
#define ZANTO_SERVER_PARAM(...)
#define ZANTO_SERVER_PARAM_BOUNDED(name, type, default_value, registration, position, min, max)    \
  static_assert(min <= default_value && default_value <= max, #name " starts within its range");
#include "zanto/rules/server_param.def"

} // namespace

ServerParam &ServerParam::instance() {
  static ServerParam param;
  return param;
}

ServerParam::ServerParam() : param_map_(new ParamMap("server_param")) {
  // Computed from the defaults so derived getters hold valid numbers before any message arrives.
  computeDerivedValues();
  ParamMap::Adder &add = param_map_->add();
#define ZANTO_SERVER_PARAM(name, type, default_value, registration, position)                      \
  registerParam(add, #name, &name##_, ParamRegistration::registration);
#include "zanto/rules/server_param.def"
}

// Out of line so that the owned map is destroyed where its type is complete.
ServerParam::~ServerParam() {}

bool ServerParam::parse(const char *msg, double version) {
#define ZANTO_SERVER_PARAM(...)
// Snapshot of each bounded field, for the guard below to restore.
#define ZANTO_SERVER_PARAM_BOUNDED(name, type, default_value, registration, position, min, max)    \
  const type previous_##name = name##_;
#include "zanto/rules/server_param.def"

  bool result = false;
  if (version < NAMED_FORMAT_VERSION) {
    result = parsePositional(msg);
  } else if (msg) {
    RCSSParamParser parser(msg, reporter_);
    result = parser.parse(*param_map_);
  }

  RangeGuard guard(reporter_, "server_param");
#define ZANTO_SERVER_PARAM(...)
#define ZANTO_SERVER_PARAM_BOUNDED(name, type, default_value, registration, position, min, max)    \
  guard.keep<type>(#name, name##_, previous_##name, min, max);
#include "zanto/rules/server_param.def"

  // Recomputed after the guard, so derived values come only from kept values.
  computeDerivedValues();
  return result;
}

void ServerParam::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  param_map_->setReporter(reporter);
}

std::string ServerParam::toMessageText() const {
  std::vector<ParamPtr> params = param_map_->parameters();
  // Sorted by long name, so the output order does not depend on registration order.
  std::sort(params.begin(), params.end(),
            [](const ParamPtr &a, const ParamPtr &b) { return a->longName() < b->longName(); });
  std::ostringstream os;
  os << "(server_param ";
  for (const ParamPtr &param : params) {
    os << '(' << param->longName() << ' ';
    // String values are wrapped in double quotes, the form the named parser reads back as strings.
    if (param->isString()) {
      os << '"';
      param->printValue(os);
      os << '"';
    } else {
      param->printValue(os);
    }
    os << ')';
  }
  os << ')';
  return os.str();
}

void ServerParam::computeDerivedValues() {
  kickable_area_ = kickable_margin_ + ball_size_ + player_size_;
  const double half_width = 0.5 * catchable_area_w_;
  // Distance from the middle of the catch box to its far corner: width 1.0 and length 1.2 give
  // sqrt(0.25 + 1.44) = 1.3.
  catchable_area_ = std::sqrt(half_width * half_width + catchable_area_l_ * catchable_area_l_);
  control_radius_width_ = control_radius_ - player_size_;
  // Steady full-power speed, accel / (1 − decay), capped by player_speed_max.
  real_speed_max_ = std::min(player_speed_max_,
                             maxpower_ * dash_power_rate_ * effort_init_ / (1.0 - player_decay_));
}

bool ServerParam::parsePositional(const char *msg) {
  typedef PositionalLayout<ServerParam, countPlaces(POSITIONS)> Layout;
  // Built once, on the first call, and shared by every later call; the place for each field comes
  // from its .def row.
  static const Layout layout = [] {
    Layout places;
#define ZANTO_SERVER_PARAM(name, type, default_value, registration, position)                      \
  places.place(position, &ServerParam::name##_);
#include "zanto/rules/server_param.def"
    return places;
  }();
  PositionalReader reader(msg);
  reader.skipWord();
  return layout.read(*this, reader);
}

} // namespace zanto
