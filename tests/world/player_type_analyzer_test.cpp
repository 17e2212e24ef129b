#include "support/game_event_print.h"
#include "support/recording_sink.h"
#include "support/reported_text.h"
#include "world/world_feeder.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/player_type_analyzer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace zanto {
namespace test {
namespace {

using zanto_test::reportsOf;
using Events = std::vector<GameEvent>;

const std::vector<int> NOTHING_RULED_OUT(7, 0);

/// A match in play-on with every player placed apart: our side has just been
/// told that the opponent with number `unum` was substituted. The model has
/// seen cycles 0 and 1; cycle 1 began play-on, so cycle 2 is the first one
/// that is judged.
class AnalysisScenario : public testing::Test {
protected:
  explicit AnalysisScenario(Side our_side = LEFT) : feeder_(our_side), our_side_(our_side) {}

  void startPlay(const std::string &play_mode = "play_on") {
    feeder_.scene.placeLineUp();
    feeder_.see({0, 0});
    feeder_.referee(play_mode, {1, 0});
    feeder_.see({1, 0});
  }

  Side theirSide() const { return oppositeSide(our_side_); }
  PlayerState &opponent(int unum) { return feeder_.scene.player(theirSide(), unum); }
  PlayerState &teammate(int unum) { return feeder_.scene.player(our_side_, unum); }
  const TypeEvidence &evidence(int unum) const {
    return feeder_.world.analyzer().opponents()[unum - 1];
  }
  void substitute(int unum) { feeder_.world.recordPlayerType(theirSide(), unum, -1); }

  /// The opponent runs at `speed` along x in cycle `cycle` and then, in the
  /// next cycle, stands at `at` after turning, its speed scaled by `ratio`.
  void turnAndDrift(int unum, long cycle, Vec2D at, double ratio, double speed = 1.0) {
    PlayerState &state = opponent(unum);
    state.x = at.x - speed;
    state.y = at.y;
    state.vx = speed;
    state.vy = 0.0;
    feeder_.see({cycle, 0});
    state.x = at.x;
    state.vx = speed * ratio;
    state.body += 45.0;
    feeder_.see({cycle + 1, 0});
  }

  /// Opponent 7, its type unknown, runs along x in the view of cycle 2 and has
  /// turned and slowed in the view at `next`: a move that leaves type 1 alone
  /// when the two views are compared.
  PlayerState &turnSevenAsOnlyTypeOneCan(const SimTime &next) {
    substitute(7);
    PlayerState &state = opponent(7);
    state.x = 5.0;
    state.vx = 1.0;
    feeder_.see({2, 0});
    state.x += 1.0;
    state.vx = 0.36;
    state.body = 45.0;
    feeder_.see(next);
    return state;
  }

  /// Ids of the types still possible for opponent unum.
  std::vector<int> remainingTypes(int unum) const {
    std::vector<int> remaining;
    const std::vector<int> &ruled_out = evidence(unum).ruled_out;
    for (std::size_t id = 0; id < ruled_out.size(); ++id) {
      if (!ruled_out[id]) {
        remaining.push_back(static_cast<int>(id));
      }
    }
    return remaining;
  }

