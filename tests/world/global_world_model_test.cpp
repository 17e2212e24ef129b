/*
 * Tests CoachWorldModel against scripted global views and referee messages. It covers missed-cycle
 * reports, how player records are kept, merged and dropped, team names, player type records and
 * their per-side counts, the coach's freeform message allowance and timing, printing, and merging
 * views without allocation. Most tests use WorldFeeder, which turns a scene of player and ball
 * states into see_global views and collects reports and events. Report texts are compared with
 * their source line masked by withoutLine. ServerParamOverride writes into the process-wide
 * ServerParam and writes fixed values back when it goes out of scope, so it must outlive the model
 * calls that read those parameters.
 */
#include "support/counting/allocation_counter.h"
#include "support/recording_sink.h"
#include "support/reported_text.h"
#include "world/world_feeder.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace test {
namespace {

using zanto_test::RecordingSink;
using zanto_test::reportsOf;

/// The reports carry their source line; tests compare everything else.
std::string withoutLine(const std::string &text) {
  // Replaces every source line number in the text, so a report list of several lines is masked
  // throughout.
  static const std::regex location("global_world_model:[0-9]+");
  return std::regex_replace(text, location, "global_world_model:N");
}

// Linear search of the model's player list. The returned pointer points into that list, so tests
// compare pointers to prove a record was updated in place rather than replaced.
const SeenPlayer *findPlayer(const CoachWorldModel &world, Side side, int unum) {
  for (const SeenPlayer &player : world.players()) {
    if (player.side == side && player.unum == unum) {
      return &player;
    }
  }
  return nullptr;
}

// One pair of consecutive views and whether the second must be reported as following a gap.
struct MissedViewCase {
  SimTime last; // cycle -1: the model's first view
  SimTime current;
  bool reported;
};

// Gives each parameterized case a readable name in gtest output.
void PrintTo(const MissedViewCase &c, std::ostream *os) {
  *os << c.last << " then " << c.current;
}

class MissedView : public testing::TestWithParam<MissedViewCase> {};

TEST_P(MissedView, ReportsViewsThatDoNotFollowTheLastOne) {
  const MissedViewCase &c = GetParam();
  WorldFeeder feeder;
  // A negative last cycle means no earlier view is fed, so the case's view is the model's first.
  if (c.last.cycle >= 0) {
    feeder.see(c.last);
  }
  const std::string report =
      withoutLine(reportsOf(feeder.reports, [&] { feeder.see(c.current); }).err);

  std::ostringstream expected;
  if (c.reported) {
    // When there was no earlier view, the report names [-1, 0] as the last updated time.
    expected << "global_world_model:N missed cycles? last updated time = "
             << (c.last.cycle >= 0 ? c.last : SimTime(-1, 0)) << " current = " << c.current << '\n';
  }
  EXPECT_EQ(expected.str(), report);
  EXPECT_EQ(c.current, feeder.world.seeTime());
}

// Cases: a first view at 0 is quiet but one at 2 is reported; 3 then 4 is quiet, 3 then 5 is
// reported; a rising stopped part within cycle 0 is quiet; [10, 3] then [10, 0] is quiet, but [10,
// 3] then [12, 0] is reported. In every case seeTime takes the current view's time.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissedView,
    testing::Values(MissedViewCase{{-1, 0}, {0, 0}, false}, MissedViewCase{{-1, 0}, {2, 0}, true},
                    MissedViewCase{{3, 0}, {4, 0}, false}, MissedViewCase{{3, 0}, {5, 0}, true},
                    MissedViewCase{{0, 2}, {0, 3}, false}, MissedViewCase{{10, 3}, {10, 0}, false},
                    MissedViewCase{{10, 3}, {12, 0}, true}));

// The second view at [3, 0] is ignored as a whole: the ball and player 2 keep their first
// positions, and right player 4 is never added.
TEST(CoachWorldModel, SecondViewOfTheSameTimeChangesNothing) {
  WorldFeeder feeder;
  feeder.scene.player(LEFT, 2).x = -10.0;
  feeder.scene.setBall(1.0, 2.0);
  feeder.see({3, 0});

  feeder.scene.player(LEFT, 2).x = 10.0;
  feeder.scene.player(RIGHT, 4).x = 5.0;
  feeder.scene.setBall(7.0, 8.0);
  feeder.see({3, 0});

  EXPECT_EQ(SimTime(3, 0), feeder.world.time());
  EXPECT_EQ(Vec2D(1.0, 2.0), feeder.world.ball().pos);
  ASSERT_EQ(1u, feeder.world.players().size());
  EXPECT_EQ(-10.0, feeder.world.players().front().pos.x);
}

