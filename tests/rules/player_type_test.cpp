/*
 * Checks how PlayerType gets its values. Built from a ServerParam alone, it becomes type 0 with
 * values taken from the server parameters. Built from a player_type message, it reads an id
 * followed by values, given either as named pairs or by position. Each message is read against a
 * ServerParam and a protocol version, problems go to a Reporter over a RecordingSink, and
 * reportedText turns those reports into printed lines. The tests check the derived kickable
 * radius, reachable speed and dash count, what a failed read keeps, the stamina step and the power
 * needed to hold top speed.
 */
#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"

#include "rules/fixture_messages.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto {
namespace {

// What the reading reported, each report an error, as the lines would be printed.
std::string reportedText(const zanto_test::RecordingSink &sink) {
  // Each line gets a trailing newline, so a read with no report gives the empty string that the
  // clean-read tests compare against.
  std::string text;
  for (const Report &report : sink.reports) {
    EXPECT_EQ(Severity::Error, report.severity) << report.text;
    text += formatReport(report) + "\n";
  }
  return text;
}

TEST(PlayerTypeTest, DefaultTypeTakesServerValuesAndDerivesSpeed) {
  ServerParam sp;
  // Only these four values are parsed. The other expectations below come from the ServerParam's
  // own values, and effort_max is expected to equal the effort_init of 1.
  ASSERT_TRUE(sp.parse("(server_param (kick_rand 0.1)(extra_stamina 50)(effort_init 1)"
                       "(effort_min 0.55))",
                       9.4));
  // A type built from server parameters alone needs no message and gets id 0.
  const PlayerType type(sp);
  EXPECT_TRUE(type.isValid());
  EXPECT_EQ(0, type.id());
  EXPECT_DOUBLE_EQ(1.2, type.player_speed_max());
  EXPECT_DOUBLE_EQ(45.0, type.stamina_inc_max());
  EXPECT_DOUBLE_EQ(0.4, type.player_decay());
  EXPECT_DOUBLE_EQ(5.0, type.inertia_moment());
  EXPECT_DOUBLE_EQ(0.006, type.dash_power_rate());
  EXPECT_DOUBLE_EQ(0.3, type.player_size());
  EXPECT_DOUBLE_EQ(0.7, type.kickable_margin());
  EXPECT_DOUBLE_EQ(0.1, type.kick_rand());
  EXPECT_DOUBLE_EQ(50.0, type.extra_stamina());
  EXPECT_DOUBLE_EQ(1.0, type.effort_max());
  EXPECT_DOUBLE_EQ(0.55, type.effort_min());

  // Player size plus kickable margin plus a fixed 0.085: 0.3 + 0.7 + 0.085 = 1.085.
  EXPECT_DOUBLE_EQ(1.085, type.kickableRadius());
  // accel 0.6 from rest: 0.6, 0.84, 0.936, 0.9744, 0.98976, 0.995904; the
  // sixth is the first within 0.01 of 1.0.
  EXPECT_DOUBLE_EQ(1.0, type.maxReachableSpeed());
  EXPECT_EQ(6, type.dashesToTopSpeed());
}

// One table row: a named player_type message, the reachable speed expected from it, and the dash
// count, which is -1 when the speed is not reached within 50 dashes.
struct DerivedCase {
  const char *message;
  double max_reachable_speed;
  int dashes;
};

class PlayerTypeDerivedTest : public testing::TestWithParam<DerivedCase> {};

// The message is read against a default ServerParam at version 9.4. The speed comes out of an
// iterated sum, so it is compared within a tolerance rather than exactly.
TEST_P(PlayerTypeDerivedTest, DerivesReachableSpeedAndDashes) {
  const ServerParam sp;
  const PlayerType type(sp, GetParam().message, 9.4);
  EXPECT_NEAR(GetParam().max_reachable_speed, type.maxReachableSpeed(), 1e-12);
  EXPECT_EQ(GetParam().dashes, type.dashesToTopSpeed());
}

// Acceleration is 100 times dash_power_rate times effort_max, and each dash adds it to the decayed
// speed. For id 4 the acceleration is 0.48 and the speeds run 0.48, 0.672, 0.7488, 0.77952,
// 0.791808 toward 0.48 / 0.6 = 0.8; the fifth is the first within 0.01. For id 1, 0.936 is the
// first speed past the 0.9 cap. For id 3 the gap to 1.0 shrinks by a factor of 0.95 per dash and
// is still about 0.077 after 50 dashes.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerTypeDerivedTest,
    testing::Values(
        // accel 0.6 would reach 1.0, but the top speed caps it at 0.9.
        DerivedCase{"(player_type (id 1)(player_speed_max 0.9)(player_decay 0.4)"
                    "(dash_power_rate 0.006)(effort_max 1))",
                    0.9, 3},
        // accel 1.2 passes the top speed with the first dash.
        DerivedCase{"(player_type (id 2)(player_speed_max 1.05)(player_decay 0.4)"
                    "(dash_power_rate 0.012)(effort_max 1))",
                    1.05, 1},
        // accel 0.05 and decay 0.95 approach 1.0 too slowly for 50 dashes.
        DerivedCase{"(player_type (id 3)(player_speed_max 1.2)(player_decay 0.95)"
                    "(dash_power_rate 0.0005)(effort_max 1))",
                    1.0, -1},
        // Lower effort means less acceleration.
        DerivedCase{"(player_type (id 4)(player_speed_max 1.2)(player_decay 0.4)"
                    "(dash_power_rate 0.006)(effort_max 0.8))",
                    0.8, 5}));

