/*
 * Turns one server text into a ServerMessage by matching its start against an ordered prefix
 * table. The first route that matches builds the record, and a final entry with a null prefix
 * takes everything else. "(ok " texts go through a second table in the same way. scanTime gives
 * views and heard messages their cycle and the offset where the rest of the text starts. timeOf
 * lets a caller reach that cycle without knowing the kind.
 */
#include "zanto/coach/message_reader.h"

#include "zanto/visual/internal/text_scanner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zanto {

namespace {

// Only the prefix's length is compared, so the text may run on past it.
bool startsWith(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The server's refusals of a change_player_type command.
const char *const TYPE_CHANGE_REFUSALS[] = {"cannot_sub_while_playon", "no_subs_left",
                                            "no_left_of_that_type", "max_of_that_type_on_field"};

/// The reason of a refusal of a type change, empty for other refusals.
std::string_view typeChangeRefusal(const char *text) {
  char reason[64];
  // %*s skips the leading word, and the reason stops at ')' or a blank. %63 leaves room for the
  // terminator in the 64-byte buffer.
  if (std::sscanf(text, " ( %*s %63[^) ] )", reason) != 1) {
    return std::string_view();
  }
  for (const char *refusal : TYPE_CHANGE_REFUSALS) {
    if (std::strcmp(reason, refusal) == 0) {
      // This returns the table's static string, never the stack buffer, so the view stays valid
      // after the return.
      return refusal;
    }
  }
  return std::string_view();
}

ServerMessage readInit(const char *text) {
  char side_letter = '\0';
  // Only the letter is checked. What follows it is not, so "(init l" still gives 'l', because
  // sscanf returns 1 once %c is stored.
  if (std::sscanf(text, "(init %c ok)", &side_letter) < 1) {
    side_letter = '\0';
  }
  return InitAnswer{text, side_letter};
}

ServerMessage readGlobalView(const char *text) {
  // The route leaves a blank after the name, so the time's reading gives the
  // cycle that "(see_global %ld" would.
  GlobalViewMessage message{text, MessageTime(), text};
  int consumed = 0;
  message.time.read = MessageReader::scanTime(text, message.time.cycle, consumed);
  // The view starts right after the time's white space. On a failed read, consumed stays 0 and the
  // view is the whole text.
  message.view = text + consumed;
  return message;
}

ServerMessage readHeard(const char *text) {
  HeardMessage message{text, MessageTime(), HeardMessage::Sender::Missing, std::string_view()};
  int consumed = 0;
  message.time.read = MessageReader::scanTime(text, message.time.cycle, consumed);
  if (!message.time.read) {
    return message;
  }
  // The sender is the word after the time, which the time's reading left
  // at the first character after its white space.
  const char *sender = text + consumed;
  const char *sender_end = TextScanner::skipWord(sender, std::string_view::npos);
  // With no sender word, the sender stays Missing.
  if (sender_end == nullptr) {
    return message;
  }
  const std::string_view sender_word(sender, static_cast<std::size_t>(sender_end - sender));
  if (sender_word == "referee") {
    message.sender = HeardMessage::Sender::Referee;
    // The mode is what stands before the closing parenthesis, at most 511
    // characters of it.
    const char *mode_start = TextScanner::skipSpaces(sender_end);
    message.referee_words =
        std::string_view(mode_start, std::min<std::size_t>(std::strcspn(mode_start, ")"), 511));
  } else if (sender_word.substr(0, 2) == "(p") {
    message.sender = HeardMessage::Sender::Player;
  } else {
    message.sender = HeardMessage::Sender::Other;
  }
  return message;
}

ServerMessage readThink(const char * /*text*/) {
  return ThinkMessage();
}

ServerMessage readIgnored(const char * /*text*/) {
  return IgnoredMessage();
}

ServerMessage readTypeChange(const char *text) {
  // The forms are tried in order: the acknowledgement, our own change with a type, then the
  // opponent's change with only a unum. The first full match sets the kind, and anything else
  // stays Unreadable. Example: "(change_player_type 5 3)" is Own with unum 5 and type 3. For
  // "(change_player_type 5)", the second form stops at ")" and returns 1, so the third makes it
  // Opponent.
  TypeChangeMessage message{text, TypeChangeMessage::Kind::Unreadable, 0, 0};
  if (std::sscanf(text, " ( ok change_player_type %d %d ) ", &message.unum, &message.type) == 2) {
    message.kind = TypeChangeMessage::Kind::OwnAcknowledged;
  } else if (std::sscanf(text, " ( change_player_type %d %d ) ", &message.unum, &message.type) ==
             2) {
    message.kind = TypeChangeMessage::Kind::Own;
  } else if (std::sscanf(text, " ( change_player_type %d ) ", &message.unum) == 1) {
    message.kind = TypeChangeMessage::Kind::Opponent;
    message.type = -1;
  }
  return message;
}

ServerMessage readPlayerType(const char *text) {
  return ParameterMessage{text, ParameterMessage::Kind::PlayerType};
}

ServerMessage readPlayerParam(const char *text) {
  return ParameterMessage{text, ParameterMessage::Kind::PlayerParam};
}

ServerMessage readServerParam(const char *text) {
  return ParameterMessage{text, ParameterMessage::Kind::ServerParam};
}

ServerMessage readRefusal(const char *text) {
  return RefusalMessage{text, typeChangeRefusal(text)};
}

ServerMessage readProblem(const char *text) {
  return EchoedMessage{text, EchoedMessage::Kind::Problem};
}

ServerMessage readOkEcho(const char *text) {
  return EchoedMessage{text, EchoedMessage::Kind::Ok};
}

ServerMessage readOkLook(const char *text) {
  return EchoedMessage{text, EchoedMessage::Kind::OkLook};
}

ServerMessage readOkCheckBall(const char *text) {
  return EchoedMessage{text, EchoedMessage::Kind::OkCheckBall};
}

ServerMessage readOkTeamGraphic(const char *text) {
  TileAcknowledgement message{text, false, -1, -1};
  // Both coordinates must be read and be non-negative; otherwise read is false and the dispatcher
  // reports the text.
  message.read = std::sscanf(text, "(ok team_graphic %d %d)", &message.x, &message.y) == 2 &&
                 message.x >= 0 && message.y >= 0;
  return message;
}

ServerMessage readOkCompression(const char *text) {
  CompressionAcknowledgement message{false, 0};
  message.read = std::sscanf(text, "(ok compression %d)", &message.level) == 1;
  return message;
}

ServerMessage readOkTeamNames(const char *text) {
  TeamNamesAnswer message{text, 0, {}, {}};
  // Each name takes at most 31 characters and is cut at the first ')'. The returned count tells
  // the dispatcher how many names to store.
  message.names = std::sscanf(text, "(ok team_names (team l %31[^)]) (team r %31[^)]))",
                              message.left, message.right);
  return message;
}

// A prefix and the function that builds the record. A null prefix ends a table, and its function
// takes whatever nothing earlier matched.
struct Route {
  const char *prefix;
  ServerMessage (*read)(const char *text);
};

// Compared in this order; the first prefix that matches wins.
const Route OK_ROUTES[] = {
    {"(ok say)", &readIgnored},
    {"(ok team_graphic ", &readOkTeamGraphic},
    {"(ok look ", &readOkLook},
    {"(ok check_ball ", &readOkCheckBall},
    {"(ok change_player_type ", &readTypeChange},
    {"(ok compression ", &readOkCompression},
    {"(ok eye ", &readOkEcho},
    {"(ok team_names ", &readOkTeamNames},
    {nullptr, &readOkEcho},
};

// Example: "(ok say)" goes to readIgnored. A text such as "(ok move)" matches no prefix and
// reaches the null entry, a plain Ok echo.
ServerMessage readOk(const char *text) {
  const Route *route = OK_ROUTES;
  while (route->prefix != nullptr && !startsWith(text, route->prefix)) {
    ++route;
  }
  return route->read(text);
}

ServerMessage readUnsupported(const char *text) {
  return UnsupportedMessage{text};
}

// The first match wins. Errors and warnings share readRefusal, score and include share
// readProblem, and unmatched text becomes UnsupportedMessage.
const Route MESSAGE_ROUTES[] = {
    {"(see_global ", &readGlobalView},
    {"(hear ", &readHeard},
    {"(think)", &readThink},
    {"(change_player_type ", &readTypeChange},
    {"(clang ", &readIgnored},
    {"(player_type ", &readPlayerType},
    {"(player_param ", &readPlayerParam},
    {"(server_param ", &readServerParam},
    {"(ok ", &readOk},
    {"(error ", &readRefusal},
    {"(warning ", &readRefusal},
    {"(score ", &readProblem},
    {"(init ", &readInit},
    {"(include ", &readProblem},
    {nullptr, &readUnsupported},
};

} // namespace

ServerMessage MessageReader::read(const char *text) {
  const Route *route = MESSAGE_ROUTES;
  while (route->prefix != nullptr && !startsWith(text, route->prefix)) {
    ++route;
  }
  return route->read(text);
}

bool MessageReader::scanTime(const char *text, long &cycle, int &consumed) {
  // "(" matches only itself; "%15s" skips white space and takes 1 to 15
  // other characters; " " and "%ld" skip white space; " %n" counts the
  // characters read up to the white space after the number.
  if (*text != '(') {
    return false;
  }
  // A null result here, or from readLong, leaves consumed untouched, as the header promises.
  const char *p = TextScanner::skipWord(text + 1, 15);
  if (p == nullptr) {
    return false;
  }
  p = TextScanner::readLong(p, cycle);
  if (p == nullptr) {
    return false;
  }
  // consumed counts from the '(' itself, so text + consumed is the first character after the blank
  // run.
  consumed = static_cast<int>(TextScanner::skipSpaces(p) - text);
  return true;
}

// These are the same two kinds whose cycle moves the dispatcher's clock.
const MessageTime *MessageReader::timeOf(const ServerMessage &message) {
  if (const auto *view = std::get_if<GlobalViewMessage>(&message)) {
    return &view->time;
  }
  if (const auto *heard = std::get_if<HeardMessage>(&message)) {
    return &heard->time;
  }
  return nullptr;
}

} // namespace zanto
