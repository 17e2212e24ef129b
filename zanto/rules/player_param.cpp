#include "zanto/rules/player_param.h"

#include "zanto/param/param_map.h"
#include "zanto/rules/internal/positional_reader.h"
#include "zanto/rules/rcss_param_parser.h"

namespace zanto {

namespace {

// The real server offers 18 types. Far more would only serve to make every
// table sized by the count huge.
const int MAX_PLAYER_TYPES = 300;

} // namespace

PlayerParam &PlayerParam::instance() {
  static PlayerParam param;
  return param;
}

PlayerParam::PlayerParam() : param_map_(new ParamMap("player_param")) {
  registerParams();
}

// Out of line so that the owned map is destroyed where its type is complete.
PlayerParam::~PlayerParam() {}

bool PlayerParam::readParamMessage(const char *message, double version) {
  const int previous_player_types = player_types_;
  const bool result = version < NAMED_FORMAT_VERSION ? readPositional(message) : readNamed(message);
  if (player_types_ < 1 || player_types_ > MAX_PLAYER_TYPES) {
    reporter_.error() << "***ERROR*** player_param: player_types " << player_types_
                      << " is outside 1 to " << MAX_PLAYER_TYPES << "; " << previous_player_types
                      << " is kept";
    player_types_ = previous_player_types;
    return result;
  }
  received_ = received_ || result;
  return result;
}

void PlayerParam::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  param_map_->setReporter(reporter);
}

bool PlayerParam::readNamed(const char *message) {
  if (!message) {
    return false;
  }
  RCSSParamParser parser(message, reporter_);
  return parser.parse(*param_map_);
}

bool PlayerParam::readPositional(const char *message) {
  PositionalReader reader(message);
  reader.skipWord();
  reader.read(player_types_);
  reader.read(subs_max_);
  reader.read(pt_max_);
  reader.read(player_speed_max_delta_min_);
  reader.read(player_speed_max_delta_max_);
  reader.read(stamina_inc_max_delta_factor_);
  reader.read(player_decay_delta_min_);
  reader.read(player_decay_delta_max_);
  reader.read(inertia_moment_delta_factor_);
  reader.read(dash_power_rate_delta_min_);
  reader.read(dash_power_rate_delta_max_);
  reader.read(player_size_delta_factor_);
  reader.read(kickable_margin_delta_min_);
  reader.read(kickable_margin_delta_max_);
  reader.read(kick_rand_delta_factor_);
  reader.read(extra_stamina_delta_min_);
  reader.read(extra_stamina_delta_max_);
  reader.read(effort_max_delta_factor_);
  reader.read(effort_min_delta_factor_);
  return reader.good();
}

void PlayerParam::registerParams() {
  ParamMap::Adder &add = param_map_->add();
  add("player_types", "", &player_types_, "");
  add("subs_max", "", &subs_max_, "");
  add("pt_max", "", &pt_max_, "");
  add("allow_mult_default_type", "", &allow_mult_default_type_, "");
  add("player_speed_max_delta_min", "", &player_speed_max_delta_min_, "");
  add("player_speed_max_delta_max", "", &player_speed_max_delta_max_, "");
  add("stamina_inc_max_delta_factor", "", &stamina_inc_max_delta_factor_, "");
  add("player_decay_delta_min", "", &player_decay_delta_min_, "");
  add("player_decay_delta_max", "", &player_decay_delta_max_, "");
  add("inertia_moment_delta_factor", "", &inertia_moment_delta_factor_, "");
  add("dash_power_rate_delta_min", "", &dash_power_rate_delta_min_, "");
  add("dash_power_rate_delta_max", "", &dash_power_rate_delta_max_, "");
  add("player_size_delta_factor", "", &player_size_delta_factor_, "");
  add("kickable_margin_delta_min", "", &kickable_margin_delta_min_, "");
  add("kickable_margin_delta_max", "", &kickable_margin_delta_max_, "");
  add("kick_rand_delta_factor", "", &kick_rand_delta_factor_, "");
  add("extra_stamina_delta_min", "", &extra_stamina_delta_min_, "");
  add("extra_stamina_delta_max", "", &extra_stamina_delta_max_, "");
  add("effort_max_delta_factor", "", &effort_max_delta_factor_, "");
  add("effort_min_delta_factor", "", &effort_min_delta_factor_, "");
  add("random_seed", "", &random_seed_, "");
  add("new_dash_power_rate_delta_min", "", &new_dash_power_rate_delta_min_, "");
  add("new_dash_power_rate_delta_max", "", &new_dash_power_rate_delta_max_, "");
  add("new_stamina_inc_max_delta_factor", "", &new_stamina_inc_max_delta_factor_, "");
  add("kick_power_rate_delta_min", "", &kick_power_rate_delta_min_, "");
  add("kick_power_rate_delta_max", "", &kick_power_rate_delta_max_, "");
  add("foul_detect_probability_delta_factor", "", &foul_detect_probability_delta_factor_, "");
  add("catchable_area_l_stretch_min", "", &catchable_area_l_stretch_min_, "");
  add("catchable_area_l_stretch_max", "", &catchable_area_l_stretch_max_, "");
}

} // namespace zanto
