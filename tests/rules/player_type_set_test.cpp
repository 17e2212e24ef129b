/*
 * Tests PlayerTypeSet, which is built from ServerParam and PlayerParam and starts out holding
 * default type 0 made from the server parameters. addType takes types until the count announced by
 * player_param is reached; duplicates and unreadable ids are dropped silently, while overflow and
 * lookups of absent ids are reported. findType(-1) returns the fastest type, which is chosen only
 * once the set is complete: the higher top speed wins, and speeds within 0.01 of the best so far
 * are decided by fewer dashes to top speed. The last test builds every type from the real-server
 * fixture.
 */
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include "rules/fixture_messages.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zanto {
namespace {

using Strings = std::vector<std::string>;

/// A type with the given id, top speed, acceleration (dash power rate at
/// full effort) and decay; the rest is the default type's.
std::string typeMessage(int id, double speed_max, double dash_power_rate, double decay) {
  // std::to_string prints six decimals, so 1.05 becomes "1.050000" in the message.
  return "(player_type (id " + std::to_string(id) + ")(player_speed_max " +
         std::to_string(speed_max) + ")(stamina_inc_max 45)(player_decay " + std::to_string(decay) +
         ")(inertia_moment 5)(dash_power_rate " + std::to_string(dash_power_rate) +
         ")(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)(extra_stamina 50)" +
         "(effort_max 1)(effort_min 0.6))";
}

class PlayerTypeSetTest : public testing::Test {
protected:
  void SetUp() override {
    // A slow default type, so that every heterogeneous type below is faster.
    ASSERT_TRUE(sp_.parse("(server_param (player_speed_max 1.0))", 9.4));
    // With a count of 4 the set is complete once ids 0 to 3 are held.
    ASSERT_TRUE(pp_.readParamMessage("(player_param (player_types 4))", 9.4));
  }

  PlayerType type(int id, double speed_max, double dash_power_rate, double decay = 0.4) const {
    return PlayerType(sp_, typeMessage(id, speed_max, dash_power_rate, decay).c_str(), 9.4);
  }

  // Also checks that every report was of Error severity.
  Strings errors() const {
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
    }
    return sink_.lines();
  }

  ServerParam sp_;
  PlayerParam pp_;
  zanto_test::RecordingSink sink_;
};

TEST_F(PlayerTypeSetTest, StartsWithTheDefaultTypeAsFastest) {
  const PlayerTypeSet set(sp_, pp_);
  ASSERT_EQ(1u, set.types().size());
  EXPECT_EQ(0, set.types().begin()->first);
  const PlayerType *fastest = set.findType(-1);
  ASSERT_NE(nullptr, fastest);
  EXPECT_EQ(0, fastest->id());
  EXPECT_DOUBLE_EQ(1.0, fastest->player_speed_max());
  ASSERT_NE(nullptr, set.findType(0));
  EXPECT_DOUBLE_EQ(1.0, set.findType(0)->player_speed_max());
}

TEST_F(PlayerTypeSetTest, LookupOfAnAbsentIdReportsAndGivesNull) {
  PlayerTypeSet set(sp_, pp_);
  set.setReporter(Reporter(sink_));
  // -1 asks for the fastest type; any other absent id, even a negative one, is reported and gives
  // null.
  EXPECT_EQ(nullptr, set.findType(2));
  EXPECT_EQ(nullptr, set.findType(-2));
  EXPECT_EQ((Strings{"PlayerTypeSet: get : player type id error 2",
                     "PlayerTypeSet: get : player type id error -2"}),
            errors());
}

TEST_F(PlayerTypeSetTest, FastestIsChosenOnceTheSetIsComplete) {
  PlayerTypeSet set(sp_, pp_);
  set.addType(type(1, 1.05, 0.006));
  set.addType(type(2, 1.1, 0.006));
  // With three of the four types held, the fastest is still type 0; adding type 3 completes the
  // set, and 1.1 beats 1.08 and 1.05.
  EXPECT_EQ(0, set.findType(-1)->id());
  set.addType(type(3, 1.08, 0.006));
  EXPECT_EQ(2, set.findType(-1)->id());
  EXPECT_EQ(2, set.fastestType().id());
  EXPECT_DOUBLE_EQ(1.1, set.fastestType().player_speed_max());
}

