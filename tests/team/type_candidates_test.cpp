#include "team/type_candidates.h"

#include "zanto/rules/player_type.h"
#include "zanto/rules/server_param.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using zanto::PlayerType;
using zanto::ServerParam;

namespace {

/// A type at rest decays by 0.4; its top speed is capped at speed_max, and
/// the dash power rate decides how many dashes it takes to get there.
PlayerType makeType(int id, double speed_max, double dash_power_rate, double stamina_inc_max = 45.0,
                    double decay = 0.4) {
  std::ostringstream os;
  os << "(player_type (id " << id << ")(player_speed_max " << speed_max << ")(stamina_inc_max "
     << stamina_inc_max << ")(player_decay " << decay << ")(inertia_moment 5)(dash_power_rate "
     << dash_power_rate << ")(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)"
     << "(extra_stamina 50)(effort_max 1)(effort_min 0.6))";
  return PlayerType(ServerParam::instance(), os.str().c_str(), 9.4);
}

struct Expected {
  double speed;
  int dashes;
};

// The cases rest on these derived values; a change there shows up here first.
void expectDerived(const std::vector<PlayerType> &types, const std::vector<Expected> &expected) {
  ASSERT_EQ(expected.size(), types.size());
  for (std::size_t i = 0; i < types.size(); ++i) {
    EXPECT_NEAR(expected[i].speed, types[i].maxReachableSpeed(), 1e-9) << "type " << types[i].id();
    EXPECT_EQ(expected[i].dashes, types[i].dashesToTopSpeed()) << "type " << types[i].id();
  }
}

int pickFrom(const std::vector<PlayerType> &types) {
  TypeCandidates candidates(ServerParam::instance());
  for (const PlayerType &type : types) {
    candidates.add(type, 1);
  }
  return candidates.takeBest();
}

TEST(TypeCandidatesTest, EmptyListGivesNoType) {
  TypeCandidates candidates(ServerParam::instance());
  EXPECT_EQ(-1, candidates.takeBest());
}

TEST(TypeCandidatesTest, FastestTypeWinsOverAMuchSlowerQuickerOne) {
  const std::vector<PlayerType> types = {makeType(1, 1.18, 0.012), makeType(2, 1.20, 0.0075)};
  expectDerived(types, {{1.18, 1}, {1.20, 4}});
  EXPECT_EQ(2, pickFrom(types));
}

TEST(TypeCandidatesTest, AmongEquallyFastTypesFewestDashesWin) {
  const std::vector<PlayerType> types = {makeType(1, 1.2, 0.0075), makeType(2, 1.195, 0.009)};
  expectDerived(types, {{1.2, 4}, {1.195, 2}});
  EXPECT_EQ(2, pickFrom(types));
}

TEST(TypeCandidatesTest, TypeThatNeverReachesTopSpeedDoesNotCountAsQuickest) {
  // With a decay of 0.95 the speed creeps towards 1.2 and is still far from it
  // after the simulated dashes.
  const std::vector<PlayerType> types = {makeType(1, 1.2, 0.0006, 45.0, 0.95),
                                         makeType(2, 1.195, 0.009)};
  expectDerived(types, {{1.2, -1}, {1.195, 2}});
  EXPECT_EQ(2, pickFrom(types));
}

TEST(TypeCandidatesTest, EqualSpeedAndDashesAreDecidedByStaminaUse) {
  const std::vector<PlayerType> types = {makeType(1, 1.2, 0.008, 45.0),
                                         makeType(2, 1.2, 0.008, 50.0)};
  expectDerived(types, {{1.2, 3}, {1.2, 3}});
  ASSERT_LT(TypeCandidates::staminaUse(types[1], ServerParam::instance()),
            TypeCandidates::staminaUse(types[0], ServerParam::instance()));
  EXPECT_EQ(2, pickFrom(types));
}

TEST(TypeCandidatesTest, BestSpeedMovesWithTheBestAlongAChain) {
  // 1.188 is more than 0.01 below the fastest, but not below the 1.195 that
  // became best on the way.
  const std::vector<PlayerType> types = {makeType(1, 1.2, 0.0075), makeType(2, 1.195, 0.008),
                                         makeType(3, 1.188, 0.012)};
  expectDerived(types, {{1.2, 4}, {1.195, 3}, {1.188, 1}});
  EXPECT_EQ(3, pickFrom(types));
}

TEST(TypeCandidatesTest, EachPickTakesOneEntry) {
  TypeCandidates candidates(ServerParam::instance());
  candidates.add(makeType(1, 1.2, 0.008), 2);
  candidates.add(makeType(2, 1.1, 0.008), 1);
  EXPECT_EQ(3u, candidates.size());
  EXPECT_EQ(1, candidates.takeBest());
  EXPECT_EQ(1, candidates.takeBest());
  EXPECT_EQ(2, candidates.takeBest());
  EXPECT_EQ(-1, candidates.takeBest());
  EXPECT_TRUE(candidates.empty());
}

} // namespace