// Trace: the first view counts pointing and tackling once each. Views 2 and 3 raise both counts to
// 3, with pointing_dir 10 * 3 = 30. At cycle 4 both counts drop to 0, but pointing_dir keeps 30.
TEST(CoachWorldModel, PlayerSeenAgainKeepsItsRecordAndCountsConsecutiveActions) {
  WorldFeeder feeder;
  PlayerState &left2 = feeder.scene.player(LEFT, 2);
  feeder.scene.player(RIGHT, 5).x = 20.0;
  left2.pointing = true;
  left2.tackling = true;
  feeder.see({1, 0});
  const SeenPlayer *record = findPlayer(feeder.world, LEFT, 2);
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(-1, record->type);

  for (long cycle = 2; cycle <= 3; ++cycle) {
    left2.x = static_cast<double>(cycle);
    left2.point_dir = 10.0 * cycle;
    left2.goalie = true; // the view's type 0 does not replace the known type
    feeder.see({cycle, 0});
  }
  ASSERT_EQ(record, findPlayer(feeder.world, LEFT, 2));
  EXPECT_EQ(3.0, record->pos.x);
  EXPECT_TRUE(record->goalie);
  EXPECT_EQ(-1, record->type);
  EXPECT_EQ(3, record->pointing_count);
  EXPECT_EQ(30.0, record->pointing_dir);
  EXPECT_EQ(3, record->tackle_count);

  left2.pointing = false;
  left2.tackling = false;
  feeder.see({4, 0});
  EXPECT_EQ(0, record->pointing_count);
  EXPECT_EQ(30.0, record->pointing_dir);
  EXPECT_EQ(0, record->tackle_count);
}

// After views 1 and 2, right 5 has pointed twice. Missing from view 3, its record and its team
// entry go. Back in view 4, its pointing count restarts at 1.
TEST(CoachWorldModel, PlayerMissingFromAViewLosesItsRecord) {
  WorldFeeder feeder;
  feeder.scene.player(LEFT, 2).x = -10.0;
  PlayerState &right5 = feeder.scene.player(RIGHT, 5);
  right5.x = 20.0;
  right5.pointing = true;
  feeder.see({1, 0});
  feeder.see({2, 0});
  ASSERT_EQ(2, findPlayer(feeder.world, RIGHT, 5)->pointing_count);

  const PlayerState returning = right5;
  feeder.scene.removePlayer(RIGHT, 5);
  feeder.see({3, 0});
  EXPECT_EQ(1u, feeder.world.players().size());
  EXPECT_EQ(nullptr, findPlayer(feeder.world, RIGHT, 5));
  EXPECT_TRUE(feeder.world.team(RIGHT).players().empty());

  feeder.scene.player(RIGHT, 5) = returning;
  feeder.see({4, 0});
  ASSERT_NE(nullptr, findPlayer(feeder.world, RIGHT, 5));
  EXPECT_EQ(1, findPlayer(feeder.world, RIGHT, 5)->pointing_count);
}

