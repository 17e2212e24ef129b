/*
 * Checks the sensor against 530 recorded version 9.4 view messages. An independent oracle reads
 * each message with regular expressions and stream extraction, and its result is compared field by
 * field with the sensor's snapshot. One sensor is reused across all views, so the last test also
 * covers names kept across messages.
 */
#include "zanto/visual/coach_visual_sensor.h"

#include "support/fixture_messages.h"
#include "visual/visual_test_support.h"
#include "zanto/geometry/angle_deg.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

using visual_test::expectSamePlayer;
using visual_test::parseRecordingErrors;

// Loads every fixture line that starts a global view.
std::vector<std::string> realViews() {
  return support::fixtureMessages("real_server_v9.4.txt", "(see_global ");
}

// What a view shows, read independently of the sensor with regular
// expressions and stream extraction.
struct ShownView {
  long cycle = 0;
  Vec2D ball_pos;
  Vec2D ball_vel;
  std::vector<SeenPlayer> players;
  std::vector<std::string> teams;
};

// Gives LEFT to the first distinct name and RIGHT to every later one, recording names it has not
// seen. A third distinct name would also get RIGHT.
Side sideOfTeam(std::vector<std::string> &teams, const std::string &team) {
  for (std::size_t i = 0; i < teams.size(); ++i) {
    if (teams[i] == team) {
      return i == 0 ? LEFT : RIGHT;
    }
  }
  teams.push_back(team);
  return teams.size() == 1 ? LEFT : RIGHT;
}

// The match groups are team name, number, the optional " goalie" and the text of the numbers and
// tail. The tail is read token by token: a token starting with 't' sets tackle, and any other
// token is parsed by stod as a pointing direction, the last one winning.
SeenPlayer shownPlayer(const std::smatch &entry, std::vector<std::string> &teams) {
  SeenPlayer player;
  player.side = sideOfTeam(teams, entry[1].str());
  player.unum = std::stoi(entry[2].str());
  player.goalie = entry[3].matched;
  player.type = player.goalie ? 0 : -1;
  std::istringstream values(entry[4].str());
  double x, y, vx, vy, body, neck;
  values >> x >> y >> vx >> vy >> body >> neck;
  player.pos = Vec2D(x, y);
  player.vel = Vec2D(vx, vy);
  player.body = AngleDeg::normalizeAngle(body);
  // Face is normalised from the raw sum, as the sensor does.
  player.face = AngleDeg::normalizeAngle(body + neck);
  std::string token;
  while (values >> token) {
    if (token[0] == 't') {
      player.tackle_count = 1;
    } else {
      player.pointing_count = 1;
      player.pointing_dir = AngleDeg::normalizeAngle(std::stod(token));
    }
  }
  return player;
}

ShownView readShownView(const std::string &message) {
  static const std::regex time("^\\(see_global (\\d+) ");
  static const std::regex ball("\\(\\(b\\) (\\S+) (\\S+) (\\S+) (\\S+)\\)");
  // Only quoted names match, and group 4 stops at the entry's first ')', so it holds the six
  // numbers and any tail.
  static const std::regex player("\\(\\(p \"([^\"]+)\" (\\d+)( goalie)?\\)([^)]*)\\)");
  ShownView view;
  std::smatch match;
  if (std::regex_search(message, match, time)) {
    view.cycle = std::stol(match[1].str());
  }
  if (std::regex_search(message, match, ball)) {
    view.ball_pos = Vec2D(std::stod(match[1].str()), std::stod(match[2].str()));
    view.ball_vel = Vec2D(std::stod(match[3].str()), std::stod(match[4].str()));
  }
  for (std::sregex_iterator it(message.begin(), message.end(), player), end; it != end; ++it) {
    view.players.push_back(shownPlayer(*it, view.teams));
  }
  return view;
}

TEST(RealDataTest, EveryRealViewParsesAsItShows) {
  const std::vector<std::string> views = realViews();
  // The count ties the test to this exact fixture.
  ASSERT_EQ(530u, views.size());
  CoachVisualSensor sensor;
  std::size_t players_seen = 0;
  for (const std::string &message : views) {
    const ShownView shown = readShownView(message);
    SCOPED_TRACE("cycle " + std::to_string(shown.cycle));
    // Each view's time is its cycle with 0 as the second part.
    EXPECT_EQ("", parseRecordingErrors(sensor, message, 9.4, SimTime(shown.cycle, 0)));
    EXPECT_EQ(SimTime(shown.cycle, 0), sensor.time());
    EXPECT_EQ(shown.ball_pos, sensor.ball().pos);
    EXPECT_EQ(shown.ball_vel, sensor.ball().vel);
    ASSERT_EQ(shown.players.size(), sensor.players().size());
    for (std::size_t i = 0; i < shown.players.size(); ++i) {
      expectSamePlayer(shown.players[i], sensor.players()[i]);
    }
    players_seen += shown.players.size();
  }
  // With 530 views this needs about 19 players per view on average, so it fails if the oracle's
  // regular expression stops matching entries.
  EXPECT_GT(players_seen, 10000u) << "the oracle found the players of the real views";
  EXPECT_EQ("TeamA", sensor.leftTeamName());
  EXPECT_EQ("TeamB", sensor.rightTeamName());
}

// The first recorded view shows only TeamA's eleven players, led by its goalie.
TEST(RealDataTest, TheLeftTeamIsNamedBeforeTheRightOneJoins) {
  const std::vector<std::string> views = realViews();
  ASSERT_FALSE(views.empty());
  CoachVisualSensor sensor;
  EXPECT_EQ("", parseRecordingErrors(sensor, views.front(), 9.4, SimTime(0, 0)));
  EXPECT_EQ(11u, sensor.players().size());
  EXPECT_EQ("TeamA", sensor.leftTeamName());
  EXPECT_EQ("", sensor.rightTeamName());
  EXPECT_TRUE(sensor.players()[0].goalie);
}

} // namespace
} // namespace zanto
