#ifndef REPLAY_GAME_LOG_READER_H
#define REPLAY_GAME_LOG_READER_H

#include "replay/input_budget.h"
#include "replay/line_scanner.h"
#include "replay/line_source.h"
#include "replay/match_record.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

/// A match read from a game log, or what is wrong with the log.
struct GameLogResult {
  MatchRecord match;
  std::string error; // "line N: ...", empty when the log was read
};

/// Reads the simulator's text game log (ULG4 to ULG6, as rcssserver and the
/// practice server write it) into a match record: a step per show line, the
/// timeline from the play mode, team and msg lines and the type changes the
/// show lines reveal, the logos from the logged team_graphic tiles.
///
/// Texts that only name things (team names, play modes) must look like the
/// server's names, so a hostile log is refused rather than carried into the
/// page; messages may hold any text, which the page shows as text, and a
/// message longer than MAX_ENTRY_TEXT is kept only that far.
///
/// What the match keeps is charged to the budget as it grows; past the
/// limit the log is refused.
class GameLogReader {
public:
  static GameLogResult read(LineSource &lines, InputBudget &budget);
  /// A text held whole, without a limit.
  static GameLogResult read(std::string_view text);

private:
  GameLogReader() = default;

  std::string readLine(std::string_view line);
  std::string readShow(LineScanner &scan);
  std::string readPlayer(LineScanner &scan, Step &step, std::array<bool, PLAYER_COUNT> &listed);
  static std::string readStamina(LineScanner &scan, PlayerSample &player, const std::string &who);
  std::string readPlayMode(LineScanner &scan);
  std::string readTeam(LineScanner &scan);
  std::string readMessage(std::string_view line);
  std::string readServerParam(std::string_view line);
  void noteTypeChanges(const Step &step, const std::array<bool, PLAYER_COUNT> &listed);
  void addEntry(long cycle, char side, const char *kind, std::string_view text);
  std::size_t heldBytes() const;
  std::string teamName(char side) const;
  void finish();

  MatchRecord match_;
  Step current_; // the play mode and score the next show line gets
  std::array<bool, PLAYER_COUNT> typed_{};
  std::array<std::size_t, 2> logo_entries_{};
  std::size_t timeline_bytes_ = 0;
};

} // namespace replay

#endif
