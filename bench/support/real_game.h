#ifndef ZANTO_BENCH_SUPPORT_REAL_GAME_H
#define ZANTO_BENCH_SUPPORT_REAL_GAME_H

#include "team/tarvo_coach.h"
#include "zanto/diagnostics/report_sink.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace zanto {
class BasicClient;
}

namespace zanto_bench {

/// Every message the coach of the recorded whole synchronous game received
/// (the fixture real_game_v19_full.coach.txt.gz), in order; read once.
const std::vector<std::string> &realGameMessages();

/// The team's coach of that game (TeamA on the left, protocol 19), driven by
/// hand: the bench hands it messages and runs its decision. It sends through
/// the client, which has no socket unless the bench connects it; its reports
/// are dropped.
class BenchCoach : public TarvoCoach {
public:
  explicit BenchCoach(zanto::BasicClient &client);

  using CoachAgent::dispatch;
  using TarvoCoach::decide;

private:
  zanto::NullReportSink reports_;
};

/// Hands the coach the messages of the real game from `first` up to, not
/// including, the first global view of cycle `cycle` or later; returns the
/// index of that view (the number of messages when there is none).
std::size_t dispatchUntilCycle(BenchCoach &coach, long cycle, std::size_t first = 0);

/// A change of a player's type the coach was told of.
struct TypeChange {
  zanto::Side side;
  int unum;
  int type;
};

/// A global view of the real game as the coach's reader meets it.
struct RealView {
  const std::string *message;
  /// Where the view continues after its name and time.
  std::size_t after_time;
  long cycle;
  /// The coach's time for the view, stopped steps counted.
  zanto::SimTime time;
  /// The play mode in force, and whether the referee called one since the
  /// view before.
  zanto::PlayModeState mode;
  bool mode_called;
  /// What the server told of type changes since the view before.
  std::vector<TypeChange> type_changes;
};

/// Every global view of the real game, in order, with what the coach knew
/// when it read it (found by letting a coach read the whole game).
const std::vector<RealView> &realGameViews();

/// While it lives, the team's coach's own lines on the standard streams go
/// nowhere: a benchmark's output stays the figures.
class QuietStandardStreams {
public:
  QuietStandardStreams();
  ~QuietStandardStreams();

  QuietStandardStreams(const QuietStandardStreams &) = delete;
  QuietStandardStreams &operator=(const QuietStandardStreams &) = delete;

private:
  std::streambuf *out_;
  std::streambuf *err_;
};

} // namespace zanto_bench

#endif
