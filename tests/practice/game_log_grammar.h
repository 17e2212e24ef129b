#ifndef TESTS_PRACTICE_GAME_LOG_GRAMMAR_H
#define TESTS_PRACTICE_GAME_LOG_GRAMMAR_H

#include <array>
#include <string>
#include <vector>

namespace practice_test {

/// One show line of a game log with what the checks compare.
struct LoggedStep {
  long cycle = 0;
  /// The play modes announced right before this show line.
  std::vector<std::string> play_modes;
  /// Player types, left 1 to 11 then right 1 to 11.
  std::array<int, 22> types{};
  double ball_x = 0.0;
  double ball_y = 0.0;
};

/// The result of reading a text game log (ULG6) against the grammar of the
/// real server's logs: the problems found (each with its line number) and
/// the steps read.
struct GameLogReading {
  std::vector<std::string> problems;
  std::vector<LoggedStep> steps;
  int player_types = 0;
};

/// Checks every line: the version line; the server_param and player_param
/// lines of (name value) pairs; one player_type line per type id in order;
/// then playmode, team and show lines, each show with the ball and the 22
/// players in order with every field present and of its kind, show cycles
/// never decreasing, and each playmode or team line stamped with the cycle
/// of the show line that follows it.
GameLogReading readGameLog(const std::vector<std::string> &lines);

std::vector<std::string> readLines(const std::string &path);

} // namespace practice_test

#endif
