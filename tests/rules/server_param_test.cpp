/*
 * Checks the server parameter table. It covers the defaults, the order and kinds of the registered
 * parameters, and how parse() reads the named format (version 9.4 here) and the old positional
 * format (7.0 here). It also checks how refused, unknown or unreadable values are reported through
 * a recording sink while the rest of the message is stored, and that toMessageText() output parses
 * back to the same text. Derived values such as kickable_area, catchable_area,
 * control_radius_width and real_speed_max are checked again after every update. A parameterized
 * suite checks range refusals in both formats.
 */
#include "zanto/param/param_map.h"
#include "zanto/rules/server_param.h"

#include "rules/fixture_messages.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

// Renders any parameter's current value through its own printValue, so values of every kind can be
// compared as text.
std::string printedValue(const ParamPtr &param) {
  std::ostringstream os;
  param->printValue(os);
  return os.str();
}

TEST(ServerParamTest, DefaultsBeforeAnyMessage) {
  // Every other test in this file parses into its own ServerParam object, so the shared instance
  // is expected to still hold its defaults here.
  const ServerParam &sp = ServerParam::instance();
  EXPECT_EQ(128, sp.say_coach_msg_size());
  EXPECT_EQ(300, sp.half_time());
  EXPECT_DOUBLE_EQ(14.02, sp.goal_width());
  EXPECT_DOUBLE_EQ(0.94, sp.ball_decay());
  EXPECT_DOUBLE_EQ(-100.0, sp.minpower());
  EXPECT_EQ(-1, sp.max_monitors());
  EXPECT_TRUE(sp.use_offside());
  EXPECT_FALSE(sp.wind_none());
  EXPECT_EQ("~/.rcssserver-landmark.xml", sp.landmark_file());
  EXPECT_EQ("%Y%m%d%H%M-", sp.log_date_format());
  EXPECT_EQ("", sp.replay());
  EXPECT_EQ(300, sp.lcm_step());
  EXPECT_DOUBLE_EQ(0.01, sp.quantize_step_dist_l_team_r());
  EXPECT_DOUBLE_EQ(0.0, sp.min_catch_probability());
  EXPECT_DOUBLE_EQ(0.0, sp.reliable_catch_area_l());

  // These values are derived, not registered. In the tests below, kickable_area follows ball_size
  // and player_size, control_radius_width drops as player_size rises, and catchable_area has the
  // form sqrt(0.25 + catchable_area_l²).
  EXPECT_DOUBLE_EQ(1.085, sp.kickable_area());
  EXPECT_DOUBLE_EQ(1.0, sp.real_speed_max());
  EXPECT_DOUBLE_EQ(std::sqrt(4.25), sp.catchable_area());
  EXPECT_DOUBLE_EQ(1.7, sp.control_radius_width());
}

TEST(ServerParamTest, RegistersEveryParameterInOrderWithItsKind) {
  // A freshly built object is used because only the registration is inspected. parameters() keeps
  // registration order (goal_width first), unlike toMessageText(), which starts at audio_cut_dist.
  const ServerParam sp;
  const std::vector<ParamPtr> &params = sp.paramMap().parameters();
  ASSERT_EQ(206u, params.size());
  EXPECT_EQ("server_param", sp.paramMap().groupName());
  EXPECT_EQ("goal_width", params.front()->longName());
  EXPECT_EQ("reliable_catch_area_l", params[178]->longName());
  EXPECT_EQ("tackle_rand_factor", params.back()->longName());
  EXPECT_EQ("pen_max_goalie_dist_x", params[165]->longName());
  EXPECT_EQ("pen_allow_mult_kicks", params[166]->longName());

  int switches = 0;
  int strings = 0;
  for (const ParamPtr &param : params) {
    // No parameter carries a short name or a description. The streamed long name tells a failing
    // parameter apart.
    EXPECT_EQ("", param->shortName()) << param->longName();
    EXPECT_EQ("", param->description()) << param->longName();
    switches += param->isSwitch() ? 1 : 0;
    strings += param->isString() ? 1 : 0;
  }
  EXPECT_EQ(5, switches);
  EXPECT_EQ(15, strings);
  // verbose is read from "on" in a later test, yet it is not registered as a switch. Only the
  // registered kind decides, not the spelling of its values.
  EXPECT_TRUE(sp.paramMap().findByLongName("coach_w_referee")->isSwitch());
  EXPECT_FALSE(sp.paramMap().findByLongName("verbose")->isSwitch());
}

