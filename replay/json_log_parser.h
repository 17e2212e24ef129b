#ifndef REPLAY_JSON_LOG_PARSER_H
#define REPLAY_JSON_LOG_PARSER_H

#include "replay/match_builder.h"

#include <string>
#include <string_view>

namespace replay {

/// Reads the simulator's JSON game log (rcssserver 19 with game_log_version
/// -1) into a match builder: one array whose elements the server writes a
/// line each, every element an object of one key: "show", "playmode",
/// "team", "msg" and "server_param" are read, the others ("version",
/// "player_type", ...) passed over. The elements are parsed as a stream of
/// events (RapidJSON's reader, in place and without recursion), so a line
/// costs no more memory than its text whatever it holds.
class JsonLogParser {
public:
  explicit JsonLogParser(MatchBuilder &match) : match_(match) {}

  /// One line after the opening "[": an element, followed by "," or by the
  /// closing "]"; the closing "]" alone. What is wrong with it, or empty.
  std::string readLine(std::string_view line);
  /// Whether the closing "]" was read.
  bool closed() const { return closed_; }

private:
  std::string readElement(std::string_view element);

  MatchBuilder &match_;
  std::string buffer_; // the element, parsed in place
  bool closed_ = false;
};

} // namespace replay

#endif
