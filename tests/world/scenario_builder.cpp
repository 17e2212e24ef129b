/*
 * Builds a test scene of players and a ball and renders it as a see_global message. Players live
 * in one map keyed by team index and uniform number, so placeLineUp, drift and edits made through
 * player() all change the same entries. seeGlobal prints them in key order. The ball is held as x,
 * y, vx, vy.
 */
#include "world/scenario_builder.h"

#include <sstream>

namespace zanto {
namespace test {

namespace {

int teamIndex(Side side) {
  return side == LEFT ? 0 : 1;
}

} // namespace

ScenarioBuilder::ScenarioBuilder(const std::string &left_team, const std::string &right_team)
    : team_name_{left_team, right_team} {}

PlayerState &ScenarioBuilder::player(Side side, int unum) {
  // operator[] default-constructs a missing entry, so this also adds the player.
  return players_[std::make_pair(teamIndex(side), unum)];
}

void ScenarioBuilder::removePlayer(Side side, int unum) {
  players_.erase(std::make_pair(teamIndex(side), unum));
}

void ScenarioBuilder::setBall(double x, double y, double vx, double vy) {
  ball_[0] = x;
  ball_[1] = y;
  ball_[2] = vx;
  ball_[3] = vy;
}

void ScenarioBuilder::placeLineUp() {
  for (int unum = 1; unum <= 11; ++unum) {
    for (Side side : {LEFT, RIGHT}) {
      PlayerState state;
      const double sign = side == LEFT ? -1.0 : 1.0;
      // Two rows per half, 5 m apart across, well inside the field.
      state.x = sign * (unum == 1 ? 45.0 : 15.0 + 10.0 * (unum % 2));
      // Field players step 5 m across: number 2 at y = -25, number 11 at y = 20.
      state.y = unum == 1 ? 0.0 : -25.0 + 5.0 * (unum - 2);
      state.goalie = unum == 1;
      player(side, unum) = state;
    }
  }
}

// Positions move by the old velocity before it decays, so the next view shows the decayed speed.
void ScenarioBuilder::drift(double player_decay, double ball_decay) {
  for (auto &entry : players_) {
    PlayerState &state = entry.second;
    state.x += state.vx;
    state.y += state.vy;
    state.vx *= player_decay;
    state.vy *= player_decay;
  }
  ball_[0] += ball_[2];
  ball_[1] += ball_[3];
  ball_[2] *= ball_decay;
  ball_[3] *= ball_decay;
}

std::string ScenarioBuilder::seeGlobal(long cycle) const {
  std::ostringstream text;
  // Twelve digits keep small drifts and decays visible in the text.
  text.precision(12);
  text << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) " << ball_[0] << ' '
       << ball_[1] << ' ' << ball_[2] << ' ' << ball_[3] << ')';
  // Left players (index 0) come first, each side by ascending number.
  for (const auto &entry : players_) {
    const PlayerState &state = entry.second;
    text << " ((p \"" << team_name_[entry.first.first] << "\" " << entry.first.second
         << (state.goalie ? " goalie" : "") << ") " << state.x << ' ' << state.y << ' ' << state.vx
         << ' ' << state.vy << ' ' << state.body << ' ' << state.neck;
    if (state.pointing) {
      text << ' ' << state.point_dir;
    }
    if (state.tackling) {
      text << " t";
    }
    text << ')';
  }
  text << ')';
  return text.str();
}

} // namespace test
} // namespace zanto