TEST(ServerParamTest, NamedMessageUpdatesDerivedValues) {
  ServerParam sp;
  // The named format is chosen by the version. Raising ball_size from its default to 0.1 moves
  // kickable_area from 1.085 to 1.1, so derived values are recomputed on each parse.
  EXPECT_TRUE(sp.parse("(server_param (ball_size 0.1))", 9.4));
  EXPECT_DOUBLE_EQ(0.1, sp.ball_size());
  EXPECT_DOUBLE_EQ(1.1, sp.kickable_area());

  EXPECT_TRUE(
      sp.parse("(server_param (catchable_area_l 1.2)(player_size 0.5)(effort_init 0.5))", 8.0));
  // ball_size keeps the 0.1 from the previous parse. Raising player_size by 0.2 therefore lifts
  // kickable_area from 1.1 to 1.3, and it lowers control_radius_width from 1.7 to 1.5.
  EXPECT_DOUBLE_EQ(std::sqrt(0.25 + 1.44), sp.catchable_area());
  EXPECT_DOUBLE_EQ(1.5, sp.control_radius_width());
  EXPECT_DOUBLE_EQ(1.3, sp.kickable_area());
  EXPECT_DOUBLE_EQ(0.5, sp.real_speed_max());
}

TEST(ServerParamTest, NamedMessageReadsFlagsSwitchesAndQuotedStrings) {
  ServerParam sp;
  zanto_test::RecordingSink sink;
  sp.setReporter(Reporter(sink));
  // Flags accept 1, 0 and on. Strings may be double-quoted with spaces inside, or single-quoted
  // with a backslash-escaped quote. A zero count is a legal value.
  EXPECT_TRUE(sp.parse("(server_param (coach 1)(verbose on)(use_offside 0)(wind_random on)"
                       "(landmark_file \"~/a b.xml\")(module_dir 'x\\'y')(nr_extra_halfs 0))",
                       9.4));
  EXPECT_TRUE(sink.reports.empty());
  EXPECT_TRUE(sp.coach());
  EXPECT_TRUE(sp.verbose());
  EXPECT_FALSE(sp.use_offside());
  EXPECT_TRUE(sp.wind_random());
  EXPECT_EQ("~/a b.xml", sp.landmark_file());
  EXPECT_EQ("x'y", sp.module_dir());
  EXPECT_EQ(0, sp.nr_extra_halfs());
}

TEST(ServerParamTest, UnknownNameAndBadValueAreReportedAndTheRestStored) {
  ServerParam sp;
  zanto_test::RecordingSink sink;
  sp.setReporter(Reporter(sink));
  // goal_width and hear_max sit on either side of the two bad entries and are still stored. An
  // unknown name and a non-integer half_time do not stop the message.
  EXPECT_TRUE(
      sp.parse("(server_param (goal_width 15)(new_param 3)(half_time 2.5)(hear_max 4))", 9.4));
  const std::vector<std::string> errors = sink.lines();
  // The refused value's own line comes between the two lines of the reader.
  ASSERT_EQ(3u, errors.size());
  EXPECT_EQ("***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
            "name=[new_param] value=[3]",
            errors[0]);
  EXPECT_EQ("***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
            "name=[half_time] value=[2.5]",
            errors[2]);
  EXPECT_DOUBLE_EQ(15.0, sp.goal_width());
  // The refused 2.5 leaves half_time at its default of 300 rather than truncating it to 2.
  EXPECT_EQ(300, sp.half_time());
  EXPECT_EQ(4, sp.hear_max());
}

TEST(ServerParamTest, NamedMessageThatCannotBeSplitStoresNothing) {
  ServerParam sp;
  // The full printed text serves as a snapshot, so any stored value, including goal_width 14.5,
  // would show up as a difference.
  const std::string before = sp.toMessageText();
  const char *broken[] = {
      "(server_param (goal_width 14.5)(ball_size 0.2",
      "(server_param (goal_width 14.5)(landmark_file \"open",
  };
  for (const char *msg : broken) {
    SCOPED_TRACE(msg);
    zanto_test::RecordingSink sink;
    sp.setReporter(Reporter(sink));
    // One message has an unclosed list and the other an unterminated quote. Both fail before
    // anything is stored, even though goal_width comes before the break.
    EXPECT_FALSE(sp.parse(msg, 9.4));
    ASSERT_EQ(1u, sink.reports.size());
    EXPECT_EQ(Severity::Error, sink.reports[0].severity);
    EXPECT_EQ(0u, sink.reports[0].text.find("***ERROR*** RCSSParamParser. Failed to parse "));
    EXPECT_EQ(before, sp.toMessageText());
  }
}

