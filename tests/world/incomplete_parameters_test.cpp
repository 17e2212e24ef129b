// What the analyzer may conclude when parameter messages never came, and a
// known type that the motion keeps contradicting.
#include "support/game_event_print.h"
#include "world/world_feeder.h"
#include "zanto/rules/parameter_inventory.h"
#include "zanto/world/coach_world_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto {
namespace test {
namespace {

using Events = std::vector<GameEvent>;

/// Decays of the test types: type t runs at TEST_TYPES[t].decay.
double decayOf(int type) {
  return TEST_TYPES[type].decay;
}

/// Play on from cycle 1 with motion analysis on; opponent 7 (at (25, 0))
/// was substituted. The coach expects the parameters from the server; by
/// default all of them came.
class IncompleteParameters : public testing::Test {
protected:
  void SetUp() override {
    feeder_.world.useMotionAnalysis(true);
    ParameterInventory &parameters = feeder_.world.parameters();
    parameters.expectFromServer();
    parameters.noteServerParam();
    parameters.notePlayerParam(7);
  }

  /// Notes the type messages that came: all seven but `lost` (-1: none lost).
  void typesCameBut(int lost) {
    for (int id = 0; id < 7; ++id) {
      if (id != lost) {
        feeder_.world.parameters().noteType(id);
      }
    }
  }

  void startPlay() {
    feeder_.scene.placeLineUp();
    feeder_.see({0, 0});
    feeder_.referee("play_on", {1, 0});
    feeder_.see({1, 0});
    feeder_.world.recordPlayerType(RIGHT, 7, -1);
  }

  /// Opponent 7 runs freely, as a player of `type`, into the view of `cycle`.
  void run(long cycle, int type, double move = 0.6) {
    PlayerState &state = feeder_.scene.player(RIGHT, 7);
    state.x += move;
    state.vx = move * decayOf(type);
    feeder_.see({cycle, 0});
  }

  const TypeEvidence &evidence() const { return feeder_.world.analyzer().opponents()[6]; }
  int typeOf7() const { return feeder_.world.playerTypeOf(RIGHT, 7); }

  WorldFeeder feeder_;
};

// Type 2 never came: once the moves rule out every type that did, the player
// must be of type 2.
TEST_F(IncompleteParameters, MissingTypeIsNamedByElimination) {
  typesCameBut(2);
  startPlay();
  run(2, 2);
  EXPECT_EQ((std::vector<int>{1, 1, 0, 1, 1, 1, 1}), evidence().motion_misses);
  feeder_.events.clear();
  run(3, 2);
  EXPECT_EQ(Events{GameEvent::opponentTypeDetermined({3, 0}, 7, 2)}, feeder_.events);
  EXPECT_EQ(2, typeOf7());
}

// A player of a type that came can never be told from the missing type;
// evidence that does not settle is dropped, so that rare odd moves cannot
// pile up against the true type.
TEST_F(IncompleteParameters, TypeThatCameIsNotNamedWhileAnotherIsMissing) {
  typesCameBut(2);
  startPlay();
  for (long cycle = 2; cycle <= 10; ++cycle) {
    run(cycle, 3);
  }
  EXPECT_EQ(-1, typeOf7());
  EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 1, 1, 1}), evidence().ruled_out);
  run(11, 3);
  EXPECT_EQ(-1, typeOf7());
  EXPECT_EQ(std::vector<int>(7, 0), evidence().ruled_out);
}

// The other coach may substitute the player at any stop: evidence for the
// missing type is gathered within one stretch of play on.
TEST_F(IncompleteParameters, EliminationEvidenceEndsWithThePlayOn) {
  typesCameBut(2);
  startPlay();
  run(2, 2);
  feeder_.referee("kick_in_r", {3, 0});
  run(3, 2);
  run(4, 2);
  feeder_.referee("play_on", {5, 0});
  run(5, 2);
  EXPECT_EQ(std::vector<int>(7, 0), evidence().motion_misses);
  run(6, 2);
  run(7, 2);
  EXPECT_EQ(2, typeOf7());
}

