// Replays of the two real-server recordings with motion analysis on and off.
// In both, TeamB's field player u had type u - 1 from the first kick-off, and
// the other coach changed 9 to type 17 and 10 to type 16 later on; the coach
// heard only that their types changed.
#include "world/match_replay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

/// One stretch in which an opponent's type was unknown to the coach.
struct Episode {
  int unum = 0;
  int truth = 0;
  long hidden_at = 0;
  int views_of_play = 0; ///< views of free play until it was named
  long named_at = -1;
  int named_type = -1;
};

struct Outcome {
  std::vector<Episode> episodes;
  std::string announced; ///< what the analyzer found out
  std::string wrong;     ///< every moment a known type differed from the truth
};

/// Play on, or a set play in which the referee was not keeping the player
/// away from the ball.
bool isViewOfPlay(const CoachWorldModel &world, int unum) {
  const PlayModeKind kind = world.playMode().kind();
  const bool set_play =
      kind == KickIn || kind == FreeKick || kind == CornerKick || kind == GoalKick;
  return kind == PlayOn || (set_play && !world.analyzer().opponents()[unum - 1].excluded);
}

int trueSubstitute(int unum) {
  return unum == 9 ? 17 : unum == 10 ? 16 : -1;
}

class EpisodeTracker {
public:
  void hide(int unum, long cycle) {
    // A change after the kick-off is the other coach's substitution.
    const int truth = cycle > 0 ? trueSubstitute(unum) : unum - 1;
    open_[unum - 1] = static_cast<int>(outcome_.episodes.size());
    outcome_.episodes.push_back(Episode{unum, truth, cycle});
  }

  void view(const CoachWorldModel &world) {
    for (int unum = 1; unum <= 11; ++unum) {
      if (open_[unum - 1] < 0) {
        continue;
      }
      Episode &episode = outcome_.episodes[open_[unum - 1]];
      const int type = world.playerTypeOf(RIGHT, unum);
      if (episode.named_at < 0 && isViewOfPlay(world, unum)) {
        ++episode.views_of_play;
      }
      if (type == -1) {
        continue;
      }
      if (episode.named_at < 0) {
        episode.named_at = world.time().cycle;
        episode.named_type = type;
      }
      if (type != episode.truth) {
        outcome_.wrong += "cycle " + std::to_string(world.time().cycle) + ": opponent " +
                          std::to_string(unum) + " has type " + std::to_string(type) + '\n';
      }
    }
  }

  Outcome &outcome() { return outcome_; }

private:
  std::array<int, 11> open_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  Outcome outcome_;
};

Outcome replay(const std::string &file, double version, bool motion_analysis) {
  std::ifstream recording(std::string(ZANTO_FIXTURES_DIR) + "/" + file);
  test::MatchReplay match(version, motion_analysis);
  EpisodeTracker tracker;
  std::string line;
  while (std::getline(recording, line)) {
    match.feed(line);
    int unum = 0;
    int type = 0;
    if (std::sscanf(line.c_str(), "(change_player_type %d %d", &unum, &type) == 1 && 1 <= unum &&
        unum <= 11) {
      tracker.hide(unum, match.world().time().cycle);
    } else if (line.compare(0, 12, "(see_global ") == 0) {
      tracker.view(match.world());
    }
  }
  tracker.outcome().announced = match.announced();
  return tracker.outcome();
}

std::string describe(const Episode &episode) {
  std::ostringstream text;
  text << "opponent " << episode.unum << " (type " << episode.truth << ", hidden at cycle "
       << episode.hidden_at << "): ";
  if (episode.named_at < 0) {
    text << "never named";
  } else {
    text << "named " << episode.named_type << " at cycle " << episode.named_at << ", view of play "
         << episode.views_of_play;
  }
  return text.str();
}

/// Exits with 0 when every hidden opponent was named rightly within three
/// views of play; the account of every player goes to standard error.
void replayWithMotion(const std::string &file, double version) {
  const Outcome outcome = replay(file, version, true);
  bool good = outcome.wrong.empty() && outcome.episodes.size() == 12;
  for (const Episode &episode : outcome.episodes) {
    std::cerr << describe(episode) << '\n';
    good = good && episode.named_at >= 0 && episode.views_of_play <= 3 &&
           episode.named_type == episode.truth;
  }
  std::cerr << outcome.wrong << outcome.announced << std::flush;
  std::exit(good ? 0 : 1);
}

TEST(MotionReplayDeathTest, NamesEveryHiddenOpponentOfTheProtocol9Recording) {
  EXPECT_EXIT(replayWithMotion("real_server_v9.4.txt", 9.4), testing::ExitedWithCode(0), "");
}

TEST(MotionReplayDeathTest, NamesEveryHiddenOpponentOfTheProtocol19Recording) {
  EXPECT_EXIT(replayWithMotion("real_server_v19.txt", 19.0), testing::ExitedWithCode(0), "");
}

/// Exits with 0 when the analysis without motion announced exactly the
/// expected lines and never held a wrong type.
void replayWithoutMotion(const std::string &file, double version, const std::string &expected) {
  const Outcome outcome = replay(file, version, false);
  std::cerr << outcome.wrong << outcome.announced << std::flush;
  std::exit(outcome.wrong.empty() && outcome.announced == expected ? 0 : 1);
}

// The protocol 9 recording without motion analysis is the real match test's.
TEST(MotionReplayDeathTest, WithoutMotionTheProtocol19RecordingGivesTheTurnAndKickAnalysis) {
  const std::string expected = "[69, 0] determined opponent 7 type = 6\n"
                               "[72, 0] determined opponent 9 type = 8\n"
                               "[99, 0] determined opponent 5 type = 4\n"
                               "[101, 0] determined opponent 11 type = 10\n"
                               "[299, 0] determined opponent 2 type = 1\n"
                               "[376, 0] determined opponent 8 type = 7\n";
  EXPECT_EXIT(replayWithoutMotion("real_server_v19.txt", 19.0, expected),
              testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zanto