  WorldFeeder feeder_;
  Side our_side_;
};

class DecayScenario : public AnalysisScenario, public testing::WithParamInterface<Side> {
protected:
  DecayScenario() : AnalysisScenario(GetParam()) {}
};

TEST_P(DecayScenario, TurningOpponentIsDeterminedOnceOneDecayFits) {
  startPlay();
  substitute(7);
  ASSERT_EQ(-1, feeder_.world.playerTypeOf(theirSide(), 7));

  // Decay 0.49 of speed 1 fits 0.48 and 0.50 within the noise of 0.05.
  turnAndDrift(7, 2, Vec2D(5.0, 5.0), 0.49);
  EXPECT_EQ((std::vector<int>{2, 3}), remainingTypes(7));
  EXPECT_EQ(-1, feeder_.world.playerTypeOf(theirSide(), 7));

  // Turning again, its speed 0.49 falls to 0.2303: 0.48 fits, 0.50 does not.
  PlayerState &state = opponent(7);
  state.x += state.vx;
  state.vx *= 0.47;
  state.body += 45.0;
  feeder_.events.clear();
  feeder_.see({4, 0});

  EXPECT_EQ(Events{GameEvent::opponentTypeDetermined({4, 0}, 7, 2)}, feeder_.events);
  EXPECT_EQ(2, evidence(7).type);
  EXPECT_EQ(2, feeder_.world.playerTypeOf(theirSide(), 7));
  EXPECT_EQ((std::vector<int>{10, 0, 1, 0, 0, 0, 0}), feeder_.world.team(theirSide()).typeCounts());
}

INSTANTIATE_TEST_SUITE_P(BothSides, DecayScenario, testing::Values(LEFT, RIGHT));

TEST_F(AnalysisScenario, DecayWithinNoiseKeepsExactlyTheFittingTypes) {
  // Speed from 1.0 to 0.4 with player_rand 0.1 fits decays 0.3636..0.4444.
  ASSERT_TRUE(ServerParam::instance().parse("(server_param (player_rand 0.1))", 9.4));
  startPlay();
  substitute(7);
  turnAndDrift(7, 2, Vec2D(5.0, 5.0), 0.4);
  ASSERT_TRUE(ServerParam::instance().parse("(server_param (player_rand 0.05))", 9.4));

  EXPECT_EQ((std::vector<int>{0, 4}), remainingTypes(7));
}

TEST_F(AnalysisScenario, LoneKickerLosesTypesThatCannotReachTheBall) {
  startPlay();
  substitute(9);
  feeder_.scene.setBall(0.0, 0.0);
  opponent(9).x = 0.0;
  opponent(9).y = 1.16;
  feeder_.see({2, 0});

  // The ball at rest suddenly runs: only opponent 9, 1.16 away, was near.
  feeder_.scene.setBall(1.5, 0.0, 1.41, 0.0);
  feeder_.see({3, 0});
  EXPECT_TRUE(evidence(9).kicked);
  EXPECT_EQ((std::vector<int>{4, 5, 6}), remainingTypes(9));

  // A decay that alone would fit types 3 and 5 now settles it on 5.
  feeder_.events.clear();
  turnAndDrift(9, 4, Vec2D(10.0, 1.16), 0.52);
  EXPECT_EQ(Events{GameEvent::opponentTypeDetermined({5, 0}, 9, 5)}, feeder_.events);
  EXPECT_EQ(5, feeder_.world.playerTypeOf(RIGHT, 9));
}

enum class KickDoubt { TeammateNearToo, KickerTurned, KickerCollided };

void PrintTo(KickDoubt doubt, std::ostream *os) {
  const char *names[] = {"teammate near too", "kicker turned", "kicker collided"};
  *os << names[static_cast<int>(doubt)];
}

class DoubtfulKick : public AnalysisScenario, public testing::WithParamInterface<KickDoubt> {};

TEST_P(DoubtfulKick, TellsNothingAboutTheOpponent) {
  startPlay();
  substitute(9);
  feeder_.scene.setBall(0.0, 0.0);
  opponent(9).x = 0.0;
  opponent(9).y = 1.16;
  if (GetParam() == KickDoubt::TeammateNearToo) {
    // Our number 3 is considered before their number 9: the count, not the
    // order, must keep the kick from being judged.
    teammate(3).x = 0.0;
    teammate(3).y = -1.0;
  } else if (GetParam() == KickDoubt::KickerCollided) {
    opponent(8).x = 0.0;
    opponent(8).y = 1.7; // beyond any kickable radius, touching number 9
  }
  feeder_.see({2, 0});

  if (GetParam() == KickDoubt::KickerTurned) {
    opponent(9).body = 60.0; // a player that turns cannot kick in that cycle
  }
  feeder_.scene.setBall(1.5, 0.0, 1.41, 0.0);
  feeder_.see({3, 0});
  EXPECT_EQ(GetParam() != KickDoubt::KickerTurned, evidence(9).kicked);
  EXPECT_EQ(GetParam() == KickDoubt::TeammateNearToo,
            feeder_.world.analyzer().teammates()[2].kicked);
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(9).ruled_out);
}

INSTANTIATE_TEST_SUITE_P(Doubts, DoubtfulKick,
                         testing::Values(KickDoubt::TeammateNearToo, KickDoubt::KickerTurned,
                                         KickDoubt::KickerCollided));

TEST_F(AnalysisScenario, BallOnItsOwnPathIsNoKick) {
  startPlay();
  substitute(9);
  feeder_.scene.setBall(0.0, 0.0, 1.5, 0.0);
  opponent(9).x = 0.0;
  opponent(9).y = 1.16;
  feeder_.see({2, 0});
  feeder_.scene.drift(1.0, ServerParam::instance().ball_decay());
  feeder_.see({3, 0});
  EXPECT_FALSE(evidence(9).kicked);
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(9).ruled_out);
}