TEST(CoachWorldModel, PlayersFollowTheViewOrderAndSplitBySide) {
  CoachWorldModel world;
  CoachVisualSensor sensor;
  // The same player twice: the first entry updates its record, the second
  // becomes a record of its own.
  const char *first = "(see_global 1 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) "
                      "((p \"A\" 3) 1 0 0 0 0 0) ((p \"B\" 4) 2 0 0 0 0 0))";
  const char *second = "(see_global 2 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) "
                       "((p \"A\" 7) 3 0 0 0 0 0) ((p \"B\" 4) 4 0 0 0 0 0) "
                       "((p \"A\" 3) 5 0 0 0 0 0) ((p \"B\" 4) 6 0 0 0 0 0 10))";
  sensor.parse(first, 9.4, {1, 0});
  world.absorbVisual(sensor, {1, 0});
  // Taken after the first view, so the comparisons below show that this record object survives the
  // second view.
  const SeenPlayer *right4 = findPlayer(world, RIGHT, 4);
  sensor.parse(second, 9.4, {2, 0});
  world.absorbVisual(sensor, {2, 0});

  std::vector<double> xs;
  for (const SeenPlayer &player : world.players()) {
    xs.push_back(player.pos.x);
  }
  // The list follows the order of the second view, whatever order the records had before.
  EXPECT_EQ((std::vector<double>{3, 4, 5, 6}), xs);
  EXPECT_EQ(right4, &*std::next(world.players().begin()));
  ASSERT_EQ(2u, world.team(LEFT).players().size());
  EXPECT_EQ(3.0, world.team(LEFT).players()[0]->pos.x);
  EXPECT_EQ(5.0, world.team(LEFT).players()[1]->pos.x);
  ASSERT_EQ(2u, world.team(RIGHT).players().size());
  EXPECT_EQ(right4, world.team(RIGHT).players()[0]);
  // The extra trailing field of the last entry marks the new record as pointing, so its count is
  // 1.
  EXPECT_EQ(1, world.team(RIGHT).players()[1]->pointing_count);
  EXPECT_EQ("A", world.team(LEFT).name());
  EXPECT_EQ("B", world.team(RIGHT).name());
}

TEST(CoachWorldModel, TeamNamesFromTheServerReply) {
  CoachWorldModel world;
  RecordingSink sink;
  world.setReporter(Reporter(sink));
  // An empty name and a neutral side are each reported as errors. Neither changes a team name:
  // right stays "".
  const std::string errors = reportsOf(sink, [&] {
                               world.storeTeamName(LEFT, "Alpha");
                               world.storeTeamName(RIGHT, "");
                               world.storeTeamName(NEUTRAL, "Gamma");
                             }).err;
  EXPECT_EQ("global_world_model:N *** ERROR *** Empty team name \n"
            "global_world_model:N *** ERROR *** Invalid side = 0\n",
            withoutLine(errors));
  for (const Report &report : sink.reports) {
    EXPECT_EQ(Severity::Error, report.severity);
    EXPECT_EQ("global_world_model", report.source);
  }
  EXPECT_EQ("Alpha", world.team(LEFT).name());
  EXPECT_EQ("", world.team(RIGHT).name());
}

// One call to recordPlayerType: its arguments, the expected report, and each side's typeCounts
// afterwards.
struct TypeRecordCase {
  Side side;
  int unum;
  int type;
  const char *report; // empty when the record is taken
  std::vector<int> left_counts;
  std::vector<int> right_counts;
};

void PrintTo(const TypeRecordCase &c, std::ostream *os) {
  *os << c.side << " " << c.unum << " " << c.type;
}

class RecordPlayerType : public testing::TestWithParam<TypeRecordCase> {};

TEST_P(RecordPlayerType, StoresTheTypeAndRecountsItsSide) {
  const TypeRecordCase &c = GetParam();
  WorldFeeder feeder;
  const std::string errors =
      reportsOf(feeder.reports, [&] { feeder.world.recordPlayerType(c.side, c.unum, c.type); }).err;
  EXPECT_EQ(c.report, withoutLine(errors));
  EXPECT_EQ(c.left_counts, feeder.world.team(LEFT).typeCounts());
  EXPECT_EQ(c.right_counts, feeder.world.team(RIGHT).typeCounts());
  // The stored type is checked only when the call was accepted.
  if (std::string(c.report).empty()) {
    EXPECT_EQ(c.type, feeder.world.playerTypeOf(c.side, c.unum));
  }
}

// The counts of a side whose records the call left alone.
const std::vector<int> UNTOUCHED{11};

// Side 0, unum 12 and 0, and type ids 7 and -2 are refused. An accepted call moves one of a side's
// 11 players out of type 0; for example, left 11 as type 6 gives 10 at index 0 and 1 at index 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordPlayerType,
    testing::Values(
        TypeRecordCase{NEUTRAL, 5, 3, "global_world_model:N ***ERROR*** Illegal side = 0\n",
                       UNTOUCHED, UNTOUCHED},
        TypeRecordCase{LEFT, 12, 3, "global_world_model:N ***ERROR*** Illegal unum 12\n", UNTOUCHED,
                       UNTOUCHED},
        TypeRecordCase{RIGHT, 0, 3, "global_world_model:N ***ERROR*** Illegal unum 0\n", UNTOUCHED,
                       UNTOUCHED},
        TypeRecordCase{LEFT, 5, 7, "global_world_model:N ***ERROR*** Illegal player type id 7\n",
                       UNTOUCHED, UNTOUCHED},
        TypeRecordCase{RIGHT, 5, -2, "global_world_model:N ***ERROR*** Illegal player type id -2\n",
                       UNTOUCHED, UNTOUCHED},
        TypeRecordCase{LEFT, 11, 6, "", {10, 0, 0, 0, 0, 0, 1}, UNTOUCHED},
        TypeRecordCase{RIGHT, 1, 3, "", UNTOUCHED, {10, 0, 0, 1, 0, 0, 0}}));

