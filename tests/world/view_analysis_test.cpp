// A program's own analysis of the views, added to the world model from
// outside the library: what it is fed and how its findings come back typed.

#include "support/game_event_print.h"
#include "world/world_feeder.h"
#include "zanto/world/view_analysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace zanto {
namespace test {
namespace {

/// Fewer opponents in a view than in the one before.
struct OpponentsLeft : Finding {
  // The opponent counts of the view before and of the view that found fewer, in that order, as
  // analyze passes them; the test at cycle 4 expects 11 and 10.
  OpponentsLeft(std::size_t before_, std::size_t after_) : before(before_), after(after_) {}
  std::size_t before;
  std::size_t after;
};

/// A finding of another analysis.
struct BallMoved : Finding {};

/// Finds views with fewer opponents than the last, and keeps what the
/// model fed it.
class OpponentCount : public ViewAnalysis {
public:
  // Each analyzed time is recorded. A Found event is added only when this view shows fewer
  // opponents than the last. last_ starts at 0, so the first view never finds anything. It is
  // updated after the comparison, so each view is compared with the one just before it. Example:
  // 11 opponents, then 10, gives OpponentsLeft(11, 10).
  void analyze(const AnalyzedView &view, Findings &findings) override {
    analyzed.push_back(view.time);
    if (last_ > view.theirs.size()) {
      findings.push_back(
          GameEvent::found(view.time, std::make_shared<OpponentsLeft>(last_, view.theirs.size())));
    }
    last_ = view.theirs.size();
  }
  // Called for every step of the players, including a second view of an unchanged time that
  // analyze is not given.
  void stepSeen(const SeenStep &step) override { steps.push_back(step.time); }
  // Keeps the side the model takes as ours when the type is recorded, next to the player's own
  // side and type.
  void typeRecorded(Side side, int unum, int type, Side our_side) override {
    recorded.emplace_back(side, unum, type, our_side);
  }
  // Keeps each change of play mode as a pair of kinds plus the cycle of the referee's message.
  void playModeChanged(PlayModeKind before, PlayModeKind after, long cycle) override {
    modes.emplace_back(before, after, cycle);
  }