// The 103 positional values of an old-format message, every one different
// from its default.
std::string positionalValues() {
  std::ostringstream os;
  for (int i = 1; i <= 103; ++i) {
    os << ' ' << i;
  }
  return os.str();
}

TEST(ServerParamTest, PositionalMessageFillsValuesInOrder) {
  ServerParam sp;
  // Version 7.0 selects the positional format. The i-th value goes to the i-th field, so the 56th
  // value lands in goalie_max_moves and the nonzero 57th value sets team_actuator_noise true.
  EXPECT_TRUE(sp.parse(("(server_param" + positionalValues() + ")").c_str(), 7.0));
  EXPECT_DOUBLE_EQ(1.0, sp.goal_width());
  EXPECT_DOUBLE_EQ(26.0, sp.kick_rand_factor_r());
  EXPECT_TRUE(sp.team_actuator_noise());
  EXPECT_EQ(56, sp.goalie_max_moves());
  EXPECT_EQ(75, sp.lcm_step());
  EXPECT_DOUBLE_EQ(87.0, sp.quantize_step_l());
  EXPECT_DOUBLE_EQ(88.0, sp.quantize_step_dir());
  EXPECT_DOUBLE_EQ(94.0, sp.quantize_step_dir_team_r());
  EXPECT_TRUE(sp.old_coach_hear());
  EXPECT_EQ(98, sp.send_vi_step());
  EXPECT_EQ(103, sp.drop_ball_time());
  // The old format carries values that are derived from others; they are
  // recomputed rather than taken as sent (37 and 52).
  EXPECT_DOUBLE_EQ(35.0 + 27.0 + 3.0, sp.kickable_area());
  EXPECT_DOUBLE_EQ(36.0 - 3.0, sp.control_radius_width());
}

TEST(ServerParamTest, PositionalMessageEndingAfterTheLastValueStoresAllButFails) {
  ServerParam sp;
  // Without the closing parenthesis, parse() still stores every value read, all 103 of them, but
  // it reports failure.
  EXPECT_FALSE(sp.parse(("(server_param" + positionalValues()).c_str(), 7.0));
  EXPECT_EQ(103, sp.drop_ball_time());
}

TEST(ServerParamTest, PositionalMessageStopsAtFirstUnreadableValue) {
  ServerParam sp;
  zanto_test::RecordingSink sink;
  sp.setReporter(Reporter(sink));
  // The "x" in fifth place stops the read without any report. Only the first four fields take the
  // sent values. player_rand and every later field, including player_weight (the 70 is not
  // applied), keep their defaults.
  EXPECT_FALSE(sp.parse("(server_param 20 6 0.4 0.5 x 70 1.5)", 7.9));
  EXPECT_TRUE(sink.reports.empty());
  EXPECT_DOUBLE_EQ(20.0, sp.goal_width());
  EXPECT_DOUBLE_EQ(6.0, sp.inertia_moment());
  EXPECT_DOUBLE_EQ(0.4, sp.player_size());
  EXPECT_DOUBLE_EQ(0.5, sp.player_decay());
  EXPECT_DOUBLE_EQ(0.05, sp.player_rand());
  EXPECT_DOUBLE_EQ(60.0, sp.player_weight());
  EXPECT_DOUBLE_EQ(1.2, sp.player_speed_max());
}

TEST(ServerParamTest, MessageTextListsParametersByNameAndReadsBack) {
  ServerParam sp;
  const std::string text = sp.toMessageText();
  // The text opens with the group name and lists entries alphabetically. Some booleans print as
  // true/false and others as on/off, and strings are always quoted, even when empty.
  EXPECT_EQ(0u, text.find("(server_param (audio_cut_dist 50)(auto_mode false)(back_dash_rate 0.7)"
                          "(back_passes true)(ball_accel_max 2.7)"));
  EXPECT_NE(std::string::npos, text.find("(coach off)(coach_msg_file \"\")"));
  EXPECT_NE(std::string::npos, text.find("(landmark_file \"~/.rcssserver-landmark.xml\")"));
  // The last entry is followed by the parenthesis that closes the whole message.
  EXPECT_EQ("(wind_random off))", text.substr(text.size() - 18));

  ServerParam changed;
  ASSERT_TRUE(changed.parse("(server_param (half_time 20)(coach on)(game_log_dir \"./logs\")"
                            "(tackle_width 1.25)(verbose 1))",
                            9.4));
  ServerParam copy;
  zanto_test::RecordingSink sink;
  copy.setReporter(Reporter(sink));
  // Reading back the printed text must raise no report and must reproduce the same text. This
  // checks that every kind prints in a form the parser accepts.
  EXPECT_TRUE(copy.parse(changed.toMessageText().c_str(), 9.4));
  EXPECT_TRUE(sink.reports.empty());
  EXPECT_EQ(changed.toMessageText(), copy.toMessageText());
  EXPECT_EQ(20, copy.half_time());
  EXPECT_TRUE(copy.coach());
  EXPECT_EQ("./logs", copy.game_log_dir());
}

