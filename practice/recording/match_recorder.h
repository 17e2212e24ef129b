#ifndef PRACTICE_RECORDING_MATCH_RECORDER_H
#define PRACTICE_RECORDING_MATCH_RECORDER_H

#include "practice/parameters/parameter_sets.h"
#include "practice/parameters/server_options.h"
#include "practice/protocol/command_handler.h"
#include "practice/recording/game_log_writer.h"
#include "practice/recording/match_history.h"
#include "practice/recording/replay_page.h"
#include "practice/recording/substitution_tracker.h"
#include "practice/recording/tell_hearing.h"
#include "practice/simulation/match.h"

#include <string>
#include <vector>

namespace practice {

/// Keeps the record of the match the server reports after it: the game log
/// while the match runs, the replay page at its end, and what the summary
/// says about the scheduled substitutions and the kick-off rule.
class MatchRecorder {
public:
  explicit MatchRecorder(const ServerOptions &options);

  /// Opens the requested game log and replay page; false (with a message)
  /// when one cannot be written.
  bool open(const ParameterSets &params, const Match &match);
  void recordStep(const Match &match, const StepEvents &events);
  void recordCommand(const ClientSession &coach, const std::string &text,
                     const CommandResult &result, const Match &match);
  /// Closes the game log and writes the replay page; false (with a message)
  /// when some of it could not be written. A coach's output that cannot be
  /// read only leaves the page without the cycles the coach found its types.
  bool finish(const Match &match);

  /// The summary's lines on the scheduled substitutions, the kick-off rule,
  /// the substitutions made after it and what the players heard of their coach.
  std::string summaryLines(const Match &match) const;
  const MatchHistory &history() const { return history_; }
  const TellHearing &hearing() const { return hearing_; }

private:
  CoachFindings coachFindings() const;
  /// One line per change of a player's type after the first kick-off.
  static std::string substitutionLines(const Match &match);

  std::string game_log_path_;
  std::string replay_path_;
  std::string coach_output_path_;
  std::string play_mode_ = "before_kick_off";
  GameLogWriter game_log_;
  ReplayPage replay_;
  MatchHistory history_;
  SubstitutionTracker subs_;
  TellHearing hearing_;
  zanto::Side substituting_side_;
  bool game_log_written_ = true;
  bool replay_written_ = true;
};

} // namespace practice

#endif
