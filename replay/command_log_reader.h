#ifndef REPLAY_COMMAND_LOG_READER_H
#define REPLAY_COMMAND_LOG_READER_H

#include "replay/input_budget.h"
#include "replay/line_numbering.h"
#include "replay/line_source.h"
#include "replay/match_record.h"
#include "replay/team_message_decoder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// The messages of a command log, or what is wrong with it.
struct CommandLogResult {
  std::vector<TimelineEntry> entries;
  std::string error; // "line N: ...", empty when the log was read
};

/// Reads the command log rcssserver writes beside its game log (.rcl): a
/// line per command it received, "CYCLE,STOPPED\tRecv SENDER: COMMAND", the
/// referee's calls, and what it answered where the log holds that. Each
/// message becomes a timeline entry at the step of its cycle: a player's team
/// message ("team_message", "player 7: ball at (12.3, -4.0) ..., stamina
/// 62%"), a coach's freeform message ("freeform", as it was sent), a coach's
/// substitution ("coach_command") and the server's answers to the coaches
/// ("server_answer"). Commands that say nothing to watch (dash, turn, done,
/// ...) are passed over. Entries are charged to the budget.
class CommandLogReader {
public:
  /// The match gives the team names that tell the sides apart and the steps
  /// the entries are laid on.
  CommandLogReader(const MatchRecord &match, InputBudget &budget)
      : match_(match), budget_(budget) {}

  static CommandLogResult read(LineSource &lines, InputBudget &budget, const MatchRecord &match);

  /// The next line; what is wrong with it ("line N: ..."), or empty.
  std::string feed(std::string_view line, bool complete);
  /// The entries read so far, taken out of the reader.
  std::vector<TimelineEntry> takeEntries();

private:
  std::string readLine(std::string_view line);
  std::string readCommand(long cycle, int stopped, std::string_view sender,
                          std::string_view command);
  std::string readAnswer(long cycle, int stopped, std::string_view receiver,
                         std::string_view answer);
  char sideOf(std::string_view team) const;
  std::size_t stepAt(long cycle, int stopped) const;
  void add(long cycle, int stopped, char side, const char *kind, std::string text);

  const MatchRecord &match_;
  InputBudget &budget_;
  TeamMessageDecoder decoder_;
  std::vector<TimelineEntry> entries_;
  LineNumbering numbering_;
};

} // namespace replay

#endif
