#ifndef REPLAY_TEXT_LOG_PARSER_H
#define REPLAY_TEXT_LOG_PARSER_H

#include "replay/line_scanner.h"
#include "replay/match_builder.h"

#include <array>
#include <string>
#include <string_view>

namespace replay {

/// Reads the lines after the header of the simulator's text game log (ULG4
/// to ULG6, as rcssserver and the practice server write it) into a match
/// builder: show, playmode, team, msg and server_param lines; the other
/// parenthesised lines are passed over.
class TextLogParser {
public:
  explicit TextLogParser(MatchBuilder &match) : match_(match) {}

  /// What is wrong with the line, or empty.
  std::string readLine(std::string_view line);

private:
  std::string readShow(LineScanner &scan);
  std::string readPlayer(LineScanner &scan, Step &step, std::array<bool, PLAYER_COUNT> &listed);
  std::string readStamina(LineScanner &scan, PlayerSample &player, const std::string &who);
  std::string readPlayMode(LineScanner &scan);
  std::string readTeam(LineScanner &scan);
  std::string readMessage(std::string_view line);
  std::string readServerParam(std::string_view line);

  MatchBuilder &match_;
};

} // namespace replay

#endif
