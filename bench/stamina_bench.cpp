// Cost of following one global view of 22 players in the stamina model.
#include "zanto/stamina/stamina_model.h"
#include "zanto/visual/seen_player.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using zanto::SeenPlayer;
using zanto::SimTime;
using zanto::StaminaModel;
using zanto::Vec2D;

const int VIEWS = 64;

/// A loop of views in which every player dashes at its own power and turns
/// now and then, and every eighth step bounces off someone, so the model
/// reads plain dashes, dashes at an angle and collisions.
std::vector<std::vector<SeenPlayer>> viewLoop() {
  std::vector<std::vector<SeenPlayer>> views(VIEWS);
  std::vector<SeenPlayer> players;
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    for (int unum = 1; unum <= 11; ++unum) {
      SeenPlayer player;
      player.side = side;
      player.unum = unum;
      player.goalie = unum == 1;
      player.pos = Vec2D(side == zanto::LEFT ? -5.0 * unum : 5.0 * unum, 3.0 * unum - 18.0);
      player.vel = Vec2D(0.0, 0.0);
      player.body = 20.0 * unum;
      players.push_back(player);
    }
  }
  for (int view = 0; view < VIEWS; ++view) {
    for (std::size_t i = 0; i < players.size(); ++i) {
      SeenPlayer &player = players[i];
      const double push = 0.006 * (40.0 + 5.0 * static_cast<double>(i % 12));
      const double angle = (player.body + (view % 5 == 0 ? 60.0 : 0.0)) * M_PI / 180.0;
      const Vec2D moved = player.vel + Vec2D(push * std::cos(angle), push * std::sin(angle));
      player.pos = player.pos + moved;
      player.vel = moved * 0.4;
      if ((view + static_cast<int>(i)) % 8 == 0) {
        player.vel = player.vel * -0.1;
      }
      if (view % 16 == 15) {
        player.body += 90.0;
      }
    }
    views[view] = players;
  }
  return views;
}

void staminaModelObserve(benchmark::State &state) {
  const auto views = viewLoop();
  StaminaModel model{zanto::StaminaRules(), zanto::TypeRules()};
  long cycle = 0;
  for (auto _ : state) {
    model.observe(SimTime(cycle, 0), views[cycle % VIEWS]);
    ++cycle;
  }
  benchmark::DoNotOptimize(model.estimate(zanto::LEFT, 9));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(staminaModelObserve);

} // namespace
