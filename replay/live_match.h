#ifndef REPLAY_LIVE_MATCH_H
#define REPLAY_LIVE_MATCH_H

#include "replay/command_log_reader.h"
#include "replay/file_follower.h"
#include "replay/formation_log_reader.h"
#include "replay/game_log_reader.h"
#include "replay/input_budget.h"
#include "replay/replay_options.h"
#include "replay/stamina_estimate.h"
#include "replay/tell_log_reader.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace replay {

/// A match as its logs are being written: the game log, and the command,
/// tell and formation logs beside it, each followed from where it was read
/// last. Any number of pages are served from it at once, each with what it
/// still lacks.
class LiveMatch {
public:
  /// What a page has been sent.
  struct Progress {
    std::size_t steps = 0;
    std::size_t events = 0;
    std::size_t coach = 0;
    std::size_t truth = 0;
    std::size_t logo_tiles = 0;
    std::size_t estimates = 0; // the estimates' version
  };

  explicit LiveMatch(const ReplayOptions &options);

  /// Reads what the logs gained since the last poll; the lines on what
  /// could not be read (each log stops being followed at its first fault).
  std::vector<std::string> poll();
  /// The page, with the match's names and sizes; its data follows in events.
  std::string page() const;
  /// The data a page with this progress lacks, as a JSON object, waiting up
  /// to `wait` for some; empty when none came.
  std::string next(Progress &progress, std::chrono::milliseconds wait);
  std::size_t steps() const;

private:
  struct Followed {
    FileFollower file;
    bool stopped = false;
  };

  bool changedFor(const Progress &progress) const;
  std::size_t sendableEvents(std::size_t steps) const;
  std::string readStaminaRow(const std::string &line);
  void layEstimates();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  InputBudget budget_;
  GameLogReader game_;
  std::unique_ptr<CommandLogReader> commands_;
  std::unique_ptr<TellLogReader> tells_;
  std::unique_ptr<FormationLogReader> coach_reader_;
  std::unique_ptr<FormationLogReader> truth_reader_;
  std::vector<std::unique_ptr<Followed>> files_; // game, commands, tells, coach, truth
  std::vector<TimelineEntry> events_;
  std::vector<bool> placed_later_; // an entry of a log beside: its step is found when sent
  std::size_t game_events_ = 0;
  std::vector<FormationSnapshot> coach_;
  std::vector<FormationSnapshot> truth_;
  // The coach's stamina rows, laid on the steps again now and then: each
  // time the estimates over the whole match go to every page.
  std::vector<StaminaEstimate> stamina_rows_;
  std::size_t stamina_lines_ = 0;
  bool rows_changed_ = false;
  std::chrono::steady_clock::time_point laid_at_;
  std::string estimates_;
  std::size_t estimates_version_ = 0;
};

} // namespace replay

#endif
