// Cost of the formation analysis per view, over the whole real game in which
// both teams play formations and switch: every global view of play, both
// teams, as the world model's analysis hands them on.
#include "replay/line_scanner.h"
#include "replay/log_file.h"
#include "zanto/formation/formation_analysis.h"
#include "zanto/visual/coach_visual_sensor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zanto::FormationAnalysis;
using zanto::TeamSnapshot;

struct PlayView {
  TeamSnapshot left;
  TeamSnapshot right;
};

// The views of play on (the referee's word), read once.
const std::vector<PlayView> &playViews() {
  static const std::vector<PlayView> views = [] {
    std::vector<PlayView> found;
    const std::vector<std::string> messages = replay::splitLines(
        replay::LogFile::read(ZANTO_FIXTURES_DIR "/real_game_v19_formations.coach.txt.gz").text);
    zanto::CoachVisualSensor sensor;
    bool play_on = false;
    for (const std::string &message : messages) {
      char mode[64];
      if (std::sscanf(message.c_str(), "(hear %*d referee %63[^)])", mode) == 1) {
        play_on = std::strcmp(mode, "play_on") == 0;
        continue;
      }
      long cycle = 0;
      if (!play_on || std::sscanf(message.c_str(), "(see_global %ld", &cycle) != 1) {
        continue;
      }
      sensor.parse(message.c_str(), 19, zanto::SimTime(cycle, 0));
      PlayView view;
      view.left.cycle = view.right.cycle = cycle;
      view.left.ball = view.right.ball = sensor.ball().pos;
      for (const zanto::SeenPlayer &player : sensor.players()) {
        if (zanto::isUnum(player.unum) && !player.goalie) {
          TeamSnapshot &team = player.side == zanto::LEFT ? view.left : view.right;
          team.players[player.unum - 1] = player.pos;
          team.velocities[player.unum - 1] = player.vel;
        }
      }
      found.push_back(view);
    }
    return found;
  }();
  return views;
}

// One iteration is one view of both teams; the analyses start over with each
// pass through the game.
void formationAnalysisPerView(benchmark::State &state) {
  const std::vector<PlayView> &views = playViews();
  FormationAnalysis left(zanto::LEFT);
  FormationAnalysis right(zanto::RIGHT);
  std::size_t at = 0;
  for (auto _ : state) {
    if (at == views.size()) {
      state.PauseTiming();
      left.restart();
      right.restart();
      at = 0;
      state.ResumeTiming();
    }
    left.observe(views[at].left);
    right.observe(views[at].right);
    ++at;
  }
  benchmark::DoNotOptimize(left.formation().name);
  benchmark::DoNotOptimize(right.formation().name);
  state.SetItemsProcessed(state.iterations());
  state.counters["views"] = static_cast<double>(views.size());
}
BENCHMARK(formationAnalysisPerView);

} // namespace