  // What the model fed this analysis, in call order, for the tests to compare.
  std::vector<SimTime> analyzed;
  std::vector<SimTime> steps;
  std::vector<std::tuple<Side, int, int, Side>> recorded;
  std::vector<std::tuple<PlayModeKind, PlayModeKind, long>> modes;

private:
  // Opponent count of the last analyzed view; zero before any view.
  std::size_t last_ = 0;
};

// The view of cycle 4 names substituted opponent 7 and is the first without
// opponent 11.
std::vector<GameEvent> playUntilOpponentElevenLeaves(WorldFeeder &feeder) {
  // Opponent 11 is removed after the move and before the view of cycle 4 is parsed. That view then
  // both settles opponent 7's type and has one opponent fewer than cycle 3.
  return turnSubstituteSevenTwice(feeder, [&](long cycle) {
    if (cycle == 4) {
      feeder.scene.removePlayer(RIGHT, 11);
    }
  });
}

// The library's type event comes before the added finding of the same cycle. The finding is given
// back only as its own type: asking for another finding type, or for another kind's fields, gives
// null.
TEST(ViewAnalysis, AddedAnalysisFindsAfterTheLibrarysOwnAndIsGivenBackTyped) {
  WorldFeeder feeder(LEFT);
  const auto count = std::make_shared<OpponentCount>();
  feeder.world.addAnalysis(count);

  const std::vector<GameEvent> events = playUntilOpponentElevenLeaves(feeder);

  // Cycle 3 finds nothing, since its view still holds all 11 opponents. Events of the earlier
  // views were cleared by the helper.
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ(GameEvent::opponentTypeDetermined({4, 0}, 7, 2), events[0]);
  const GameEvent &found = events[1];
  EXPECT_EQ(GameEvent::Kind::Found, found.kind());
  EXPECT_EQ(SimTime(4, 0), found.time);
  const OpponentsLeft *left = found.finding<OpponentsLeft>();
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(11u, left->before);
  EXPECT_EQ(10u, left->after);
  EXPECT_EQ(nullptr, found.finding<BallMoved>());
  EXPECT_EQ(nullptr, events[0].finding<OpponentsLeft>());
  EXPECT_EQ(nullptr, found.get<GameEvent::OpponentTypeDetermined>());
}

// With the type analysis off, only the added finding is returned, and opponent 7's type stays
// unknown (-1).
TEST(ViewAnalysis, AddedAnalysisGoesOnWithoutTheTypeAnalysis) {
  WorldFeeder feeder(LEFT);
  feeder.world.enableTypeAnalysis(false);
  feeder.world.addAnalysis(std::make_shared<OpponentCount>());

  const std::vector<GameEvent> events = playUntilOpponentElevenLeaves(feeder);

  ASSERT_EQ(1u, events.size());
  EXPECT_NE(nullptr, events[0].finding<OpponentsLeft>());
  EXPECT_EQ(-1, feeder.world.playerTypeOf(RIGHT, 7));
}

TEST(ViewAnalysis, IsToldOfEveryStepTypeAndPlayMode) {
  WorldFeeder feeder(LEFT);
  const auto count = std::make_shared<OpponentCount>();
  feeder.world.addAnalysis(count);
  feeder.world.addAnalysis(nullptr); // ignored

  // Before the kick-off the server's clock stands: a second, different view
  // of the same time is a step of the players, but no new time to analyse.
  feeder.scene.placeLineUp();
  feeder.see({0, 0});
  feeder.scene.player(LEFT, 5).x += 1.0;
  // Same time (0, 0) again: steps gets a second entry, analyzed does not.
  feeder.see({0, 0});
  // Recorded types are passed on with our side, LEFT, whichever side the player is on; -1 is an
  // unknown type.
  feeder.world.recordPlayerType(RIGHT, 7, -1);
  feeder.world.recordPlayerType(LEFT, 4, 3);
  // Two referee messages make two changes of mode, each with the cycle of its own message.
  feeder.referee("kick_off_l", {0, 0});
  feeder.referee("play_on", {1, 0});
  feeder.see({1, 0});

  EXPECT_EQ((std::vector<SimTime>{{0, 0}, {0, 0}, {1, 0}}), count->steps);
  EXPECT_EQ((std::vector<SimTime>{{0, 0}, {1, 0}}), count->analyzed);
  EXPECT_EQ(
      (std::vector<std::tuple<Side, int, int, Side>>{{RIGHT, 7, -1, LEFT}, {LEFT, 4, 3, LEFT}}),
      count->recorded);
  EXPECT_EQ((std::vector<std::tuple<PlayModeKind, PlayModeKind, long>>{{BeforeKickOff, KickOff, 0},
                                                                       {KickOff, PlayOn, 1}}),
            count->modes);
}

// ---------------------------------------------------------------------------
// The library's findings carry their own fields.

TEST(GameEvent, EachKindCarriesItsFields) {
  const SimTime t(12, 1);
  // Pulls (unum, type) out of whichever alternative details holds. Kinds without a type give -1,
  // and kinds without a player give 0, so one table can check every kind.
  const auto player = [](const GameEvent &event) {
    return std::visit(
        [](const auto &fields) -> std::pair<int, int> {
          using Fields = std::decay_t<decltype(fields)>;
          if constexpr (std::is_same_v<Fields, GameEvent::OpponentTypeRestarted>) {
            return {fields.unum, -1};
          } else if constexpr (std::is_same_v<Fields, GameEvent::Freeform> ||
                               std::is_same_v<Fields, GameEvent::Found> ||
                               std::is_same_v<Fields, GameEvent::FormationChanged>) {
            return {0, -1};
          } else {
            return {fields.unum, fields.type};
          }
        },
        event.details);
  };
  const struct {
    GameEvent event;
    GameEvent::Kind kind;
    std::pair<int, int> unum_and_type;
  } cases[] = {
      {GameEvent::opponentTypeDetermined(t, 4, 3), GameEvent::Kind::OpponentTypeDetermined, {4, 3}},
      {GameEvent::opponentTypeRestarted(t, 7), GameEvent::Kind::OpponentTypeRestarted, {7, -1}},
      {GameEvent::playerTypeChange(t, 9, 1), GameEvent::Kind::PlayerTypeChange, {9, 1}},
      {GameEvent::freeform(t, "(hi)", true), GameEvent::Kind::Freeform, {0, -1}},
      {GameEvent::typeChanged(t, 2, 5), GameEvent::Kind::TypeChanged, {2, 5}},
      {GameEvent::typeChangeRefused(t, 6, 4, "no_subs_left"),
       GameEvent::Kind::TypeChangeRefused,
       {6, 4}},
      {GameEvent::opponentTypeReopened(t, 5, 3), GameEvent::Kind::OpponentTypeReopened, {5, 3}},
      {GameEvent::formationChanged(t, RIGHT, "4-4-2", "unknown"),
       GameEvent::Kind::FormationChanged,
       {0, -1}},
  };
  // Each event must report its kind, keep the time it was made with and carry its player fields.
  for (const auto &c : cases) {
    EXPECT_EQ(c.kind, c.event.kind()) << testing::PrintToString(c.event);
    EXPECT_EQ(t, c.event.time);
    EXPECT_EQ(c.unum_and_type, player(c.event)) << testing::PrintToString(c.event);
  }

  // get returns the fields only for the kind the event holds, and null for any other.
  const GameEvent refused = GameEvent::typeChangeRefused(t, 6, 4, "no_subs_left");
  ASSERT_NE(nullptr, refused.get<GameEvent::TypeChangeRefused>());
  EXPECT_EQ("no_subs_left", refused.get<GameEvent::TypeChangeRefused>()->reason);
  EXPECT_EQ(nullptr, refused.get<GameEvent::TypeChanged>());
  const GameEvent changed = GameEvent::formationChanged(t, RIGHT, "4-4-2", "unknown");
  ASSERT_NE(nullptr, changed.get<GameEvent::FormationChanged>());
  EXPECT_EQ((GameEvent::FormationChanged{RIGHT, "4-4-2", "unknown"}),
            *changed.get<GameEvent::FormationChanged>());
  const GameEvent freeform = GameEvent::freeform(t, "(hi)", false);
  EXPECT_EQ("(hi)", freeform.get<GameEvent::Freeform>()->message);
  EXPECT_FALSE(freeform.get<GameEvent::Freeform>()->sent);

  // Events are equal only in every field, and kinds with the same fields differ.
  EXPECT_NE(refused, GameEvent::typeChangeRefused(t, 7, 4, "no_subs_left"));
  // Refusals that differ only in type or only in reason are unequal.
  EXPECT_NE(refused, GameEvent::typeChangeRefused(t, 6, 5, "no_subs_left"));
  EXPECT_NE(refused, GameEvent::typeChangeRefused(t, 6, 4, "no_left_of_that_type"));
  // Same fields but different kinds.
  EXPECT_NE(GameEvent::typeChanged(t, 2, 5), GameEvent::playerTypeChange(t, 2, 5));
  // Same kind and fields but a different time.
  EXPECT_NE(GameEvent::typeChanged(t, 2, 5), GameEvent::typeChanged({13, 0}, 2, 5));
  // Found events compare their findings by pointer. The same shared BallMoved is equal; a separate
  // BallMoved with the same (empty) fields is not.
  const auto finding = std::make_shared<BallMoved>();
  EXPECT_EQ(GameEvent::found(t, finding), GameEvent::found(t, finding));
  EXPECT_NE(GameEvent::found(t, finding), GameEvent::found(t, std::make_shared<BallMoved>()));
}

// ---------------------------------------------------------------------------
// Which change a refusal is about

TEST(TypeChangeRequests, RefusalIsAboutTheOldestChangeStillWaiting) {
  // Three changes are asked and 5→3 is accepted. accepted(6, 2) matches no request, so (6, 1)
  // keeps waiting. Refusals then take the oldest waiting first: 4, then 6, and a third finds none.
  TypeChangeRequests requests;
  requests.asked(4, 2, {100, 0});
  requests.asked(5, 3, {100, 0});
  requests.asked(6, 1, {101, 0});
  requests.accepted(5, 3);
  requests.accepted(6, 2); // no such change was asked: nothing answered

  std::optional<TypeChangeRequests::Request> refused = requests.refused({101, 0});
  ASSERT_TRUE(refused);
  EXPECT_EQ(4, refused->unum);
  EXPECT_EQ(2, refused->type);
  refused = requests.refused({101, 0});
  ASSERT_TRUE(refused);
  EXPECT_EQ(6, refused->unum);
  EXPECT_EQ(1, refused->type);
  EXPECT_FALSE(requests.refused({101, 0}));
}

// At cycle 130 the change asked at cycle 100 is not taken as the one refused. After the refusal
// nothing waits, so that change is dropped as well.
TEST(TypeChangeRequests, ChangeUnansweredTooLongIsNotTheOneRefused) {
  TypeChangeRequests requests;
  requests.asked(4, 2, {100, 0});
  requests.asked(8, 5, {130, 0});
  const std::optional<TypeChangeRequests::Request> refused = requests.refused({130, 0});
  ASSERT_TRUE(refused);
  EXPECT_EQ(8, refused->unum);
  EXPECT_TRUE(requests.waiting().empty());
}

// ---------------------------------------------------------------------------
// One team per side

// Before our side is known the left team is theirs: the types the analysis
// knows and their counts go to the same team.
TEST(TeamState, OpponentTypesAndTheirCountsStayTogetherBeforeOurSideIsKnown) {
  // With our side not known, a type recorded for left player 4 is counted on the left team.
  WorldFeeder feeder(NEUTRAL);
  feeder.world.recordPlayerType(LEFT, 4, 3);
  EXPECT_EQ(1, feeder.world.team(LEFT).typeCounts()[3]);

  // After the first view, theirTeam() is the left team object. Its counts show all eleven players
  // as type 0 and none as type 3, so the earlier record is no longer counted.
  feeder.scene.placeLineUp();
  feeder.see({0, 0});

  const TeamState &theirs = feeder.world.theirTeam();
  EXPECT_EQ(&feeder.world.team(LEFT), &theirs);
  EXPECT_EQ(0, theirs.types()[3]);
  EXPECT_EQ(11, theirs.typeCounts()[0]);
  EXPECT_EQ(0, theirs.typeCounts()[3]);
}

} // namespace
} // namespace test
} // namespace zanto
