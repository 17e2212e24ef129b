// The recorded real-server sessions handed to the coach agent as the loop
// hands them over, once as recorded and once with one forged message in
// them: a datagram that claims the server's address carries a cycle the
// server's clock cannot have reached. The forged message must change nothing
// of the whole run: not one row of the stamina log, not one type the coach
// knows.
#include "support/fixture_messages.h"
#include "support/recording_sink.h"
#include "zanto/coach/coach_agent.h"
#include "zanto/game/play_mode_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

/// A coach that decides nothing: only what it makes of the messages counts.
class ReplayedCoach : public CoachAgent {
public:
  using CoachAgent::dispatch;
  using CoachAgent::mutableWorld;
  using CoachAgent::setWallClock;

protected:
  void decide() override {}
};

/// What a run left: the stamina log, every change of a type the coach knew
/// (with the clock's time), the warnings and how the game stood at the end.
struct Run {
  std::string stamina_log;
  std::vector<std::string> types;
  std::vector<std::string> warnings;
  SimTime end_time;
  bool game_over = false;
};

/// The wall clock of a replay: frozen, or at the server's pace, where each
/// view comes a step after the view of the cycle before.
class ReplayClock {
public:
  explicit ReplayClock(int msec_per_cycle) : msec_per_cycle_(msec_per_cycle) {}
  std::chrono::steady_clock::time_point now() const { return now_; }
  void arrive(const std::string &message) {
    if (message.compare(0, 12, "(see_global ") == 0) {
      const long cycle = std::atol(message.c_str() + 12);
      now_ = std::max(now_, std::chrono::steady_clock::time_point() +
                                std::chrono::milliseconds(cycle * msec_per_cycle_));
    }
  }

private:
  long msec_per_cycle_;
  std::chrono::steady_clock::time_point now_{};
};

Run replay(const std::vector<std::string> &messages, int msec_per_cycle = 0) {
  const std::string log_path =
      testing::TempDir() + "forged_message_stamina_" + std::to_string(::getpid()) + ".csv";
  zanto_test::RecordingSink sink;
  ReplayClock clock(msec_per_cycle);
  ReplayedCoach coach;
  coach.setReportSink(sink);
  coach.setWallClock([&clock] { return clock.now(); });
  coach.mutableWorld().useMotionAnalysis(true);
  coach.mutableWorld().openStaminaLog(log_path);
  Run run;
  std::array<std::array<int, 11>, 2> known;
  for (auto &side : known) {
    side.fill(-1);
  }
  for (const std::string &message : messages) {
    clock.arrive(message);
    coach.dispatch(message.c_str());
    for (int side = 0; side < 2; ++side) {
      for (int unum = 1; unum <= 11; ++unum) {
        const int type = coach.world().playerTypeOf(side == 0 ? LEFT : RIGHT, unum);
        if (type != known[side][unum - 1]) {
          known[side][unum - 1] = type;
          std::ostringstream change;
          change << coach.world().time() << " " << (side == 0 ? 'l' : 'r') << unum << " " << type;
          run.types.push_back(change.str());
        }
      }
    }
  }
  coach.mutableWorld().closeStaminaLog();
  std::ifstream log(log_path);
  run.stamina_log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  std::remove(log_path.c_str());
  for (const Report &report : sink.reports) {
    if (formatReport(report).find("***WARNING***") != std::string::npos) {
      run.warnings.push_back(formatReport(report));
    }
  }
  run.end_time = coach.world().clock().now();
  run.game_over = coach.world().playMode().isGameOver();
  return run;
}

/// The recording with `forged` put in after the global view of `cycle`.
std::vector<std::string> withForged(std::vector<std::string> messages, long cycle,
                                    const std::string &forged) {
  const std::string view = "(see_global " + std::to_string(cycle) + " ";
  for (auto it = messages.begin(); it != messages.end(); ++it) {
    if (it->compare(0, view.size(), view) == 0) {
      messages.insert(it + 1, forged);
      return messages;
    }
  }
  ADD_FAILURE() << "no view of cycle " << cycle;
  return messages;
}

std::string viewOfCycle(const std::vector<std::string> &messages, long cycle, long as_cycle) {
  const std::string view = "(see_global " + std::to_string(cycle) + " ";
  for (const std::string &message : messages) {
    if (message.compare(0, view.size(), view) == 0) {
      return "(see_global " + std::to_string(as_cycle) + " " + message.substr(view.size());
    }
  }
  return std::string();
}