// Reads the type with id 1 as recorded from a real server, in named form, and expects no report at
// all.
TEST(PlayerTypeTest, NamedMessageFromTheRealServer) {
  const ServerParam sp;
  const std::string message = fixtureMessage("(player_type (id 1)");
  zanto_test::RecordingSink sink;
  const PlayerType type(sp, message.c_str(), 9.4, Reporter(sink));
  EXPECT_EQ("", reportedText(sink));
  EXPECT_TRUE(type.isValid());
  EXPECT_EQ(1, type.id());
  EXPECT_DOUBLE_EQ(1.05, type.player_speed_max());
  EXPECT_DOUBLE_EQ(49.9988, type.stamina_inc_max());
  EXPECT_DOUBLE_EQ(0.459309, type.player_decay());
  EXPECT_DOUBLE_EQ(6.48271, type.inertia_moment());
  EXPECT_DOUBLE_EQ(0.00516687, type.dash_power_rate());
  EXPECT_DOUBLE_EQ(0.3, type.player_size());
  EXPECT_DOUBLE_EQ(0.755938, type.kickable_margin());
  EXPECT_DOUBLE_EQ(0.155938, type.kick_rand());
  EXPECT_DOUBLE_EQ(79.8425, type.extra_stamina());
  EXPECT_DOUBLE_EQ(0.88063, type.effort_max());
  EXPECT_DOUBLE_EQ(0.48063, type.effort_min());
  EXPECT_DOUBLE_EQ(0.3 + 0.755938 + 0.085, type.kickableRadius());
  // Here accel / (1 - decay) is about 0.455 / 0.541 = 0.84, which is below the 1.05 top speed. So
  // no cap applies and the limit itself is the reachable speed.
  const double accel = 100.0 * 0.00516687 * 0.88063;
  EXPECT_DOUBLE_EQ(accel / (1.0 - 0.459309), type.maxReachableSpeed());
}

// In positional form the first number is the id, and the eleven numbers after it fill the values
// in the order of the accessors checked below.
TEST(PlayerTypeTest, PositionalMessage) {
  const ServerParam sp;
  zanto_test::RecordingSink sink;
  const PlayerType type(sp, "(player_type 3 1.1 44 0.45 6 0.007 0.25 0.8 0.2 60 0.9 0.5)", 7.0,
                        Reporter(sink));
  EXPECT_EQ("", reportedText(sink));
  EXPECT_TRUE(type.isValid());
  EXPECT_EQ(3, type.id());
  EXPECT_DOUBLE_EQ(1.1, type.player_speed_max());
  EXPECT_DOUBLE_EQ(44.0, type.stamina_inc_max());
  EXPECT_DOUBLE_EQ(0.45, type.player_decay());
  EXPECT_DOUBLE_EQ(6.0, type.inertia_moment());
  EXPECT_DOUBLE_EQ(0.007, type.dash_power_rate());
  EXPECT_DOUBLE_EQ(0.25, type.player_size());
  EXPECT_DOUBLE_EQ(0.8, type.kickable_margin());
  EXPECT_DOUBLE_EQ(0.2, type.kick_rand());
  EXPECT_DOUBLE_EQ(60.0, type.extra_stamina());
  EXPECT_DOUBLE_EQ(0.9, type.effort_max());
  EXPECT_DOUBLE_EQ(0.5, type.effort_min());
  EXPECT_DOUBLE_EQ(0.25 + 0.8 + 0.085, type.kickableRadius());
}

