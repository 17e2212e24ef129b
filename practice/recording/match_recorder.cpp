/*
 * Keeps the match's record and what the summary says about it. The calls need this order: `open`
 * before the match, then `recordStep` after each step and `recordCommand` for each coach command,
 * then `finish`, then `summaryLines`. `recordStep` first updates `play_mode_` from the step's
 * referee texts. It then passes the step to the game log writer, the history, the substitution
 * tracker and the players' hearing, so they all share that play mode. `finish` sets the two
 * written flags that the summary's last lines report.
 */
#include "practice/recording/match_recorder.h"

#include "practice/parameters/number_text.h"
#include "practice/recording/game_log_format.h"

#include <iostream>
#include <sstream>

namespace practice {

// `history_` is given whether a replay path was set. The scheduled substitutions are followed on
// the side opposite `options.side`.
MatchRecorder::MatchRecorder(const ServerOptions &options)
    : game_log_path_(options.game_log), replay_path_(options.replay),
      coach_output_path_(options.coach_output), history_(!options.replay.empty()),
      subs_(options.subs), substituting_side_(zanto::oppositeSide(options.side)) {}

bool MatchRecorder::open(const ParameterSets &params, const Match &match) {
  // The game log is opened only when a path was given. If it fails, false is returned before the
  // replay page is tried.
  if (!game_log_path_.empty() && !game_log_.open(game_log_path_, params, match.world())) {
    return false;
  }
  return replay_path_.empty() || replay_.open(replay_path_);
}

void MatchRecorder::recordStep(const Match &match, const StepEvents &events) {
  // When a step has several referee texts, the last one sets the play mode. A step with none
  // leaves the previous mode, which starts as "before_kick_off".
  for (const std::string &text : events.referee_texts) {
    play_mode_ = GameLogFormat::playMode(text);
  }
  game_log_.writeStep(match, events);
  history_.recordStep(match, events, play_mode_);
  subs_.recordStep(match.referee().cycle(), play_mode_, events);
  hearing_.step(match.world(), match.referee().cycle());
}

void MatchRecorder::recordCommand(const ClientSession &coach, const std::string &text,
                                  const CommandResult &result, const Match &match) {
  history_.recordCommand(coach, text, result, match);
  // Only an accepted say reaches the simulated players. Its freeform text is handed over with the
  // coach's side and the current cycle.
  if (result.accepted && result.name == "say") {
    hearing_.heard(coach.side(), match.referee().cycle(), MatchHistory::freeformText(text));
  }
}

bool MatchRecorder::finish(const Match &match) {
  // The game log is closed even when no path was given, and its result is kept for the summary's
  // "(incomplete)" mark.
  game_log_written_ = game_log_.close();
  // When no replay page was opened, `replay_written_` keeps its initial true, so an unrequested
  // page does not make `finish` fail. The coach's output is read here, after the match.
  if (replay_.isOpen()) {
    replay_written_ =
        replay_.write(history_, match.names(), match.world().physics(), coachFindings());
  }
  return game_log_written_ && replay_written_;
}

// Read at the end: the coach prints each finding before the message that
// tells it, so every finding of a told type is in its output by then.
CoachFindings MatchRecorder::coachFindings() const {
  // Returns empty findings when no coach output path was set. A read error is printed, and the
  // findings are still returned.
  CoachFindings findings;
  if (coach_output_path_.empty()) {
    return findings;
  }
  const std::string error = CoachFindings::readFile(coach_output_path_, findings);
  if (!error.empty()) {
    std::cerr << "practice_server: " << error
              << "; the replay page does not tell when the coach found its types" << std::endl;
  }
  return findings;
}

std::string MatchRecorder::summaryLines(const Match &match) const {
  std::ostringstream out;
  // The substitution section appears only when something was scheduled. The current cycle is the
  // game's last cycle for the "never happened" lines.
  if (!subs_.entries().empty()) {
    out << "  scheduled substitutions of " << match.names().of(substituting_side_) << " ("
        << (substituting_side_ == zanto::LEFT ? 'l' : 'r') << "):\n";
    for (const std::string &line : subs_.report(match.referee().cycle())) {
      out << "    " << line << "\n";
    }
  }
  const std::vector<TypeChange> &given = history_.kickOffChanges();
  if (!given.empty()) {
    out << "  kick-off rule: at the first kick-off every field player still of type 0 got an "
           "unused type:\n";
    // Builds the pairs per side in change order. For example, left changes of unum 3 to type 5 and
    // unum 7 to type 2 give " 3:5 7:2". A side with no change gets no line.
    for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
      std::string pairs;
      for (const TypeChange &change : given) {
        if (change.side == side) {
          pairs += " " + std::to_string(change.unum) + ":" + std::to_string(change.type);
        }
      }
      if (!pairs.empty()) {
        out << "    " << match.names().of(side) << " (" << (side == zanto::LEFT ? 'l' : 'r')
            << "):" << pairs << "\n";
      }
    }
  }
  out << substitutionLines(match);
  // The coach's output is read again here, so the hearing lines use the same findings as the
  // replay page.
  out << hearing_.summaryLines(match.names(), coachFindings());
  if (!game_log_path_.empty()) {
    out << "  game log: " << game_log_path_ << (game_log_written_ ? "" : " (incomplete)") << "\n";
  }
  if (!replay_path_.empty()) {
    out << "  replay page: " << replay_path_ << (replay_written_ ? "" : " (not written)") << "\n";
  }
  return out.str();
}

std::string MatchRecorder::substitutionLines(const Match &match) {
  std::ostringstream out;
  // Returns an empty string when there was no substitution, so the heading is not printed either.
  if (match.substitutions().empty()) {
    return std::string();
  }
  out << "  in-game substitutions (each player's true values just before it):\n";
  for (const Substitution &sub : match.substitutions()) {
    out << "    cycle " << sub.cycle << ": " << match.names().of(sub.side) << " ("
        << (sub.side == zanto::LEFT ? 'l' : 'r') << ") " << sub.unum << " type " << sub.from_type
        << " -> " << sub.to_type << ", stamina " << formatNumber(sub.stamina) << ", recovery "
        << formatNumber(sub.recovery) << ", capacity " << formatNumber(sub.capacity) << "\n";
  }
  return out.str();
}

} // namespace practice