struct Unsettled {
  const char *what;
  bool server_param;
  bool player_param;
};

void PrintTo(const Unsettled &c, std::ostream *os) {
  *os << c.what;
}

class UnknownRules : public IncompleteParameters, public testing::WithParamInterface<Unsettled> {
protected:
  // Overrides the complete set-up of the base.
  void SetUp() override {
    feeder_.world.useMotionAnalysis(true);
    ParameterInventory &parameters = feeder_.world.parameters();
    parameters.expectFromServer();
    if (GetParam().server_param) {
      parameters.noteServerParam();
    }
    if (GetParam().player_param) {
      parameters.notePlayerParam(7);
    }
    typesCameBut(-1);
  }
};

// Without the count of types an unknown type may fit better than every known
// one; without the server's parameters the noise the rules allow for is not
// known. Either way no type is named.
TEST_P(UnknownRules, NothingIsNamed) {
  startPlay();
  for (long cycle = 2; cycle <= 5; ++cycle) {
    run(cycle, 2);
  }
  EXPECT_EQ(-1, typeOf7());
  EXPECT_TRUE(feeder_.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownRules,
                         testing::Values(Unsettled{"no player_param", true, false},
                                         Unsettled{"no server_param", false, true}));

// A lone kick and a turn's decay rule out types a single odd view could get
// wrong; while a type is missing, that would name it.
TEST_F(IncompleteParameters, OnlyTheMovementLawJudgesWhileATypeIsMissing) {
  typesCameBut(2);
  feeder_.world.useMotionAnalysis(false);
  startPlay();
  feeder_.scene.setBall(0.0, 0.0);
  PlayerState &kicker = feeder_.scene.player(RIGHT, 9);
  kicker.x = 0.0;
  kicker.y = 1.16;
  feeder_.world.recordPlayerType(RIGHT, 9, -1);
  feeder_.see({2, 0});
  feeder_.scene.setBall(1.5, 0.0, 1.41, 0.0); // as if 9 kicked it
  PlayerState &turner = feeder_.scene.player(RIGHT, 7);
  turner.vx = 1.0;
  feeder_.see({3, 0});
  turner.x += 1.0;
  turner.vx = 0.36; // a turn with type 1's decay
  turner.body = 45.0;
  feeder_.see({4, 0});
  EXPECT_EQ(std::vector<int>(7, 0), evidence().ruled_out);
  EXPECT_EQ(std::vector<int>(7, 0), feeder_.world.analyzer().opponents()[8].ruled_out);
}

// The notice of a substitution was lost: opponent 7, known as type 2, runs
// like type 1. Three contradicting views reopen it, and it is named anew.
TEST_F(IncompleteParameters, MotionContradictingAKnownTypeReopensIt) {
  typesCameBut(-1);
  startPlay();
  run(2, 2);
  run(3, 2);
  ASSERT_EQ(2, typeOf7());

  feeder_.events.clear();
  run(4, 1);
  run(5, 1);
  EXPECT_EQ(2, typeOf7());
  run(6, 1);
  EXPECT_EQ(Events{GameEvent::opponentTypeReopened({6, 0}, 7, 2)}, feeder_.events);
  EXPECT_EQ(-1, typeOf7());
  run(7, 1);
  run(8, 1);
  EXPECT_EQ(1, typeOf7());
}

TEST_F(IncompleteParameters, OnlyTheMovementLawReopensAKnownType) {
  typesCameBut(-1);
  startPlay();
  run(2, 2);
  run(3, 2);
  ASSERT_EQ(2, typeOf7());
  feeder_.world.useMotionAnalysis(false);
  for (long cycle = 4; cycle <= 8; ++cycle) {
    run(cycle, 1);
  }
  EXPECT_EQ(2, typeOf7());
}

} // namespace
} // namespace test
} // namespace zanto