TEST_F(AnalysisScenario, EvidenceAgainstEveryTypeRestartsTheAnalysis) {
  startPlay();
  substitute(7);
  turnAndDrift(7, 2, Vec2D(5.0, 5.0), 0.49); // leaves types 2 and 3
  ASSERT_EQ((std::vector<int>{2, 3}), remainingTypes(7));
  feeder_.events.clear();
  turnAndDrift(7, 4, Vec2D(10.0, 5.0), 0.36); // fits type 1 alone
  EXPECT_EQ(Events{GameEvent::opponentTypeRestarted({5, 0}, 7)}, feeder_.events);
  EXPECT_EQ(-1, evidence(7).type);
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out);

  // Starting over, a fitting decay determines the type on its own.
  turnAndDrift(7, 6, Vec2D(5.0, -2.5), 0.36);
  EXPECT_EQ(1, evidence(7).type);
}

// A turning player's speed that no type's decay gives was no free turn: it
// bumped into someone the view does not show, or dashed after all.
TEST_F(AnalysisScenario, ATurnNoTypeExplainsRulesNothingOut) {
  startPlay();
  substitute(7);
  feeder_.events.clear();
  turnAndDrift(7, 2, Vec2D(5.0, 5.0), 0.2);    // no type decays that fast
  turnAndDrift(7, 4, Vec2D(10.0, 5.0), -0.04); // bounced back
  EXPECT_EQ(Events{}, feeder_.events);
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out);
  turnAndDrift(7, 6, Vec2D(5.0, -2.5), 0.36);
  EXPECT_EQ(1, evidence(7).type);
}

struct ExclusionCase {
  const char *play_mode;
  Vec2D ball;
  Vec2D opponent; // where it stands when the evidence is complete
  bool excluded;
};

void PrintTo(const ExclusionCase &c, std::ostream *os) {
  *os << c.play_mode << " ball " << c.ball << " opponent " << c.opponent;
}

class ExclusionScenario : public AnalysisScenario,
                          public testing::WithParamInterface<ExclusionCase> {};

TEST_P(ExclusionScenario, ExcludedOpponentIsNotDeterminedThatCycle) {
  const ExclusionCase &c = GetParam();
  startPlay(c.play_mode);
  feeder_.scene.setBall(c.ball.x, c.ball.y);
  substitute(7);
  turnAndDrift(7, 2, c.opponent, 0.36); // leaves type 1 alone

  EXPECT_EQ(c.excluded, evidence(7).excluded);
  EXPECT_EQ(std::vector<int>{1}, remainingTypes(7));
  EXPECT_EQ(c.excluded ? -1 : 1, evidence(7).type);

  // Once the player stands clear, the evidence gathered still counts.
  opponent(7).x = 20.0;
  opponent(7).y = 5.0;
  feeder_.see({4, 0});
  EXPECT_EQ(1, evidence(7).type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExclusionScenario,
    testing::Values(ExclusionCase{"free_kick_l", Vec2D(0, 0), Vec2D(5, 5), true},
                    ExclusionCase{"free_kick_r", Vec2D(0, 0), Vec2D(5, 5), false},
                    ExclusionCase{"corner_kick_l", Vec2D(52, 33), Vec2D(45, 25), true},
                    ExclusionCase{"goal_kick_l", Vec2D(-47, 0), Vec2D(40, 10), true},
                    ExclusionCase{"goal_kick_l", Vec2D(-47, 0), Vec2D(30, 10), false},
                    ExclusionCase{"goal_kick_r", Vec2D(47, 0), Vec2D(40, 10), false},
                    ExclusionCase{"play_on", Vec2D(0, 0), Vec2D(56, 0), true},
                    ExclusionCase{"play_on", Vec2D(0, 0), Vec2D(20, -37.5), true},
                    ExclusionCase{"play_on", Vec2D(0, 0), Vec2D(55, 36.5), false}));

struct CollisionCase {
  const char *what;
  Side side;   // whose player stands next to the opponent; NEUTRAL: none
  Vec2D other; // that player's offset, or the ball's when side is NEUTRAL
  Vec2D at;    // where the opponent turns
  bool collided;
};

void PrintTo(const CollisionCase &c, std::ostream *os) {
  *os << c.what;
}

class CollisionScenario : public AnalysisScenario,
                          public testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionScenario, CollidedOpponentGivesNoDecayEvidence) {
  const CollisionCase &c = GetParam();
  startPlay();
  substitute(7);
  if (c.side == NEUTRAL) {
    feeder_.scene.setBall(c.at.x + c.other.x, c.at.y + c.other.y);
  } else {
    PlayerState &other = feeder_.scene.player(c.side, 8);
    other.x = c.at.x + c.other.x;
    other.y = c.at.y + c.other.y;
  }
  turnAndDrift(7, 2, c.at, 0.36);

  EXPECT_EQ(c.collided, evidence(7).collided) << c.what;
  if (c.collided) {
    EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out) << c.what;
  } else {
    EXPECT_EQ(1, evidence(7).type) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionScenario,
    testing::Values(CollisionCase{"ball", NEUTRAL, Vec2D(0.3, 0), Vec2D(5, 5), true},
                    CollisionCase{"opponent", RIGHT, Vec2D(0, 0.5), Vec2D(5, 5), true},
                    CollisionCase{"teammate", LEFT, Vec2D(0, -0.6), Vec2D(5, 5), true},
                    CollisionCase{"goal post", NEUTRAL, Vec2D(-50, 0), Vec2D(51, 8), true},
                    CollisionCase{"nothing near", LEFT, Vec2D(0, -0.7), Vec2D(5, 5), false}));

