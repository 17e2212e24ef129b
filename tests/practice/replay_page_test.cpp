// The replay page loaded in a real browser (headless Chromium): the script
// draws the pitch and the 23 objects, steps through the match, plays it and
// plots the players' stamina.

#include "scripted_game.h"
#include "support/browser.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zanto::support::attribute;
using zanto::support::DrawnObject;
using zanto::support::drawnObjects;
using zanto::support::findBrowser;
using zanto::support::renderedDocument;
using zanto::support::tagsOfClass;
using zanto::support::tagWithId;

/// The text of the timeline entry that holds part, empty when there is none.
std::string timelineText(const std::string &document, const std::string &part) {
  return zanto::support::timelineEntry(document, part).second;
}

int countOf(const std::string &text, const std::string &part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(ReplayPageInABrowser, DrawsThePitchStepsThroughTheMatchAndPlaysIt) {
  const std::string browser = findBrowser();
  if (browser.empty()) {
    GTEST_SKIP() << "no chromium on this machine";
  }
  const std::string page = practice_test::temporaryFile("replay.html");
  // What the coach printed when it found opponent 4's type, before it told its players.
  const std::string coach_output = practice_test::temporaryFile("coach.out");
  std::ofstream(coach_output) << "[0, 2] TeamA Coach: determined opponent 4 type = 5\n";
  const practice_test::ScriptedGame game = practice_test::playScriptedGame(
      {"--param", "half_time=2", "--param", "kick_off_wait=5", "--sub", "5,4,13", "--replay", page,
       "--coach_output", coach_output},
      {"(change_player_type 2 3)",
       "(say (freeform \"(player_types (1 0)(2 0)(3 0)(4 5)(5 0)(6 0)(7 0)(8 0)(9 0)(10 0)(11 "
       "0))\"))"});
  ASSERT_EQ(game.status, 0) << game.output;
  EXPECT_NE(game.output.find("replay page: " + page), std::string::npos) << game.output;
  const std::string url = "file://" + page;
  const std::string before = renderedDocument(browser, url + "#step=0");
  const std::string during = renderedDocument(browser, url + "#step=40");
  const std::string playing =
      renderedDocument(browser, url + "#play", {"--virtual-time-budget=5000"});
  std::remove(page.c_str());
  std::remove(coach_output.c_str());
  ASSERT_NE(before.find("data-ready=\"1\""), std::string::npos) << before.substr(0, 2000);

  // The pitch: its outline, halfway line, centre circle, both penalty and goal areas and goals.
  const std::size_t lines_start = before.find("id=\"field-lines\"");
  ASSERT_NE(lines_start, std::string::npos);
  const std::string lines =
      before.substr(lines_start, before.find("</g>", lines_start) - lines_start);
  EXPECT_GE(countOf(lines, "<rect"), 7);
  EXPECT_GE(countOf(lines, "<circle"), 2);
  EXPECT_EQ(countOf(lines, "<line"), 1);

  // The ball and 22 numbered players, on the pitch.
  const std::map<std::string, DrawnObject> at_start = drawnObjects(before);
  const std::map<std::string, DrawnObject> in_play = drawnObjects(during);
  ASSERT_EQ(at_start.size(), 23u);
  ASSERT_EQ(in_play.size(), 23u);
  std::set<std::string> expected{"ball"};
  for (int unum = 1; unum <= 11; ++unum) {
    expected.insert("l" + std::to_string(unum));
    expected.insert("r" + std::to_string(unum));
  }
  int moved = 0;
  for (const auto &[id, object] : at_start) {
    ASSERT_EQ(expected.count(id), 1u) << id;
    if (id != "ball") {
      EXPECT_EQ(object.label, id.substr(1)) << id;
    }
    EXPECT_LT(std::abs(object.x), 60.0) << id;
    EXPECT_LT(std::abs(object.y), 40.0) << id;
    const DrawnObject &later = in_play.at(id);
    moved += later.x != object.x || later.y != object.y ? 1 : 0;
  }
  EXPECT_GE(moved, 5) << "stepping from step 0 to step 40 moved only " << moved << " objects";
  EXPECT_EQ(attribute(tagWithId(before, "pitch"), "data-frame"), "0");
  EXPECT_EQ(attribute(tagWithId(during, "pitch"), "data-frame"), "40");

  // The timeline beside the pitch.
  for (const char *kind :
       {"coach_type_change", "freeform", "named_type", "kick_off_rule", "substitution"}) {
    EXPECT_NE(before.find(std::string("data-kind=\"") + kind + "\""), std::string::npos) << kind;
  }
  EXPECT_NE(before.find(">Practice match: TeamA (left) against Opponents (right)<"),
            std::string::npos);
  // A named type: whether it was correct, when the coach found it and when it told it.
  EXPECT_EQ(timelineText(before, "TeamA coach named Opponents (r) player 4 as type 5"),
            "[0] TeamA coach named Opponents (r) player 4 as type 5, wrong: it is of type 0; found "
            "at cycle 0, told at cycle 0");

  // The first player's stamina, effort, recovery and capacity over the match.
  const std::vector<std::string> curves = tagsOfClass(before, "path", "curve");
  ASSERT_EQ(curves.size(), 4u);
  for (const std::string &curve : curves) {
    EXPECT_GT(std::atoi(attribute(curve, "data-points").c_str()), 20) << curve;
  }

  // Played from the start, the page moves on by itself.
  const std::string frame = attribute(tagWithId(playing, "pitch"), "data-frame");
  ASSERT_FALSE(frame.empty()) << playing.substr(0, 2000);
  EXPECT_GT(std::atoi(frame.c_str()), 10);
}

} // namespace