// Compares what a parameter holds with the text the server sent for it.
void expectStored(const ParamPtr &param, const std::string &sent) {
  // Strings arrive quoted, so the first and last characters are stripped. Booleans arrive as 1 or
  // 0. Numbers may differ by 1e-9 plus one millionth of the sent value, so a sent value of 8000
  // allows a difference of about 0.008.
  const std::string held = printedValue(param);
  if (param->isString()) {
    EXPECT_EQ(sent.substr(1, sent.size() - 2), held) << param->longName();
  } else if (held == "true" || held == "on") {
    EXPECT_EQ("1", sent) << param->longName();
  } else if (held == "false" || held == "off") {
    EXPECT_EQ("0", sent) << param->longName();
  } else {
    const double expected = std::strtod(sent.c_str(), nullptr);
    EXPECT_NEAR(expected, std::strtod(held.c_str(), nullptr), 1e-9 + 1e-6 * std::fabs(expected))
        << param->longName();
  }
}

TEST(ServerParamTest, RealServerMessageIsStoredCompletely) {
  // fixtureMessage supplies the recorded message that starts with the given prefix, and
  // namedValues splits it into name and value pairs.
  const std::string message = fixtureMessage("(server_param ");
  const std::vector<NamedValue> sent = namedValues(message);
  ASSERT_GT(sent.size(), 150u);

  ServerParam sp;
  zanto_test::RecordingSink sink;
  sp.setReporter(Reporter(sink));
  EXPECT_TRUE(sp.parse(message.c_str(), 9.4));
  const std::vector<std::string> errors = sink.lines();

  std::size_t unknown = 0;
  for (const NamedValue &value : sent) {
    const ParamPtr param = sp.paramMap().findByLongName(value.name);
    // A name the map does not register must produce exactly one error line. The later check then
    // allows no other error lines.
    if (!param) {
      ++unknown;
      EXPECT_EQ(1u, countLines(errors, "name=[" + value.name + "]")) << value.name;
      continue;
    }
    expectStored(param, value.value);
  }
  EXPECT_EQ(unknown, countLines(errors, ""));

  EXPECT_EQ(20, sp.half_time());
  EXPECT_DOUBLE_EQ(3.0, sp.ball_speed_max());
  EXPECT_TRUE(sp.fullstate_l());
  EXPECT_EQ("./logs", sp.text_log_dir());
  EXPECT_EQ("%Y%m%d%H%M%S-", sp.log_date_format());
  EXPECT_EQ("", sp.team_l_start());
  // These derived values come from the recorded settings. The 1.44 is the recorded
  // catchable_area_l of 1.2, squared.
  EXPECT_DOUBLE_EQ(std::sqrt(0.25 + 1.44), sp.catchable_area());
  EXPECT_DOUBLE_EQ(1.0, sp.real_speed_max());
}

struct RangeCase {
  const char *name;
  int position; // its place in the old format, -1 for none
  const char *value;
  const char *refusal; // the one line on a refused value; empty when the value is taken
};

// Google Test uses this overload to show a case in failure output as its name and value.
void PrintTo(const RangeCase &c, std::ostream *os) {
  *os << c.name << ' ' << c.value;
}

// An old-format message whose every value is within range, with `value` at `position`.
std::string positionalWith(int position, const std::string &value) {
  // Every place outside `position` gets 1, except player_decay, which gets 0.5 because 1 is
  // outside its range. Without that exception, an unrelated refusal would add a report line.
  const int PLAYER_DECAY = 3;
  std::ostringstream os;
  os << "(server_param";
  for (int place = 0; place < 103; ++place) {
    os << ' ' << (place == position ? value : place == PLAYER_DECAY ? "0.5" : "1");
  }
  os << ')';
  return os.str();
}

class ServerParamRangeTest : public testing::TestWithParam<RangeCase> {};

