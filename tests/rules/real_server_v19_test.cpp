// The parameter messages of a real server at protocol version 19 are read
// without a complaint, and every value they carry is stored and readable.

#include "zanto/param/param_map.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"

#include "rules/fixture_messages.h"
#include "support/fixture_messages.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

// The messages of the recorded server, read at its protocol version of 19.
const char FIXTURE[] = "real_server_v19.txt";
const double VERSION = 19.0;

// The first recorded message starting with prefix, or an empty string after a failed expectation
// when none exists.
std::string recorded(const std::string &prefix) {
  const std::vector<std::string> messages = support::fixtureMessages(FIXTURE, prefix);
  EXPECT_FALSE(messages.empty()) << prefix;
  return messages.empty() ? std::string() : messages.front();
}

/// Every named value of the message is held by a parameter of the map, as
/// the server wrote it (flags as 0 or 1, strings without their quotes).
void expectEveryValueHeld(const ParamMap &map, const std::string &message) {
  // The message is split into named values apart from the map, and each value the server sent is
  // looked up by its long name.
  const std::vector<NamedValue> sent = namedValues(message);
  // Requiring more than 20 values guards against a split that found almost nothing and would
  // therefore check almost nothing.
  ASSERT_GT(sent.size(), 20u);
  for (const NamedValue &value : sent) {
    const ParamPtr param = map.findByLongName(value.name);
    ASSERT_TRUE(param) << value.name;
    std::ostringstream held;
    param->printValue(held);
    if (param->isString()) {
      // String values arrive in quotes, so one character is cut from each end before comparing.
      EXPECT_EQ(value.value.substr(1, value.value.size() - 2), held.str()) << value.name;
    } else if (held.str() == "true" || held.str() == "false" || held.str() == "on" ||
               held.str() == "off") {
      // A flag prints as true/false or on/off, while the server sends it as 1 or 0.
      const bool on = held.str() == "true" || held.str() == "on";
      EXPECT_EQ(on ? "1" : "0", value.value) << value.name;
    } else {
      // Both sides are parsed as numbers before comparing, so differences in printed form such as
      // trailing zeros do not matter.
      EXPECT_DOUBLE_EQ(std::strtod(value.value.c_str(), nullptr),
                       std::strtod(held.str().c_str(), nullptr))
          << value.name;
    }
  }
}

TEST(RealServerV19Test, ServerParametersAreAllKnown) {
  ServerParam sp;
  const std::string message = recorded("(server_param ");
  zanto_test::RecordingSink sink;
  sp.setReporter(Reporter(sink));
  // The whole message must be read without a line and every value must be held. A few values are
  // also checked through their own accessors.
  EXPECT_TRUE(sp.parse(message.c_str(), VERSION));
  EXPECT_EQ(std::vector<std::string>{}, sink.lines());
  expectEveryValueHeld(sp.paramMap(), message);
  EXPECT_DOUBLE_EQ(0.5, sp.foul_detect_probability());
  EXPECT_DOUBLE_EQ(130600.0, sp.stamina_capacity());
  EXPECT_DOUBLE_EQ(-180.0, sp.min_dash_angle());
  EXPECT_EQ(5, sp.foul_cycles());
  EXPECT_FALSE(sp.golden_goal());
  EXPECT_EQ("", sp.fixed_teamname_l());
}

TEST(RealServerV19Test, PlayerParametersAreAllKnownWithTheDefaultTypeRule) {
  PlayerParam pp;
  const std::string message = recorded("(player_param ");
  zanto_test::RecordingSink sink;
  pp.setReporter(Reporter(sink));
  // The player_param message goes through readParamMessage and is held to the same checks.
  EXPECT_TRUE(pp.readParamMessage(message.c_str(), VERSION));
  EXPECT_EQ(std::vector<std::string>{}, sink.lines());
  expectEveryValueHeld(pp.paramMap(), message);
  EXPECT_FALSE(pp.allow_mult_default_type());
  EXPECT_DOUBLE_EQ(1.3, pp.catchable_area_l_stretch_max());
  EXPECT_DOUBLE_EQ(1.0, pp.catchable_area_l_stretch_min());
  EXPECT_EQ(7, pp.random_seed());
}

// Pointer to a const accessor of PlayerType that returns a double.
typedef double (PlayerType::*TypeValue)() const;