TEST(PlayerTypeTest, PositionalMessageWithoutIdGivesTypeOutsideTheSet) {
  const ServerParam sp;
  // A first word that is not an integer fails the id read: the type is invalid, its id is 0, and
  // nothing after it is read.
  const PlayerType type(sp, "(player_type x 1.1 44)", 7.0);
  EXPECT_FALSE(type.isValid());
  EXPECT_EQ(0, type.id());
  EXPECT_DOUBLE_EQ(0.0, type.player_speed_max());

  // A valid id with only two values still makes a valid type. The values it lacks stay 0.0 instead
  // of taking server values.
  const PlayerType short_type(sp, "(player_type 4 1.1 44)", 7.0);
  EXPECT_TRUE(short_type.isValid());
  EXPECT_DOUBLE_EQ(44.0, short_type.stamina_inc_max());
  EXPECT_DOUBLE_EQ(0.0, short_type.player_decay());
}

// One bad message: a label that only names the case, the message, whether the type should stay
// valid, the exact report text, and the player_speed_max expected afterwards.
struct BadMessageCase {
  const char *label;
  const char *message;
  bool valid;
  const char *report;
  double player_speed_max;
};

// googletest prints a case through this function, so a failure names the row by its label instead
// of dumping the struct.
void PrintTo(const BadMessageCase &c, std::ostream *os) {
  *os << c.label;
}

class PlayerTypeBadMessageTest : public testing::TestWithParam<BadMessageCase> {};

TEST_P(PlayerTypeBadMessageTest, ReportsAndKeepsWhatWasReadBefore) {
  const BadMessageCase &c = GetParam();
  const ServerParam sp;
  zanto_test::RecordingSink sink;
  const PlayerType type(sp, c.message, 9.4, Reporter(sink));
  EXPECT_EQ(c.report, reportedText(sink));
  EXPECT_EQ(c.valid, type.isValid());
  EXPECT_DOUBLE_EQ(c.player_speed_max, type.player_speed_max());
  // A failed id read leaves no value at all. The id is 0, and even kickable_margin, which a type
  // built from server values would carry, is 0.0.
  if (!c.valid) {
    EXPECT_EQ(0, type.id());
    EXPECT_DOUBLE_EQ(0.0, type.kickable_margin());
  }
}

// Thirty-two characters, one more than fits; NAME_31 below is the longest word that still fits.
#define LONG_NAME_32 "abcdefghijklmnopqrstuvwxyz012345"
#define NAME_31 "abcdefghijklmnopqrstuvwxyz01234"

// An id read error quotes the whole message and leaves the type invalid. A later failure quotes
// the message from the failing pair onward, or from the pair after an unknown name, and keeps the
// type valid. Reading stops there, so player_speed_max is 1.1 only where it came before the
// failure. An overflowing 1e999 or a pair with no ')' stores nothing, and after the 31-character
// unknown name the following player_speed_max is never read.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerTypeBadMessageTest,
    testing::Values(
        BadMessageCase{"unknown_name",
                       "(player_type (id 5)(player_speed_max 1.1)(player_speed 1.2)(kick_rand 1))",
                       true, "player_type: param name error (kick_rand 1))\n", 1.1},
        BadMessageCase{"value_not_a_number",
                       "(player_type (id 5)(player_speed_max 1.1)(kick_rand x))", true,
                       "PlayerType parameter read error: (kick_rand x))\n", 1.1},
        BadMessageCase{"value_not_finite",
                       "(player_type (id 5)(player_speed_max 1.1)(player_decay nan))", true,
                       "PlayerType parameter read error: (player_decay nan))\n", 1.1},
        BadMessageCase{
            "value_beyond_a_double", "(player_type (id 5)(player_speed_max 1e999)(kick_rand 1))",
            true, "PlayerType parameter read error: (player_speed_max 1e999)(kick_rand 1))\n", 0.0},
        BadMessageCase{"pair_without_close", "(player_type (id 5)(player_speed_max 1.1", true,
                       "PlayerType parameter read error: (player_speed_max 1.1\n", 0.0},
        BadMessageCase{"negative_id", "(player_type (id -2)(player_speed_max 1.1))", false,
                       "PlayerType id read error. (player_type (id -2)(player_speed_max 1.1))\n",
                       0.0},
        BadMessageCase{"missing_id", "(player_type (id)(player_speed_max 1.1))", false,
                       "PlayerType id read error. (player_type (id)(player_speed_max 1.1))\n", 0.0},
        BadMessageCase{"other_message", "(player_param (id 3))", false,
                       "PlayerType id read error. (player_param (id 3))\n", 0.0},
        BadMessageCase{"empty", "", false, "PlayerType id read error. \n", 0.0},
        // A word longer than 31 characters does not fit the name buffer and
        // is a failed read, even where the part past the buffer would read as
        // a well-formed id or value.
        BadMessageCase{
            "long_head_name", "(player_type (" LONG_NAME_32 ")(player_speed_max 1.1))", false,
            "PlayerType id read error. (player_type (" LONG_NAME_32 ")(player_speed_max 1.1))\n",
            0.0},
        BadMessageCase{"long_pair_name",
                       "(player_type (id 5)(player_speed_max 1.1)(" LONG_NAME_32 ".5))", true,
                       "PlayerType parameter read error: (" LONG_NAME_32 ".5))\n", 1.1},
        BadMessageCase{"name_of_31_characters",
                       "(player_type (id 5)(" NAME_31 " 2)(player_speed_max 1.1))", true,
                       "player_type: param name error (player_speed_max 1.1))\n", 0.0}));