// With our side left, right 2 as type 4 and right 5 as unknown (-1) leave counts of 9 at type 0
// and 1 at type 4, so the unknown player is counted in no slot.
TEST(CoachWorldModel, UnknownOpponentTypeRestartsItsAnalysis) {
  WorldFeeder feeder(LEFT);
  feeder.world.recordPlayerType(RIGHT, 2, 4);
  feeder.world.recordPlayerType(RIGHT, 5, -1);
  EXPECT_EQ(-1, feeder.world.playerTypeOf(RIGHT, 5));
  EXPECT_EQ((std::vector<int>{9, 0, 0, 0, 1, 0, 0}), feeder.world.team(RIGHT).typeCounts());
  EXPECT_EQ(-1, feeder.world.analyzer().opponentType(5));

  // Our own players are never analysed.
  feeder.world.recordPlayerType(LEFT, 6, -1);
  // Index 5 is unum 6: the teammate record and the opponent slot both keep type 0.
  EXPECT_EQ(0, feeder.world.analyzer().teammates()[5].type);
  EXPECT_EQ(0, feeder.world.analyzer().opponentType(6));
}

// Each bad argument returns -1 with its own report. Right 11 is valid and still has type 0.
TEST(CoachWorldModel, PlayerTypeOfRejectsBadArguments) {
  CoachWorldModel world;
  RecordingSink sink;
  world.setReporter(Reporter(sink));
  const std::string errors = reportsOf(sink, [&] {
                               EXPECT_EQ(-1, world.playerTypeOf(NEUTRAL, 3));
                               EXPECT_EQ(-1, world.playerTypeOf(LEFT, 0));
                               EXPECT_EQ(-1, world.playerTypeOf(RIGHT, 12));
                             }).err;
  EXPECT_EQ("global_world_model:N ***ERROR*** Invalid side = 0\n"
            "global_world_model:N ***ERROR*** Invalid unum = 0\n"
            "global_world_model:N ***ERROR*** Invalid unum = 12\n",
            withoutLine(errors));
  EXPECT_EQ(0, world.playerTypeOf(RIGHT, 11));
}

// Changes under before_kick_off are not counted. After play_on, one left and two right changes
// count, and the next before_kick_off at 300 resets both to 0.
TEST(CoachWorldModel, TypeChangesCountFromKickOffUntilTheNextBeforeKickOff) {
  WorldFeeder feeder;
  feeder.referee("before_kick_off", {0, 0});
  feeder.world.recordPlayerType(LEFT, 2, 3);
  EXPECT_EQ(0, feeder.world.team(LEFT).typeChanges());

  feeder.referee("play_on", {1, 0});
  feeder.world.recordPlayerType(LEFT, 2, 4);
  feeder.world.recordPlayerType(RIGHT, 3, -1);
  feeder.world.recordPlayerType(RIGHT, 4, -1);
  EXPECT_EQ(1, feeder.world.team(LEFT).typeChanges());
  EXPECT_EQ(2, feeder.world.team(RIGHT).typeChanges());

  feeder.referee("before_kick_off", {300, 0});
  EXPECT_EQ(0, feeder.world.team(LEFT).typeChanges());
  EXPECT_EQ(0, feeder.world.team(RIGHT).typeChanges());
}

/// Sets server parameters for one test and puts the defaults back after it.
class ServerParamOverride {
public:
  // Wraps the pairs into one server_param message, parsed as protocol version 9.4.
  explicit ServerParamOverride(const std::string &pairs) {
    ServerParam::instance().parse(("(server_param " + pairs + ")").c_str(), 9.4);
  }
  // Writes back these five values, which the later tests rely on as their starting parameters.
  ~ServerParamOverride() {
    ServerParam::instance().parse("(server_param (say_coach_cnt_max 128)(freeform_wait_period 600)"
                                  "(freeform_send_period 20)(half_time 300)(nr_normal_halfs 2))",
                                  9.4);
  }
};