// The order matters: entry i must name the value at position i + 1 of every player_type message,
// right after the id.
const std::pair<const char *, TypeValue> TYPE_VALUES[] = {
    {"player_speed_max", &PlayerType::player_speed_max},
    {"stamina_inc_max", &PlayerType::stamina_inc_max},
    {"player_decay", &PlayerType::player_decay},
    {"inertia_moment", &PlayerType::inertia_moment},
    {"dash_power_rate", &PlayerType::dash_power_rate},
    {"player_size", &PlayerType::player_size},
    {"kickable_margin", &PlayerType::kickable_margin},
    {"kick_rand", &PlayerType::kick_rand},
    {"extra_stamina", &PlayerType::extra_stamina},
    {"effort_max", &PlayerType::effort_max},
    {"effort_min", &PlayerType::effort_min},
    {"kick_power_rate", &PlayerType::kick_power_rate},
    {"foul_detect_probability", &PlayerType::foul_detect_probability},
    {"catchable_area_l_stretch", &PlayerType::catchable_area_l_stretch},
    {"unum_far_length", &PlayerType::unum_far_length},
    {"unum_too_far_length", &PlayerType::unum_too_far_length},
    {"team_far_length", &PlayerType::team_far_length},
    {"team_too_far_length", &PlayerType::team_too_far_length},
    {"player_max_observation_length", &PlayerType::player_max_observation_length},
    {"ball_vel_far_length", &PlayerType::ball_vel_far_length},
    {"ball_vel_too_far_length", &PlayerType::ball_vel_too_far_length},
    {"ball_max_observation_length", &PlayerType::ball_max_observation_length},
    {"flag_chg_far_length", &PlayerType::flag_chg_far_length},
    {"flag_chg_too_far_length", &PlayerType::flag_chg_too_far_length},
    {"flag_max_observation_length", &PlayerType::flag_max_observation_length},
    {"dist_noise_rate", &PlayerType::dist_noise_rate},
    {"focus_dist_noise_rate", &PlayerType::focus_dist_noise_rate},
    {"land_dist_noise_rate", &PlayerType::land_dist_noise_rate},
    {"land_focus_dist_noise_rate", &PlayerType::land_focus_dist_noise_rate},
};

TEST(RealServerV19Test, EveryPlayerTypeValueIsStored) {
  ServerParam sp;
  ASSERT_TRUE(sp.parse(recorded("(server_param ").c_str(), VERSION));
  const std::vector<std::string> messages = support::fixtureMessages(FIXTURE, "(player_type ");
  ASSERT_EQ(18u, messages.size());
  // Each of the 18 types must read without a report and carry exactly the id plus 29 values, and
  // each value must match its accessor.
  for (const std::string &message : messages) {
    zanto_test::RecordingSink sink;
    const PlayerType type(sp, message.c_str(), VERSION, Reporter(sink));
    EXPECT_EQ(std::vector<std::string>{}, sink.lines()) << message;
    EXPECT_TRUE(type.isValid());
    const std::vector<NamedValue> sent = namedValues(message);
    // The id, then one value per reader above.
    ASSERT_EQ(1 + sizeof(TYPE_VALUES) / sizeof(TYPE_VALUES[0]), sent.size()) << message;
    // Index 0 is the id, which has no entry in the table.
    for (std::size_t i = 1; i < sent.size(); ++i) {
      EXPECT_EQ(TYPE_VALUES[i - 1].first, sent[i].name);
      EXPECT_DOUBLE_EQ(std::strtod(sent[i].value.c_str(), nullptr),
                       (type.*TYPE_VALUES[i - 1].second)())
          << sent[i].name << " of " << message;
    }
  }
}

TEST(RealServerV19Test, DefaultTypeTakesTheNewServerParameters) {
  ServerParam sp;
  ASSERT_TRUE(sp.parse(recorded("(server_param ").c_str(), VERSION));
  // A type built from server values alone must match the recorded type 0 on five values. Each
  // accessor is found in the table by its name.
  const PlayerType from_server(sp);
  const PlayerType announced(sp, recorded("(player_type (id 0)").c_str(), VERSION);
  for (const char *name : {"kick_power_rate", "foul_detect_probability", "catchable_area_l_stretch",
                           "dist_noise_rate", "land_focus_dist_noise_rate"}) {
    for (const auto &[value_name, value] : TYPE_VALUES) {
      if (std::string(value_name) == name) {
        EXPECT_DOUBLE_EQ((announced.*value)(), (from_server.*value)()) << name;
      }
    }
  }
}

} // namespace
} // namespace zanto
