#include "world/match_replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace zanto {
namespace {

/// Replays the whole recording and exits with 0 only if the analyzer reached
/// the expected conclusions; what differs goes to standard error.
void replayRecordedMatch() {
  std::ifstream recording(ZANTO_FIXTURES_DIR "/real_server_v9.4.txt");
  test::MatchReplay replay(9.4, false);
  std::string line;
  while (std::getline(recording, line)) {
    replay.feed(line);
  }
  const std::string &announced = replay.announced();

  // At kick-off the server gave the opponents' field players the lowest
  // unused types in order of their numbers, so player u got type u - 1; at
  // half time the other coach substituted numbers 9 and 10. Every type the
  // analyzer settles on must fit, and no true type may ever be ruled out.
  std::ostringstream problems;
  const std::string expected = "[41, 0] determined opponent 4 type = 3\n"
                               "[74, 0] determined opponent 8 type = 7\n"
                               "[98, 0] determined opponent 3 type = 2\n"
                               "[285, 0] determined opponent 6 type = 5\n"
                               "[345, 0] determined opponent 2 type = 1\n";
  if (announced != expected) {
    problems << "announced:\n" << announced;
  }
  const CoachWorldModel &world = replay.world();
  const int final_types[11] = {0, 1, 2, 3, -1, 5, -1, 7, -1, -1, -1};
  for (int unum = 1; unum <= 11; ++unum) {
    if (world.playerTypeOf(RIGHT, unum) != final_types[unum - 1]) {
      problems << "opponent " << unum << " has type " << world.playerTypeOf(RIGHT, unum) << '\n';
    }
  }
  for (int unum : {5, 7, 11}) {
    if (world.analyzer().opponents()[unum - 1].ruled_out.at(unum - 1) != 0) {
      problems << "opponent " << unum << " lost its true type\n";
    }
  }
  std::cerr << problems.str();
  std::exit(problems.str().empty() ? 0 : 1);
}

// The match brings its own server parameters and eighteen player types,
// which replace the process-wide sets; a child process keeps them away from
// the other tests.
TEST(RealMatchDeathTest, AnalyzerFindsTheTypesTheServerGaveTheOpponents) {
  EXPECT_EXIT(replayRecordedMatch(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zanto