// One timing case: a play mode set at cycle 100, the cycle of the next view, and whether freeform
// is then allowed.
struct FreeformCase {
  const char *play_mode; // applied at cycle 100
  long now;
  bool allowed;
};

void PrintTo(const FreeformCase &c, std::ostream *os) {
  *os << c.play_mode << " at 100, now " << c.now;
}

class FreeformTiming : public testing::TestWithParam<FreeformCase> {};

// With a wait of 300 and a send period of 20 after play_on at 100, the window is cycles 401 to
// 419, then reopens at 701.
TEST_P(FreeformTiming, PlayOnOpensAWindowAfterEachWaitPeriod) {
  const FreeformCase &c = GetParam();
  ServerParamOverride timing("(freeform_wait_period 300)(freeform_send_period 20)");
  WorldFeeder feeder;
  feeder.referee(c.play_mode, {100, 0});
  feeder.see({c.now, 0}); // the views skip cycles: reported to the feeder
  EXPECT_EQ(c.allowed, feeder.world.freeformAllowedNow()) << c.play_mode << " " << c.now;
}

// Cases: only play_on closes freeform outside its window; after kick_in_l at 100 or
// before_kick_off at 100, freeform is allowed at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeformTiming,
    testing::Values(FreeformCase{"play_on", 100, false}, FreeformCase{"play_on", 400, false},
                    FreeformCase{"play_on", 401, true}, FreeformCase{"play_on", 419, true},
                    FreeformCase{"play_on", 420, false}, FreeformCase{"play_on", 701, true},
                    FreeformCase{"kick_in_l", 110, true},
                    FreeformCase{"before_kick_off", 120, true}));

// With an allowance of 2, the second sent message uses it up.
TEST(CoachWorldModel, FreeformAllowanceLimitsTheMessages) {
  ServerParamOverride allowance("(say_coach_cnt_max 2)");
  WorldFeeder feeder;
  feeder.world.resetFreeformAllowance();
  EXPECT_TRUE(feeder.world.freeformAllowedNow());
  feeder.world.countFreeformSent();
  EXPECT_TRUE(feeder.world.freeformAllowedNow());
  EXPECT_EQ(1, feeder.world.freeform().remaining());
  feeder.world.countFreeformSent();
  EXPECT_FALSE(feeder.world.freeformAllowedNow());
  EXPECT_EQ(2, feeder.world.freeform().sent());
  EXPECT_EQ(0, feeder.world.freeform().remaining());

  // The second pair of halves brings a new allowance.
  const std::string errors = reportsOf(feeder.reports, [&] {
                               // Only before_kick_off at 600 adds the allowance again, with one
                               // report: allowance 4, of which 2 remain.
                               feeder.referee("before_kick_off", {300, 0});
                               feeder.referee("before_kick_off", {600, 0});
                             }).err;
  EXPECT_EQ("coach: [600, 0] add new freeform allowed\n", errors);
  EXPECT_EQ(4, feeder.world.freeform().allowance());
  EXPECT_EQ(2, feeder.world.freeform().remaining());
  EXPECT_TRUE(feeder.world.freeformAllowedNow());
}

// Trace: each cycle adds 1,000,000, so after 2,147 cycles the sum is just under INT_MAX
// (2,147,483,647). The 2,148th addition would pass it, so the allowance stays at INT_MAX.
TEST(CoachWorldModel, AllowancesBeyondReasonAddUpToTheLargestCount) {
  // The largest allowance a server may give, added on every cycle, passes the largest count.
  ServerParamOverride allowance("(say_coach_cnt_max 1000000)(half_time 1)(nr_normal_halfs 1)");
  WorldFeeder feeder;
  feeder.world.resetFreeformAllowance();
  for (long cycle = 1; cycle <= 2200; ++cycle) {
    feeder.referee("before_kick_off", {cycle, 0});
  }
  EXPECT_EQ(INT_MAX, feeder.world.freeform().allowance());
}

TEST(CoachWorldModel, NoAllowanceMeansNoFreeform) {
  ServerParamOverride allowance("(say_coach_cnt_max 0)");
  CoachWorldModel world;
  // With no allowance, the default timing alone does not allow freeform.
  EXPECT_FALSE(world.freeformAllowedNow());
}