TEST_F(AnalysisScenario, NothingIsJudgedAcrossAGap) {
  startPlay();
  PlayerState &state = turnSevenAsOnlyTypeOneCan({4, 0}); // cycle 3 was missed
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out);

  // The next view is judged against the one after the gap.
  state.x += 0.36;
  state.vx = 0.36 * 0.56;
  state.body = 90.0;
  feeder_.see({5, 0});
  EXPECT_EQ(6, evidence(7).type);
}

// A stopped count one up is the next step only at the same cycle.
TEST_F(AnalysisScenario, OnlyViewsOneStepApartAreCompared) {
  startPlay();
  turnSevenAsOnlyTypeOneCan({5, 1});
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out);
}

TEST_F(AnalysisScenario, FirstCycleOfANewPlayModeIsNotJudged) {
  startPlay();
  substitute(7);
  PlayerState &state = opponent(7);
  state.x = 5.0;
  state.vx = 1.0;
  feeder_.see({2, 0});
  feeder_.referee("kick_in_r", {3, 0});
  state.x += 1.0;
  state.vx = 0.36; // would leave type 1 alone
  state.body = 45.0;
  feeder_.see({3, 0});
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out);

  // A kick-in is judged from its second cycle on.
  state.x += 0.36;
  state.vx = 0.36 * 0.56;
  state.body = 90.0;
  feeder_.see({4, 0});
  EXPECT_EQ(6, evidence(7).type);
}

class QuietModeScenario : public AnalysisScenario,
                          public testing::WithParamInterface<const char *> {};

TEST_P(QuietModeScenario, NothingIsJudgedInModesWithoutFreePlay) {
  startPlay(GetParam());
  substitute(7);
  turnAndDrift(7, 2, Vec2D(5.0, 5.0), 0.36); // would leave type 1 alone
  EXPECT_EQ(NOTHING_RULED_OUT, evidence(7).ruled_out);
  EXPECT_EQ(-1, evidence(7).type);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuietModeScenario,
                         testing::Values("before_kick_off", "kick_off_r", "offside_l",
                                         "back_pass_l", "indirect_free_kick_r", "penalty_setup_r",
                                         "goalie_catch_ball_r", "half_time"));

TEST_F(AnalysisScenario, GoalieIsAlwaysTheDefaultType) {
  startPlay();
  substitute(1);
  ASSERT_EQ(-1, feeder_.world.playerTypeOf(RIGHT, 1));
  turnAndDrift(1, 2, Vec2D(40.0, 0.0), 0.56); // a decay only type 6 has
  EXPECT_EQ(0, evidence(1).type);
  EXPECT_EQ(0, feeder_.world.playerTypeOf(RIGHT, 1));
}

TEST_F(AnalysisScenario, OpponentWithIllegalNumberIsReported) {
  startPlay();
  feeder_.scene.player(RIGHT, 12).x = 10.0;
  const std::string errors = reportsOf(feeder_.reports, [&] { feeder_.see({2, 0}); }).err;
  // The line of the report follows the source name.
  EXPECT_TRUE(std::regex_match(
      errors, std::regex("player_type_analyzer [0-9]+ Illegal uniform number 12\n")))
      << errors;
}

TEST(PlayerTypeAnalyzer, RestartOutsideTheTeamOnlyReports) {
  installTestTypes();
  PlayerTypeAnalyzer analyzer;
  zanto_test::RecordingSink sink;
  analyzer.setReporter(Reporter(sink));
  for (int unum : {0, 12}) {
    const std::string errors = reportsOf(sink, [&] { analyzer.restart(unum); }).err;
    EXPECT_TRUE(std::regex_match(errors, std::regex("player_type_analyzer [0-9]+ Illegal unum = " +
                                                    std::to_string(unum) + "\n")))
        << errors;
  }
  for (int unum = 1; unum <= 11; ++unum) {
    EXPECT_EQ(0, analyzer.opponentType(unum));
  }
  analyzer.restart(11);
  EXPECT_EQ(-1, analyzer.opponentType(11));
  EXPECT_EQ(NOTHING_RULED_OUT, analyzer.opponents()[10].ruled_out);
}

} // namespace
} // namespace test
} // namespace zanto