// Top speeds within 0.01 of the best so far count as equal and the quicker
// start wins; each comparison is against the best so far, so a type may win
// against a type it would lose to directly.
TEST_F(PlayerTypeSetTest, NearlyEqualTopSpeedsAreDecidedByDashesToTopSpeed) {
  const PlayerType first = type(1, 1.05, 0.006);
  const PlayerType quick = type(2, 1.045, 0.008);
  const PlayerType quickest = type(3, 1.039, 0.012);
  ASSERT_EQ(6, first.dashesToTopSpeed());
  ASSERT_EQ(2, quick.dashesToTopSpeed());
  ASSERT_EQ(1, quickest.dashesToTopSpeed());

  // 1.045 is within 0.01 of 1.05 and takes 2 dashes against 6, so quick becomes the best. Then
  // 1.039 is within 0.01 of 1.045 and takes 1 dash, so it wins, although it is 0.011 below first's
  // 1.05.
  PlayerTypeSet chained(sp_, pp_);
  chained.addType(first);
  chained.addType(quick);
  chained.addType(quickest);
  EXPECT_EQ(3, chained.fastestType().id());

  const PlayerType slow_start = type(2, 1.045, 0.005, 0.5);
  ASSERT_GT(slow_start.dashesToTopSpeed(), first.dashesToTopSpeed());
  // slow_start takes more dashes than first, so first stays the best, and 1.039 is more than 0.01
  // below 1.05, so type 3 loses on speed.
  PlayerTypeSet unchained(sp_, pp_);
  unchained.addType(first);
  unchained.addType(slow_start);
  unchained.addType(quickest);
  EXPECT_EQ(1, unchained.fastestType().id());
}

TEST_F(PlayerTypeSetTest, TypeThatNeverReachesItsTopSpeedIsNotTheQuickest) {
  // Decay 0.95 with a small acceleration takes about 90 dashes to get near
  // the reachable speed, so the dash count is -1.
  const PlayerType never(sp_,
                         "(player_type (id 1)(player_speed_max 1.1)(player_decay 0.95)"
                         "(dash_power_rate 0.00055)(effort_max 1))",
                         9.4);
  ASSERT_EQ(-1, never.dashesToTopSpeed());
  const PlayerType steady = type(2, 1.1, 0.006);
  ASSERT_GT(steady.dashesToTopSpeed(), 0);

  // never ties steady at 1.1 but has -1 dashes, so it does not win the tie; type 3 is slower than
  // both.
  PlayerTypeSet set(sp_, pp_);
  set.addType(steady);
  set.addType(never);
  set.addType(type(3, 1.02, 0.006));
  EXPECT_EQ(2, set.fastestType().id());
}

TEST_F(PlayerTypeSetTest, FullSetRefusesMoreTypes) {
  PlayerTypeSet set(sp_, pp_);
  set.addType(type(1, 1.05, 0.006));
  set.addType(type(2, 1.05, 0.006));
  set.addType(type(3, 1.05, 0.006));
  ASSERT_EQ(4u, set.types().size());
  set.setReporter(Reporter(sink_));
  set.addType(type(4, 1.5, 0.006));
  // Once full, the set refuses even an id it already holds; the stored 1.05 stays, and of four
  // equal speeds type 1 remains the fastest.
  set.addType(type(1, 1.5, 0.006));
  EXPECT_EQ((Strings{"player types over flow", "player types over flow"}), errors());
  EXPECT_EQ(4u, set.types().size());
  EXPECT_DOUBLE_EQ(1.05, set.findType(1)->player_speed_max());
  EXPECT_EQ(1, set.fastestType().id());
}

// Without player_param the count of types is only the built-in guess (7):
// the types that did come are all kept, whatever their ids.
TEST_F(PlayerTypeSetTest, WithoutTheCountEveryTypeThatCameIsKept) {
  PlayerParam unannounced;
  ASSERT_FALSE(unannounced.received());
  PlayerTypeSet set(sp_, unannounced);
  set.setReporter(Reporter(sink_));
  // These 17 ids exceed the default count of 7, but because no count was received none of them is
  // refused.
  for (int id = 1; id <= 17; ++id) {
    set.addType(type(id, 1.05, 0.006));
  }
  EXPECT_EQ(Strings{}, errors());
  EXPECT_EQ(18u, set.types().size());
  ASSERT_NE(nullptr, set.findType(17));

  // A count the parameters refuse does not count as the server's either.
  zanto_test::RecordingSink refused;
  unannounced.setReporter(Reporter(refused));
  // A count of 0 is refused with one report and leaves received() false.
  unannounced.readParamMessage("(player_param (player_types 0))", 9.4);
  EXPECT_FALSE(unannounced.received());
  EXPECT_EQ(1u, refused.reports.size());
}

TEST_F(PlayerTypeSetTest, DuplicateIdKeepsTheStoredType) {
  PlayerTypeSet set(sp_, pp_);
  set.setReporter(Reporter(sink_));
  // Id 0 is already held from the server parameters, so this 1.2 is dropped without a report, as
  // is the second type with id 1.
  set.addType(type(0, 1.2, 0.006));
  set.addType(type(1, 1.05, 0.006));
  set.addType(type(1, 1.2, 0.006));
  EXPECT_EQ(Strings{}, errors());
  EXPECT_EQ(2u, set.types().size());
  EXPECT_DOUBLE_EQ(1.0, set.findType(0)->player_speed_max());
  EXPECT_DOUBLE_EQ(1.05, set.findType(1)->player_speed_max());
}