TEST(PlayerTypeTest, StaminaStepFollowsTheServerModel) {
  const ServerParam sp;
  // The type sets stamina_inc_max 40 and an effort range of 0.5 to 0.9. The default ServerParam
  // supplies everything else staminaStep uses.
  const PlayerType type(sp,
                        "(player_type (id 1)(stamina_inc_max 40)(effort_max 0.9)"
                        "(effort_min 0.5))",
                        9.4);
  // The inputs to one call (dash power, stamina, effort and recovery) and the three values
  // expected after it.
  struct Case {
    double power, stamina, effort, recovery;
    double stamina_after, effort_after, recovery_after;
  };
  // The rows fix the order of steps. First the dash cost is taken off and stamina stops at 0. Then
  // recovery is adjusted, and stamina_inc_max times the new recovery is added and capped. In the
  // third row, 2000 - 100 = 1900, recovery drops from 0.9 to 0.898, and 1900 + 40 * 0.898 =
  // 1935.92. In the fourth row, 50 - 100 clamps to 0 and only 40 * 0.5 = 20 comes back.
  const Case cases[] = {
      // Plenty of stamina: cost 100, recovery full, effort rises to its cap.
      {100.0, 8000.0, 0.895, 1.0, 7940.0, 0.9, 1.0},
      // A backward dash costs twice its power.
      {-50.0, 8000.0, 0.9, 1.0, 7940.0, 0.9, 1.0},
      // Low stamina lowers recovery and effort, each by its step.
      {100.0, 2000.0, 0.8, 0.9, 1900.0 + 40.0 * 0.898, 0.795, 0.898},
      // Neither goes below its minimum; stamina does not go below 0.
      {100.0, 50.0, 0.502, 0.501, 40.0 * 0.5, 0.5, 0.5},
      // Between the thresholds effort stays as it is.
      {10.0, 4000.0, 0.7, 1.0, 4030.0, 0.7, 1.0},
      // Recovered stamina is capped at stamina_max.
      {0.0, 7990.0, 0.9, 1.0, 8000.0, 0.9, 1.0},
  };
  for (const Case &c : cases) {
    // staminaStep updates the three values through references, so each row works on its own
    // copies.
    double stamina = c.stamina;
    double effort = c.effort;
    double recovery = c.recovery;
    type.staminaStep(sp, c.power, stamina, effort, recovery);
    EXPECT_NEAR(c.stamina_after, stamina, 1e-9) << c.power << " " << c.stamina;
    EXPECT_NEAR(c.effort_after, effort, 1e-12) << c.power << " " << c.stamina;
    EXPECT_NEAR(c.recovery_after, recovery, 1e-12) << c.power << " " << c.stamina;
  }
}

TEST(PlayerTypeTest, PowerToHoldTopSpeedIsCappedAtMaxPower) {
  const ServerParam sp;
  const PlayerType type(sp);
  // 1.2 * 0.6 / (effort * 0.006)
  EXPECT_DOUBLE_EQ(60.0, type.powerToHoldTopSpeed(sp, 2.0));
  // With effort 2.0 the formula gives 0.72 / 0.012 = 60. With 1.0 it gives 120, which is capped to
  // 100. Effort 1.2 lands exactly on 100, and 1.25 gives 96, below the cap.
  EXPECT_DOUBLE_EQ(100.0, type.powerToHoldTopSpeed(sp, 1.0));
  EXPECT_DOUBLE_EQ(100.0, type.powerToHoldTopSpeed(sp, 1.2));
  EXPECT_DOUBLE_EQ(1.2 * 0.6 / (1.25 * 0.006), type.powerToHoldTopSpeed(sp, 1.25));
}

} // namespace
} // namespace zanto