// Each case runs in the named format and, when it has a position, also in the positional one. A
// refusal does not make parse() fail: it yields exactly one Error report and keeps the value held
// before.
TEST_P(ServerParamRangeTest, ValueOutsideTheServersRangeIsRefusedInEitherFormat) {
  const RangeCase &c = GetParam();
  std::vector<std::pair<std::string, double>> messages = {
      {std::string("(server_param (") + c.name + ' ' + c.value + "))", 9.4}};
  if (c.position >= 0) {
    messages.push_back({positionalWith(c.position, c.value), 7.0});
  }
  for (const auto &message : messages) {
    SCOPED_TRACE(message.first);
    ServerParam sp;
    zanto_test::RecordingSink sink;
    sp.setReporter(Reporter(sink));
    const ParamPtr param = sp.paramMap().findByLongName(c.name);
    ASSERT_TRUE(param);
    const std::string before = printedValue(param);

    EXPECT_TRUE(sp.parse(message.first.c_str(), message.second));
    // An empty refusal means the value is taken. Its printed form must then equal the sent text
    // exactly, for example "0.99" or "60000".
    if (*c.refusal == '\0') {
      EXPECT_TRUE(sink.reports.empty());
      EXPECT_EQ(c.value, printedValue(param));
    } else {
      EXPECT_EQ(std::vector<std::string>{c.refusal}, sink.lines());
      EXPECT_EQ(Severity::Error, sink.reports.at(0).severity);
      EXPECT_EQ(before, printedValue(param));
    }
  }
}

// Cases sit on both sides of each bound. For example, simulator_step 60000 is taken while 0 is
// refused, and half_time 0 is taken while 100001 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerParamRangeTest,
    testing::Values(
        RangeCase{"player_decay", 3, "1",
                  "***ERROR*** server_param: player_decay 1 is outside 0.01 to 0.99; 0.4 is kept"},
        RangeCase{"player_decay", 3, "0",
                  "***ERROR*** server_param: player_decay 0 is outside 0.01 to 0.99; 0.4 is kept"},
        RangeCase{"player_decay", 3, "0.99", ""},
        RangeCase{"inertia_moment", 1, "-1",
                  "***ERROR*** server_param: inertia_moment -1 is outside 0 to 1000; 5 is kept"},
        RangeCase{"stamina_max", 8, "0",
                  "***ERROR*** server_param: stamina_max 0 is outside 1 to 1e+06; 8000 is kept"},
        RangeCase{"dash_power_rate", 32, "0",
                  "***ERROR*** server_param: dash_power_rate 0 is outside 1e-06 to 1; 0.006 is "
                  "kept"},
        RangeCase{"say_coach_cnt_max", 60, "1000000000",
                  "***ERROR*** server_param: say_coach_cnt_max 1000000000 is outside -1 to "
                  "1000000; 128 is kept"},
        RangeCase{"say_coach_cnt_max", 60, "-1", ""},
        RangeCase{"half_time", 69, "100001",
                  "***ERROR*** server_param: half_time 100001 is outside 0 to 100000; 300 is kept"},
        RangeCase{"half_time", 69, "0", ""},
        RangeCase{"simulator_step", 70, "0",
                  "***ERROR*** server_param: simulator_step 0 is outside 1 to 60000; 100 is kept"},
        RangeCase{"simulator_step", 70, "60000", ""},
        RangeCase{"nr_normal_halfs", -1, "101",
                  "***ERROR*** server_param: nr_normal_halfs 101 is outside 0 to 100; 2 is kept"},
        RangeCase{"freeform_wait_period", -1, "-600",
                  "***ERROR*** server_param: freeform_wait_period -600 is outside 0 to 100000; 600 "
                  "is kept"},
        RangeCase{"freeform_wait_period", -1, "0", ""}));

TEST(ServerParamTest, RefusedValueLeavesTheRestOfTheMessageAndSaneDerivedValues) {
  ServerParam sp;
  zanto_test::RecordingSink sink;
  sp.setReporter(Reporter(sink));
  EXPECT_TRUE(
      sp.parse("(server_param (player_decay 1)(ball_size 0.1)(half_time 2000000000))", 9.4));
  EXPECT_EQ(2u, sink.reports.size());
  EXPECT_DOUBLE_EQ(0.4, sp.player_decay());
  EXPECT_EQ(300, sp.half_time());
  EXPECT_DOUBLE_EQ(0.1, sp.ball_size());
  EXPECT_DOUBLE_EQ(1.1, sp.kickable_area());
  // A decay of 1 would have divided by zero here.
  EXPECT_DOUBLE_EQ(1.0, sp.real_speed_max());
}

} // namespace
} // namespace zanto
