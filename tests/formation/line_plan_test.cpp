/*
 * Checks that LinePlan::split sorts home positions into lines from the back and numbers the
 * players inside each line. Each test builds a per-number table of homes with homesOf and splits
 * it with 4.5 as the second argument. It then compares the formation name, the count per line,
 * each player's line and place, or whole plans for equality.
 */
#include "zanto/formation/line_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace zanto {
namespace {

struct Home {
  int unum;
  double x;
  double y;
};

// Slot unum - 1 holds each given home and every other slot stays INVALID_VECTOR, so numbers must
// lie in 1..PLAYERS_PER_TEAM; no case here gives number 1.
std::array<Vec2D, PLAYERS_PER_TEAM> homesOf(const std::vector<Home> &homes) {
  std::array<Vec2D, PLAYERS_PER_TEAM> table;
  table.fill(INVALID_VECTOR);
  for (const Home &home : homes) {
    table[home.unum - 1] = Vec2D(home.x, home.y);
  }
  return table;
}

TEST(LinePlan, CountsThePlayersOfEachLineFromTheBack) {
  const struct {
    const char *name;
    std::vector<Home> homes;
  } cases[] = {
      {"4-1-4-1",
       {{2, -31.4, -16.8},
        {3, -31.4, -6.4},
        {4, -31.4, 6.4},
        {5, -31.4, 16.8},
        {6, -23.8, 0.0},
        {7, -14.4, -16.0},
        {8, -14.4, -5.6},
        {9, -14.4, 5.6},
        {10, -14.4, 16.0},
        {11, -2.5, 0.0}}},
      // A line need not be straight: the centre forward stands 1.8 m ahead.
      {"3-4-3",
       {{2, -29.8, -12.0},
        {3, -29.8, 0.0},
        {4, -29.8, 12.0},
        {5, -17.8, -16.8},
        {6, -17.8, -5.6},
        {7, -17.8, 5.6},
        {8, -17.8, 16.8},
        {9, -6.0, -13.6},
        {10, -4.2, 0.0},
        {11, -6.0, 13.6}}},
      // Fewer players, in any order of numbers.
      {"2-1", {{11, -30.0, 5.0}, {2, -30.5, -5.0}, {7, -10.0, 0.0}}},
      {"unknown", {}},
  };
  for (const auto &c : cases) {
    // An empty table is named "unknown".
    EXPECT_EQ(c.name, LinePlan::split(homesOf(c.homes), 4.5).name()) << c.name;
  }
}

TEST(LinePlan, PlacesEachPlayerInItsLineFromLeastY) {
  const LinePlan plan = LinePlan::split(
      homesOf({{9, -10.0, 8.0}, {4, -30.0, 9.0}, {3, -31.0, -9.0}, {10, -11.0, -7.0}}), 4.5);
  // Numbers 3 and 4 at x -31 and -30 form the first line, and 9 and 10 at x -11 and -10 the
  // second, giving two per line.
  EXPECT_EQ((std::vector<int>{2, 2}), plan.lines);
  const struct {
    int unum, line, place;
  } roles[] = {{3, 1, 1}, {4, 1, 2}, {10, 2, 1}, {9, 2, 2}, {2, 0, 0}};
  for (const auto &role : roles) {
    EXPECT_EQ(role.line, plan.line[role.unum - 1]) << role.unum;
    EXPECT_EQ(role.place, plan.place[role.unum - 1]) << role.unum;
  }
}

TEST(LinePlan, PlansDifferWhenPlayersSwapPlaces) {
  const LinePlan before = LinePlan::split(homesOf({{2, -30.0, -5.0}, {3, -30.0, 5.0}}), 4.5);
  const LinePlan after = LinePlan::split(homesOf({{2, -30.0, 5.0}, {3, -30.0, -5.0}}), 4.5);
  EXPECT_EQ(before.name(), after.name());
  // The name stays the same, but each number's place changes, so the plans compare unequal.
  EXPECT_NE(before, after);
}

} // namespace
} // namespace zanto