// A negative allowance sets no limit: 1,000 messages leave freeform allowed with a negative
// remainder. Only play_on's wait period closes it.
TEST(CoachWorldModel, NegativeAllowanceLeavesOnlyTheTiming) {
  ServerParamOverride allowance("(say_coach_cnt_max -1)");
  WorldFeeder feeder;
  for (int i = 0; i < 1000; ++i) {
    feeder.world.countFreeformSent();
  }
  EXPECT_TRUE(feeder.world.freeformAllowedNow());
  EXPECT_GT(0, feeder.world.freeform().remaining());
  feeder.referee("play_on", {10, 0});
  EXPECT_FALSE(feeder.world.freeformAllowedNow());
}

// With zero periods, before_kick_off at 600 neither reports nor adds to the allowance of 128.
// After play_on at 600, freeform opens at the next cycle, 601.
TEST(CoachWorldModel, ZeroPeriodsDivideNothing) {
  ServerParamOverride zero("(freeform_wait_period 0)(half_time 0)");
  WorldFeeder feeder;
  feeder.referee("before_kick_off", {600, 0});
  EXPECT_TRUE(feeder.reports.reports.empty());
  EXPECT_EQ(128, feeder.world.freeform().allowance());

  feeder.referee("play_on", {600, 0});
  EXPECT_FALSE(feeder.world.freeformAllowedNow());
  feeder.see({601, 0});
  EXPECT_TRUE(feeder.world.freeformAllowedNow());
}

TEST(CoachWorldModel, PrintShowsTimeBallAndPlayers) {
  WorldFeeder feeder;
  PlayerState &goalie = feeder.scene.player(LEFT, 1);
  goalie = PlayerState{-50.0, 0.0, 0.0, 0.0, 45.0, 10.0, true};
  PlayerState &striker = feeder.scene.player(RIGHT, 9);
  striker = PlayerState{3.5, -2.0, 0.5, 0.0, 90.0, 0.0};
  striker.pointing = true;
  striker.point_dir = -30.0;
  striker.tackling = true;
  feeder.scene.setBall(1.5, -0.5, 0.25, 0.0);
  feeder.see({7, 1});

  std::ostringstream out;
  out << feeder.world;
  // The two numbers after each player's velocity are body and face: the goalie's 55 is its body of
  // 45 plus the 10.0 in its state. arm shows the pointing count and direction, tackle the tackling
  // count.
  EXPECT_EQ("coach world [7, 1]\n"
            "Ball: (1.5, -0.5) (0.25, 0)\n"
            "Player (l 1 g) (-50, 0) (0, 0) 45 55\n"
            "Player (r 9) (3.5, -2) (0.5, 0) 90 90 arm:cycle=1dir=-30 tackle=1\n",
            out.str());
}

// Both views are parsed before counting starts, and the first one creates all 22 records. Between
// the two counter readings, only absorbVisual runs, with the views alternating from cycle 3 to 9.
// allocationCount counts every operator new in the test program, so any allocation while merging
// known players shows up as a difference.
TEST(CoachWorldModel, FullViewOfKnownPlayersIsMergedWithoutAllocating) {
  WorldFeeder feeder;
  feeder.scene.placeLineUp();
  feeder.referee("play_on", {1, 0});
  // Two views that alternate: every opponent moves and turns, so the
  // analyzer judges the decay of each of them every cycle.
  CoachVisualSensor views[2];
  for (int i = 0; i < 2; ++i) {
    for (int unum = 1; unum <= 11; ++unum) {
      feeder.scene.player(RIGHT, unum).body = 30.0 * i;
      feeder.scene.player(RIGHT, unum).vx = 0.5 - 0.3 * i;
    }
    feeder.scene.drift(1.0, 1.0);
    views[i].parse(feeder.scene.seeGlobal(2 + i).c_str(), 9.4, {2 + i, 0});
  }
  feeder.world.absorbVisual(views[0], {2, 0});

  const std::size_t before = allocationCount();
  for (long cycle = 3; cycle < 10; ++cycle) {
    feeder.world.absorbVisual(views[cycle % 2], {cycle, 0});
  }
  EXPECT_EQ(before, allocationCount());
  EXPECT_EQ(22u, feeder.world.players().size());
}

} // namespace
} // namespace test
} // namespace zanto
