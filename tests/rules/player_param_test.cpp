/*
 * Tests PlayerParam reading player_param messages: the defaults it holds before any message, the
 * named "(name value)" form, and the older positional form read at version 7.0. Bad pairs are
 * reported through a Reporter into a RecordingSink while the rest of the message is read. Counts
 * outside their ranges are refused and the previous value is kept: player_types outside 1 to 300,
 * and subs_max or pt_max outside 0 to 100. The real-server fixture checks that a full message is
 * stored without reports.
 */
#include "zanto/param/param_map.h"
#include "zanto/rules/player_param.h"

#include "rules/fixture_messages.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zanto {
namespace {

TEST(PlayerParamTest, DefaultsBeforeAnyMessage) {
  const PlayerParam pp;
  EXPECT_EQ(7, pp.player_types());
  EXPECT_EQ(3, pp.subs_max());
  EXPECT_EQ(3, pp.pt_max());
  // The real server's own rule, which holds when it does not send one.
  EXPECT_FALSE(pp.allow_mult_default_type());
  EXPECT_DOUBLE_EQ(0.0, pp.stamina_inc_max_delta_factor());
  EXPECT_DOUBLE_EQ(0.0, pp.player_decay_delta_min());
  EXPECT_DOUBLE_EQ(0.0, pp.player_decay_delta_max());
  EXPECT_DOUBLE_EQ(25.0, pp.inertia_moment_delta_factor());
  EXPECT_DOUBLE_EQ(-100.0, pp.player_size_delta_factor());
  EXPECT_DOUBLE_EQ(-0.002, pp.effort_min_delta_factor());
  EXPECT_EQ(-1, pp.random_seed());
  EXPECT_DOUBLE_EQ(-10000.0, pp.new_stamina_inc_max_delta_factor());

  // 29 parameters in the group's map, with new_stamina_inc_max_delta_factor at index 23.
  ASSERT_EQ(29u, pp.paramMap().parameters().size());
  EXPECT_EQ("player_param", pp.paramMap().groupName());
  EXPECT_EQ("new_stamina_inc_max_delta_factor", pp.paramMap().parameters()[23]->longName());
  // A valued flag, not a switch: the server always sends a value.
  EXPECT_FALSE(pp.paramMap().findByLongName("allow_mult_default_type")->isSwitch());
}

TEST(PlayerParamTest, NamedMessageSetsOnlyTheNamedFields) {
  PlayerParam pp;
  ASSERT_TRUE(pp.readParamMessage("(player_param (player_types 9))", 9.4));
  // The named form is read at version 8.0 as well, and the flag takes both 0 and true as values.
  EXPECT_TRUE(pp.readParamMessage("(player_param (allow_mult_default_type 0)(pt_max 1))", 8.0));
  EXPECT_FALSE(pp.allow_mult_default_type());
  EXPECT_EQ(1, pp.pt_max());
  EXPECT_EQ(9, pp.player_types());
  EXPECT_TRUE(pp.readParamMessage("(player_param (allow_mult_default_type true))", 8.0));
  EXPECT_TRUE(pp.allow_mult_default_type());
}

TEST(PlayerParamTest, NamedMessageReportsBadPairsAndKeepsTheirValues) {
  PlayerParam pp;
  zanto_test::RecordingSink sink;
  pp.setReporter(Reporter(sink));
  // Bad pairs are reported one by one, but the message still succeeds: subs_max keeps its default
  // of 3 and random_seed, which follows, is read.
  EXPECT_TRUE(pp.readParamMessage("(player_param (subs_max x)(new_one 2)(random_seed 42))", 9.4));
  const std::vector<std::string> errors = sink.lines();
  EXPECT_EQ(1u, countLines(errors, "RCSSParamParser. unknown parameter name or invalid value. "
                                   "name=[subs_max] value=[x]"));
  EXPECT_EQ(1u, countLines(errors, "RCSSParamParser. unknown parameter name or invalid value. "
                                   "name=[new_one] value=[2]"));
  EXPECT_EQ(3, pp.subs_max());
  EXPECT_EQ(42, pp.random_seed());

  sink.reports.clear();
  // A message without its closing parentheses fails with a single report and changes nothing, so
  // pt_max stays 3 although (pt_max 2) came before the break.
  EXPECT_FALSE(pp.readParamMessage("(player_param (pt_max 2)(subs_max 5", 9.4));
  EXPECT_EQ(1u, countLines(sink.lines(), "RCSSParamParser. Failed to parse"));
  EXPECT_EQ(3, pp.pt_max());
}

// Three integers, then 16 values from 5.5 to 20.5 in order. The 4th field is 5.5, the 12th
// (player_size_delta_factor) is 13.5, and the 19th (effort_min_delta_factor) is 20.5.
TEST(PlayerParamTest, PositionalMessageFillsFieldsInOrder) {
  PlayerParam pp;
  std::ostringstream msg;
  msg << "(player_param 18 4 2";
  for (int i = 5; i <= 20; ++i) {
    msg << ' ' << i << ".5";
  }
  msg << ')';
  EXPECT_TRUE(pp.readParamMessage(msg.str().c_str(), 7.0));
  EXPECT_EQ(18, pp.player_types());
  EXPECT_EQ(4, pp.subs_max());
  EXPECT_EQ(2, pp.pt_max());
  EXPECT_DOUBLE_EQ(5.5, pp.player_speed_max_delta_min());
  EXPECT_DOUBLE_EQ(13.5, pp.player_size_delta_factor());
  EXPECT_DOUBLE_EQ(20.5, pp.effort_min_delta_factor());
  // Fields the old format does not carry keep their values.
  EXPECT_FALSE(pp.allow_mult_default_type());
  EXPECT_EQ(-1, pp.random_seed());
  EXPECT_DOUBLE_EQ(0.002, pp.new_dash_power_rate_delta_max());
}

TEST(PlayerParamTest, ShortPositionalMessageKeepsWhatWasReadAndFails) {
  PlayerParam pp;
  zanto_test::RecordingSink sink;
  pp.setReporter(Reporter(sink));
  // Ten values: all ten are stored, no report is made and the read returns false. 0.7 is the 10th
  // field, so the 11th keeps its default.
  EXPECT_FALSE(pp.readParamMessage("(player_param 11 5 1 0.1 0.2 0.3 0.4 0.5 0.6 0.7)", 7.0));
  EXPECT_TRUE(sink.reports.empty());
  EXPECT_EQ(11, pp.player_types());
  EXPECT_EQ(1, pp.pt_max());
  EXPECT_DOUBLE_EQ(0.6, pp.inertia_moment_delta_factor());
  EXPECT_DOUBLE_EQ(0.7, pp.dash_power_rate_delta_min());
  // The value that could not be read and everything after it stay as they were.
  EXPECT_DOUBLE_EQ(0.0, pp.dash_power_rate_delta_max());
  EXPECT_DOUBLE_EQ(-100.0, pp.player_size_delta_factor());
  EXPECT_DOUBLE_EQ(-0.002, pp.effort_min_delta_factor());

  // All nineteen values are read and stored, the last being 1.6, yet the message without its
  // closing parenthesis still returns false.
  EXPECT_FALSE(pp.readParamMessage("(player_param 11 5 1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 "
                                   "1.1 1.2 1.3 1.4 1.5 1.6",
                                   7.0));
  EXPECT_DOUBLE_EQ(1.6, pp.effort_min_delta_factor());
}

TEST(PlayerParamTest, CountOfTypesBeyondReasonIsRefusedAndTheOldOneKept) {
  struct Case {
    const char *message;
    double version;
    int player_types;
  };
  // Every table sized by the count would follow a count of two thousand million.
  const Case cases[] = {{"(player_param (player_types 2000000000)(pt_max 2))", 9.4, 9},
                        {"(player_param (player_types 0)(pt_max 2))", 9.4, 9},
                        {"(player_param (player_types 301)(pt_max 2))", 9.4, 9},
                        {"(player_param -4 5 2)", 7.0, 9},
                        {"(player_param (player_types 300)(pt_max 2))", 9.4, 300}};
  for (const Case &c : cases) {
    PlayerParam pp;
    zanto_test::RecordingSink sink;
    pp.setReporter(Reporter(sink));
    ASSERT_TRUE(pp.readParamMessage("(player_param (player_types 9))", 9.4));
    pp.readParamMessage(c.message, c.version);
    const std::vector<std::string> errors = sink.lines();
    EXPECT_EQ(c.player_types, pp.player_types()) << c.message;
    // A refused count gives exactly one "player_types " report, and an accepted one gives none.
    EXPECT_EQ(c.player_types == 9 ? 1u : 0u, countLines(errors, "player_param: player_types "))
        << c.message;
    EXPECT_EQ(2, pp.pt_max()) << "the other values are read: " << c.message;
  }

  PlayerParam pp;
  zanto_test::RecordingSink sink;
  pp.setReporter(Reporter(sink));
  // With no earlier count, the report names the built-in default of 7 as the value kept.
  pp.readParamMessage("(player_param (player_types 2000000000))", 9.4);
  ASSERT_EQ(1u, sink.reports.size());
  EXPECT_EQ(Severity::Error, sink.reports[0].severity);
  EXPECT_EQ("***ERROR*** player_param: player_types 2000000000 is outside 1 to 300; 7 is kept",
            sink.lines()[0]);
}

TEST(PlayerParamTest, RealServerMessageIsStoredCompletely) {
  const std::string message = fixtureMessage("(player_param ");
  PlayerParam pp;
  zanto_test::RecordingSink sink;
  pp.setReporter(Reporter(sink));
  EXPECT_TRUE(pp.readParamMessage(message.c_str(), 9.4));
  EXPECT_TRUE(sink.reports.empty());
  // The fixture carries 23 named values and every one of them is read without a report.
  EXPECT_EQ(23u, namedValues(message).size());
  EXPECT_EQ(18, pp.player_types());
  EXPECT_EQ(3, pp.subs_max());
  EXPECT_EQ(1, pp.pt_max());
  EXPECT_EQ(42, pp.random_seed());
  // Not sent at version 9.4: the server's default holds.
  EXPECT_FALSE(pp.allow_mult_default_type());
  EXPECT_DOUBLE_EQ(-0.004, pp.effort_max_delta_factor());
  EXPECT_DOUBLE_EQ(-0.1, pp.kickable_margin_delta_min());
  EXPECT_DOUBLE_EQ(0.0008, pp.new_dash_power_rate_delta_max());
  EXPECT_DOUBLE_EQ(-0.0012, pp.new_dash_power_rate_delta_min());
  EXPECT_DOUBLE_EQ(-6000.0, pp.new_stamina_inc_max_delta_factor());
  EXPECT_DOUBLE_EQ(50.0, pp.extra_stamina_delta_max());
  EXPECT_DOUBLE_EQ(1.0, pp.kick_rand_delta_factor());
  EXPECT_DOUBLE_EQ(0.1, pp.player_decay_delta_max());
}

TEST(PlayerParamTest, ForgedCountsOfSubstitutionsAndTypesPerPlayerAreRefused) {
  PlayerParam pp;
  zanto_test::RecordingSink sink;
  pp.setReporter(Reporter(sink));
  // Both values are refused with one Error report each, but readParamMessage still returns true.
  EXPECT_TRUE(pp.readParamMessage("(player_param (subs_max 1000000000)(pt_max 1000000000))", 9.4));
  EXPECT_EQ((std::vector<std::string>{
                "***ERROR*** player_param: subs_max 1000000000 is outside 0 to 100; 3 is kept",
                "***ERROR*** player_param: pt_max 1000000000 is outside 0 to 100; 3 is kept"}),
            sink.lines());
  EXPECT_EQ(3, pp.subs_max());
  EXPECT_EQ(3, pp.pt_max());
  // The count of types came and is the server's.
  EXPECT_TRUE(pp.received());
}

TEST(PlayerParamTest, CountsAreTakenOnlyWithinTheServersRange) {
  struct Case {
    const char *message;
    double version;
    int subs_max;
    int pt_max;
    std::size_t refusals;
  };
  // The 16 values after the three integers, shared by both positional messages, so that only
  // subs_max and pt_max differ between them.
  const char *const ranges = " 0 0 0 0 0 25 0 0 -100 0 0.2 0.5 0 100 -0.002 -0.002)";
  const std::string positional_in = std::string("(player_param 18 0 100") + ranges;
  const std::string positional_out = std::string("(player_param 18 -1 101") + ranges;
  // 0 and 100 are the inclusive bounds; -1, 101 and INT_MIN are refused, each with a single
  // report, and the default 3 is kept.
  const Case cases[] = {{"(player_param (subs_max 0)(pt_max 100))", 9.4, 0, 100, 0},
                        {"(player_param (subs_max 100)(pt_max 0))", 9.4, 100, 0, 0},
                        {"(player_param (subs_max -1)(pt_max 101))", 9.4, 3, 3, 2},
                        {"(player_param (subs_max 101)(pt_max -2147483648))", 9.4, 3, 3, 2},
                        {positional_in.c_str(), 7.0, 0, 100, 0},
                        {positional_out.c_str(), 7.0, 3, 3, 2}};
  for (const Case &c : cases) {
    PlayerParam pp;
    zanto_test::RecordingSink sink;
    pp.setReporter(Reporter(sink));
    EXPECT_TRUE(pp.readParamMessage(c.message, c.version)) << c.message;
    EXPECT_EQ(c.subs_max, pp.subs_max()) << c.message;
    EXPECT_EQ(c.pt_max, pp.pt_max()) << c.message;
    EXPECT_EQ(c.refusals, countLines(sink.lines(), " is outside ")) << c.message;
    EXPECT_EQ(c.refusals, sink.reports.size()) << c.message;
  }
}

} // namespace
} // namespace zanto