// Where the forged message goes, as in a report of the fault.
const long FORGED_AFTER = 100;

/// Every forged kind at a far and a near cycle, for one recording: returns
/// what differs from the clean run, empty when nothing does.
std::string forgedRunsDiffer(const char *file) {
  const std::vector<std::string> recorded = support::fixtureMessages(file, "");
  const Run clean = replay(recorded);
  std::ostringstream differences;
  if (clean.stamina_log.size() < 100000 || clean.types.size() < 30 || !clean.game_over) {
    differences << file << ": the clean run is too short to compare\n";
  }
  for (const long cycle : {999999999L, FORGED_AFTER + 232}) {
    const std::string at = std::to_string(cycle);
    struct Forged {
      const char *kind;
      std::string text;
      bool warned;
    };
    const Forged forgeries[] = {
        {"see_global", viewOfCycle(recorded, FORGED_AFTER, cycle), true},
        {"hear", "(hear " + at + " (p \"TeamA\" 9) \"s0\")", true},
        {"referee", "(hear " + at + " referee time_over)", true},
        {"change_player_type", "(change_player_type " + at + " 3)", false},
        {"ok", "(ok check_ball " + at + " in_field)", false},
    };
    for (const Forged &forged : forgeries) {
      const Run run = replay(withForged(recorded, FORGED_AFTER, forged.text));
      const std::string name = std::string(file) + ", " + forged.kind + " at " + at;
      if (run.stamina_log != clean.stamina_log) {
        differences << name << ": the stamina log differs\n";
      }
      if (run.types != clean.types) {
        differences << name << ": the types differ\n";
      }
      const std::size_t warnings = clean.warnings.size() + (forged.warned ? 1 : 0);
      if (run.warnings.size() != warnings) {
        differences << name << ": " << run.warnings.size() << " warnings, not " << warnings << "\n";
      }
    }
  }
  return differences.str();
}

void exitWith(const std::string &differences) {
  std::cerr << differences;
  std::exit(differences.empty() ? 0 : 1);
}

// In a child process each, since the recordings' parameters replace the
// process-wide sets.
TEST(ForgedMessageDeathTest, OneForgedMessageOfEachKindChangesNothingOfTheRun) {
  for (const char *file : {"real_server_v9.4.txt", "real_server_v19.txt"}) {
    EXPECT_EXIT(exitWith(forgedRunsDiffer(file)), testing::ExitedWithCode(0), "^$") << file;
  }
}

// After a long loss the messages of the first cycle are refused (one line
// each) and the next view confirms the jump; a pace that lets the server step so far takes the jump
// at once. Either way the coach follows the real clock to the end of the game.
void longLossIsFollowed() {
  std::vector<std::string> recorded = support::fixtureMessages("real_server_v9.4.txt", "");
  const Run clean = replay(recorded);
  std::vector<std::string> lossy;
  bool lost = false;
  for (const std::string &message : recorded) {
    if (message.compare(0, 16, "(see_global 100 ") == 0) {
      lost = true;
    } else if (message.compare(0, 16, "(see_global 150 ") == 0) {
      lost = false;
    }
    if (!lost) {
      lossy.push_back(message);
    }
  }
  std::ostringstream differences;
  const Run at_once = replay(lossy);
  const auto refused_150 = [](const std::string &line) {
    return line.find("cannot be at cycle 150 yet") != std::string::npos;
  };
  // The view of 150 and what was heard at 150 are refused, the view of 151
  // is taken.
  const long refused = std::count_if(at_once.warnings.begin(), at_once.warnings.end(), refused_150);
  if (refused == 0 || at_once.warnings.size() != clean.warnings.size() + refused) {
    differences << "at once: not only the messages of cycle 150 are refused\n";
  }
  const Run at_pace = replay(lossy, 100);
  if (at_pace.warnings.size() != clean.warnings.size()) {
    differences << "at the server's pace: a view was refused\n";
  }
  for (const Run *run : {&at_once, &at_pace}) {
    if (run->end_time != clean.end_time || !run->game_over) {
      differences << "the clock did not follow the game to its end\n";
    }
  }
  exitWith(differences.str());
}

TEST(ForgedMessageDeathTest, AfterALongLossTheNextViewsConfirmTheJump) {
  EXPECT_EXIT(longLossIsFollowed(), testing::ExitedWithCode(0), "^$");
}

} // namespace
} // namespace zanto
