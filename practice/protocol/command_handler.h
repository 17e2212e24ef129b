#ifndef PRACTICE_PROTOCOL_COMMAND_HANDLER_H
#define PRACTICE_PROTOCOL_COMMAND_HANDLER_H

#include "practice/protocol/client_session.h"
#include "practice/simulation/match.h"

#include <optional>
#include <string>
#include <vector>

namespace practice {

/// The server's response to one command of a registered coach.
struct CommandResult {
  std::string name;                     // the command word, "unknown" otherwise
  bool accepted = false;                // carried out (not refused, not malformed)
  std::vector<std::string> replies;     // to the coach that sent it
  std::vector<TypeChange> type_changes; // to announce to the other coaches
  bool done = false;
  bool bye = false;
  /// The compression level to use once the replies are out; none: unchanged.
  std::optional<int> compression;
};

/// Reads a coach's command, checks it against the server's rules and builds
/// the replies. A command never makes the server fail: anything it cannot
/// read is answered with an error.
class CommandHandler {
public:
  explicit CommandHandler(Match &match) : match_(match) {}

  CommandResult handle(ClientSession &session, const std::string &text);

private:
  void changePlayerType(const ClientSession &session, const std::vector<std::string> &tokens,
                        CommandResult &result);
  void say(const ClientSession &session, const std::string &text, CommandResult &result);
  void eye(ClientSession &session, const std::vector<std::string> &tokens, CommandResult &result);
  void teamGraphic(const std::vector<std::string> &tokens, CommandResult &result);
  static void compression(const std::vector<std::string> &tokens, CommandResult &result);
  std::string ballStatus() const;
  std::string teamNamesReply() const;

  Match &match_;
};

} // namespace practice

#endif