TEST_F(PlayerTypeSetTest, TypeWhoseIdCouldNotBeReadNeverEntersTheSet) {
  PlayerTypeSet set(sp_, pp_);
  set.setReporter(Reporter(sink_));
  const PlayerType unread(sp_, "(player_type (id x)(player_speed_max 1.5))", 9.4, Reporter(sink_));
  ASSERT_FALSE(unread.isValid());
  set.addType(unread);
  // A positional message at 7.0 with no readable id is dropped as well; only the reading of the
  // first message made a report.
  set.addType(PlayerType(sp_, "(player_type speed 1.5)", 7.0, Reporter(sink_)));
  // The reading reports the id it could not read; the set refuses both silently.
  EXPECT_EQ(Strings{"PlayerType id read error. (player_type (id x)(player_speed_max 1.5))"},
            errors());
  EXPECT_EQ(1u, set.types().size());
  EXPECT_DOUBLE_EQ(1.0, set.findType(0)->player_speed_max());
}

TEST_F(PlayerTypeSetTest, RebuildKeepsStoredDefaultTypeButResetsFastest) {
  PlayerTypeSet set(sp_, pp_);
  set.addType(type(1, 1.05, 0.006));
  set.addType(type(2, 1.05, 0.006));
  set.addType(type(3, 1.1, 0.006));
  ASSERT_EQ(3, set.fastestType().id());

  ServerParam faster;
  ASSERT_TRUE(faster.parse("(server_param (player_speed_max 1.3))", 9.4));
  set.setReporter(Reporter(sink_));
  // The set is full, so rebuilding reports an overflow and the stored type 0 keeps 1.0, yet the
  // fastest becomes the rebuilt type 0 with 1.3.
  set.rebuildDefaultType(faster);
  EXPECT_EQ(Strings{"player types over flow"}, errors());
  EXPECT_DOUBLE_EQ(1.0, set.findType(0)->player_speed_max());
  EXPECT_EQ(0, set.fastestType().id());
  EXPECT_DOUBLE_EQ(1.3, set.findType(-1)->player_speed_max());
}

TEST_F(PlayerTypeSetTest, EveryTypeOfTheRealServerIsBuilt) {
  ServerParam sp;
  PlayerParam pp;
  sp.setReporter(Reporter(sink_));
  pp.setReporter(Reporter(sink_));
  ASSERT_TRUE(sp.parse(fixtureMessage("(server_param ").c_str(), 9.4));
  ASSERT_TRUE(pp.readParamMessage(fixtureMessage("(player_param ").c_str(), 9.4));
  PlayerTypeSet set(sp, pp);
  set.setReporter(Reporter(sink_));
  const std::vector<std::string> messages = fixtureMessages("(player_type ");
  ASSERT_EQ(18u, messages.size());
  std::vector<PlayerType> read_types;
  for (const std::string &message : messages) {
    read_types.push_back(PlayerType(sp, message.c_str(), 9.4, Reporter(sink_)));
    set.addType(read_types.back());
  }
  EXPECT_EQ(Strings{}, errors());
  ASSERT_EQ(18u, set.types().size());

  // The server's type 0 arrives after the set already holds the default type.
  const PlayerType *default_type = set.findType(0);
  ASSERT_NE(nullptr, default_type);
  // The default type's kickable radius equals the server's kickable_area.
  EXPECT_DOUBLE_EQ(sp.kickable_area(), default_type->kickableRadius());

  int quickest_id = 0;
  for (const PlayerType &read : read_types) {
    SCOPED_TRACE(read.id());
    const PlayerType *stored = set.findType(read.id());
    ASSERT_NE(nullptr, stored);
    EXPECT_DOUBLE_EQ(1.05, stored->player_speed_max());
    // Kickable radius is player_size plus kickable_margin plus 0.085.
    EXPECT_DOUBLE_EQ(stored->player_size() + stored->kickable_margin() + 0.085,
                     stored->kickableRadius());
    const double accel = 100.0 * stored->dash_power_rate() * stored->effort_max();
    // For example, dash_power_rate 0.006 with effort_max 1 gives an acceleration of 0.6; with
    // decay 0.4 that is 0.6 / 0.6 = 1.0, and the minimum with 1.05 is 1.0.
    EXPECT_DOUBLE_EQ(std::min(1.05, accel / (1.0 - stored->player_decay())),
                     stored->maxReachableSpeed());
    EXPECT_GT(stored->dashesToTopSpeed(), 0);
    // The strict < keeps the earliest id when dash counts are equal, matching the set's first-wins
    // choice.
    if (stored->dashesToTopSpeed() < set.findType(quickest_id)->dashesToTopSpeed()) {
      quickest_id = stored->id();
    }
  }
  // All top speeds are equal, so the first type with the fewest dashes wins.
  EXPECT_EQ(quickest_id, set.fastestType().id());
}

} // namespace
} // namespace zanto
