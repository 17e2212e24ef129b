// The formation analysis over a whole real game in which both teams play
// formations and each switches once, against the truth of the fixtures'
// README.
#include "support/formation_score.h"
#include "world/match_replay.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zanto {
namespace {

using support::FormationFigures;
using support::FormationRow;

const char *const GAME = ZANTO_FIXTURES_DIR "/real_game_v19_formations.coach.txt.gz";

struct TrueHome {
  int unum;
  int line;
  int place;
  double x;
  double y;
};

// The homes in the team's own frame, its goal at x = -52.5.
const TrueHome FOUR_ONE_FOUR_ONE[] = {{2, 1, 1, -31.4, -16.8}, {3, 1, 2, -31.4, -6.4},
                                      {4, 1, 3, -31.4, 6.4},   {5, 1, 4, -31.4, 16.8},
                                      {6, 2, 1, -23.8, 0.0},   {7, 3, 1, -14.4, -16.0},
                                      {8, 3, 2, -14.4, -5.6},  {9, 3, 3, -14.4, 5.6},
                                      {10, 3, 4, -14.4, 16.0}, {11, 4, 1, -2.5, 0.0}};
const TrueHome THREE_FOUR_THREE[] = {
    {2, 1, 1, -29.8, -12.0}, {3, 1, 2, -29.8, 0.0}, {4, 1, 3, -29.8, 12.0}, {5, 2, 1, -17.8, -16.8},
    {6, 2, 2, -17.8, -5.6},  {7, 2, 3, -17.8, 5.6}, {8, 2, 4, -17.8, 16.8}, {9, 3, 1, -6.0, -13.6},
    {10, 3, 2, -4.2, 0.0},   {11, 3, 3, -6.0, 13.6}};

template <std::size_t N>
void addTruth(std::vector<FormationRow> &rows, long cycle, char side, const char *name,
              const TrueHome (&homes)[N]) {
  const double sign = side == 'l' ? 1.0 : -1.0;
  for (const TrueHome &home : homes) {
    rows.push_back(FormationRow{cycle, side, name, home.unum, home.line, home.place,
                                Vec2D(sign * home.x, sign * home.y)});
  }
}

std::vector<FormationRow> truth() {
  std::vector<FormationRow> rows;
  addTruth(rows, 0, 'l', "4-1-4-1", FOUR_ONE_FOUR_ONE);
  addTruth(rows, 2100, 'l', "3-4-3", THREE_FOUR_THREE);
  addTruth(rows, 0, 'r', "3-4-3", THREE_FOUR_THREE);
  addTruth(rows, 4500, 'r', "4-1-4-1", FOUR_ONE_FOUR_ONE);
  return rows;
}

std::string temporaryPath(const char *name) {
  return ::testing::TempDir() + name;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Replays the game with the analysis on, its log at `log_path`. The game
/// brings its own server parameters, which replace the process-wide ones:
/// a child process keeps them away from the other tests.
void replayGame(const std::string &log_path) {
  test::MatchReplay replay(19, false);
  replay.analyzeFormations(log_path);
  gzFile file = gzopen(GAME, "rb");
  if (file == nullptr) {
    std::exit(2);
  }
  std::string line;
  char buffer[16384];
  while (gzgets(file, buffer, sizeof(buffer)) != nullptr) {
    line += buffer;
    if (line.empty() || line.back() != '\n') {
      continue;
    }
    line.pop_back();
    replay.feed(line);
    line.clear();
  }
  gzclose(file);
  std::exit(0);
}

TEST(FormationRealGameDeathTest, NamesBothTeamsPlansAndTheirSwitches) {
  const std::string log_path = temporaryPath("real_game_formations.csv");
  EXPECT_EXIT(replayGame(log_path), testing::ExitedWithCode(0), "");
  const std::vector<FormationRow> rows = support::readFormationRows(readFile(log_path));
  ASSERT_FALSE(rows.empty());
  const FormationFigures figures = support::scoreFormations(rows, truth(), {0, 3000}, 3000);
  std::cout << figures.table();
  EXPECT_GE(figures.names, 0.80);
  EXPECT_GE(figures.lines, 0.92);
  EXPECT_LE(figures.home_median, 1.5);
  EXPECT_LE(figures.home_p90, 4.0);
  EXPECT_EQ(figures.switches, 2);
  EXPECT_LE(figures.most_unexplained, 2);
  // At least every 50 cycles of play, and nothing named before play was seen.
  EXPECT_EQ("unknown", rows.front().formation);
}

} // namespace
} // namespace zanto
