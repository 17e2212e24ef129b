#include "zanto/coach/global_visual_sensor.h"
#include "zanto/coach/global_world_model.h"
#include "zanto/param/player_param.h"
#include "zanto/param/player_type.h"
#include "zanto/param/player_type_set.h"
#include "zanto/param/server_param.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace zanto {
namespace {

bool startsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

/// Feeds the recorded match to a world model the way the coach agent does:
/// parameters and types first, then views, referee modes and substitutions,
/// with the time standing still (and counting stopped views) in stopped modes.
class MatchReplay {
public:
  MatchReplay() { world_.assignOurSide(LEFT); } // the recording coach was TeamA's, on the left

  void feed(const std::string &line) {
    const char *text = line.c_str();
    if (startsWith(line, "(server_param ")) {
      ServerParam::instance().parse(text, 9.4);
      PlayerTypeSet::instance().rebuildDefaultType(ServerParam::instance());
      world_.resetFreeformAllowance();
    } else if (startsWith(line, "(player_param ")) {
      PlayerParam::instance().readParamMessage(text, 9.4);
    } else if (startsWith(line, "(player_type ")) {
      PlayerTypeSet::instance().addType(PlayerType(ServerParam::instance(), text, 9.4));
    } else if (startsWith(line, "(see_global ")) {
      seeGlobal(text);
    } else if (startsWith(line, "(hear ")) {
      hear(text);
    } else if (startsWith(line, "(change_player_type ")) {
      int unum = 0;
      int type = 0;
      const int read = std::sscanf(text, "(change_player_type %d %d", &unum, &type);
      if (read == 2) {
        world_.recordPlayerType(LEFT, unum, type);
      } else if (read == 1) {
        world_.recordPlayerType(RIGHT, unum, -1);
      }
    }
  }

  const CoachWorldModel &world() const { return world_; }

private:
  void seeGlobal(const char *text) {
    long cycle = 0;
    std::sscanf(text, "(see_global %ld", &cycle);
    now_ = (stopped_ && cycle == now_.cycle) ? SimTime(cycle, now_.stopped + 1) : SimTime(cycle, 0);
    sensor_.parse(text, 9.4, now_);
    world_.absorbVisual(sensor_, now_);
  }

  void hear(const char *text) {
    long cycle = 0;
    char sender[128];
    char words[128];
    const int read = std::sscanf(text, "(hear %ld %127s %127[^)]", &cycle, sender, words);
    if (read >= 1 && cycle != now_.cycle) {
      now_ = SimTime(cycle, 0);
    }
    if (read == 3 && std::strcmp(sender, "referee") == 0 && mode_.update(words, now_)) {
      stopped_ = mode_.isCycleStoppedMode();
      world_.applyPlayMode(mode_, now_);
    }
  }

  CoachWorldModel world_;
  CoachVisualSensor sensor_;
  PlayModeState mode_;
  SimTime now_;
  bool stopped_ = true;
};

/// Replays the whole recording and exits with 0 only if the analyzer reached
/// the expected conclusions; what differs goes to standard error.
void replayRecordedMatch() {
  std::ifstream recording(ZANTO_FIXTURES_DIR "/real_server_v9.4.txt");
  MatchReplay replay;
  testing::internal::CaptureStdout();
  std::string line;
  while (std::getline(recording, line)) {
    replay.feed(line);
  }
  const std::string announced = testing::internal::GetCapturedStdout();

  // At kick-off the server gave the opponents' field players the lowest
  // unused types in order of their numbers, so player u got type u - 1; at
  // half time the other coach substituted numbers 9 and 10. Every type the
  // analyzer settles on must fit, and no true type may ever be ruled out.
  std::ostringstream problems;
  const std::string expected = "[41, 0] TeamA Coach: determined opponent 4 type = 3\n"
                               "[74, 0] TeamA Coach: determined opponent 8 type = 7\n"
                               "[98, 0] TeamA Coach: determined opponent 3 type = 2\n"
                               "[285, 0] TeamA Coach: determined opponent 6 type = 5\n"
                               "[345, 0] TeamA Coach: determined opponent 2 type = 1\n";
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
