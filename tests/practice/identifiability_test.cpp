// The server's reason for its player policy and type generation: an observer
// who judges how a turning player's speed decays (a turn leaves the velocity
// to decay by the type's player_decay, up to player_rand noise, unless the
// player bumped into another one or the ball) can single out every
// heterogeneous type of the other team, and never rules out the true one.

#include "practice/simulation/match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace practice {
namespace {

/// Whether the player may have bumped into another player or the ball, the
/// same margins as the coach's analyzer: a bump reverses its velocity.
bool mayHaveBumped(const World &world, const PlayerState &player) {
  if (player.pos.distance(world.ball().pos) < 0.3 + 0.085 + 0.02) {
    return true;
  }
  for (const PlayerState &other : world.players()) {
    if (&other != &player && player.pos.distance(other.pos) < 2 * 0.3 + 0.02) {
      return true;
    }
  }
  return false;
}

struct Observed {
  Vec2 pos;
  Vec2 vel;
  double body = 0.0;
};

TEST(Identifiability, TurningPlayersRevealTheirTypesDecay) {
  ParameterSets params;
  MatchSettings settings;
  settings.speech = false; // kick-off types on: the other team gets ten types
  Match match(params, settings);
  const std::vector<HeteroType> &types = match.world().types();
  const double player_rand = params.server().real("player_rand");

  std::vector<std::set<int>> candidates(World::TEAM_SIZE + 1);
  for (int unum = 2; unum <= World::TEAM_SIZE; ++unum) {
    for (const HeteroType &type : types) {
      candidates[unum].insert(type.id);
    }
  }
  match.begin();
  std::vector<Observed> before(World::TEAM_SIZE + 1);
  bool was_play_on = false;
  for (int step = 0; step < 1200 && !match.referee().over(); ++step) {
    const StepEvents events = match.step();
    const bool play_on = match.referee().isPlayOn() && events.referee_texts.empty();
    for (int unum = 2; unum <= World::TEAM_SIZE; ++unum) {
      const PlayerState &player = match.world().player(zanto::RIGHT, unum);
      const Observed &last = before[unum];
      const double noise = last.vel.length() * player_rand;
      const bool turned = std::fabs(player.body - last.body) > 0.5;
      if (was_play_on && play_on && turned && noise >= 1e-5 &&
          !mayHaveBumped(match.world(), player)) {
        for (auto it = candidates[unum].begin(); it != candidates[unum].end();) {
          const double d = types[*it].player_decay;
          const bool fits = std::fabs((player.vel.x - d * last.vel.x) / d) <= noise + 1e-7 &&
                            std::fabs((player.vel.y - d * last.vel.y) / d) <= noise + 1e-7;
          it = fits ? std::next(it) : candidates[unum].erase(it);
        }
        ASSERT_TRUE(candidates[unum].count(player.type)) << "true type of " << unum << " ruled out";
      }
      before[unum] = Observed{player.pos, player.vel, player.body};
    }
    was_play_on = play_on;
  }
  for (int unum = 2; unum <= World::TEAM_SIZE; ++unum) {
    EXPECT_EQ(candidates[unum], std::set<int>{match.world().player(zanto::RIGHT, unum).type})
        << "player " << unum;
  }
}

} // namespace
} // namespace practice
