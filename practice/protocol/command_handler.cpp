/*
 * Turns one coach command into a CommandResult without sending anything. The text is tokenized,
 * the word after the opening parenthesis becomes the command name, and a per-command check either
 * pushes an error or warning reply or carries the command out. Player type changes and freeform
 * messages are judged by the Match; the only direct change to the session is its eye flag. The
 * caller delivers the replies, announces the type changes and applies any compression level.
 */
#include "practice/protocol/command_handler.h"

#include "practice/parameters/number_text.h"
#include "practice/protocol/command_tokens.h"
#include "practice/protocol/message_writer.h"

#include <cmath>

namespace practice {

namespace {

// The one reply for every command whose shape or arguments cannot be read.
const char *const ILLEGAL_FORM = "(error illegal_command_form)";
// A team graphic is at most 256 x 64 pixels, sent in 8 x 8 tiles.
constexpr long TILE_COLUMNS = 32;
// So a tile position runs from 0 to 31 across and from 0 to 7 down.
constexpr long TILE_ROWS = 8;
// zlib's levels: 0 stores, 9 compresses hardest; a negative level turns it off.
constexpr long HIGHEST_COMPRESSION_LEVEL = 9;

// Exactly three tokens: any argument makes the command malformed.
bool isBare(const std::vector<std::string> &tokens, const char *word) {
  return tokens.size() == 3 && tokens[0] == "(" && tokens[1] == word && tokens[2] == ")";
}

// Both bounds are inclusive, and out is left unchanged when the token is refused.
bool readNumber(const std::string &token, long lo, long hi, long &out) {
  long value = 0;
  if (!parseInteger(token, value) || value < lo || value > hi) {
    return false;
  }
  out = value;
  return true;
}

} // namespace

CommandResult CommandHandler::handle(ClientSession &session, const std::string &text) {
  const std::vector<std::string> tokens = tokenizeCommand(text);
  CommandResult result;
  // A text that does not open with a parenthesis, or has only one token, is named unknown.
  result.name = tokens.size() >= 2 && tokens[0] == "(" ? tokens[1] : "unknown";
  const long cycle = match_.referee().cycle();
  const std::string &name = result.name;

  // done or bye with arguments keep their name but are answered as malformed and set neither flag.
  if (name == "done" || name == "bye") {
    result.done = name == "done" && isBare(tokens, "done");
    result.bye = name == "bye" && isBare(tokens, "bye");
    result.accepted = result.done || result.bye;
    if (!result.accepted) {
      result.replies.push_back(ILLEGAL_FORM);
    }
  } else if (name == "change_player_type") {
    changePlayerType(session, tokens, result);
  } else if (name == "say") {
    say(session, text, result);
  } else if (name == "eye") {
    eye(session, tokens, result);
  } else if (name == "check_ball" && isBare(tokens, "check_ball")) {
    result.replies.push_back("(ok check_ball " + std::to_string(cycle) + " " + ballStatus() + ")");
    result.accepted = true;
  } else if (name == "team_names" && isBare(tokens, "team_names")) {
    result.replies.push_back(teamNamesReply());
    result.accepted = true;
  } else if (name == "look" && isBare(tokens, "look")) {
    result.replies.push_back(
        MessageWriter::lookReply(cycle, match_.world(), match_.names(), session.version()));
    result.accepted = true;
  } else if (name == "team_graphic") {
    teamGraphic(tokens, result);
  } else if (name == "compression") {
    compression(tokens, result);
  } else if (name == "check_ball" || name == "team_names" || name == "look") {
    result.replies.push_back(ILLEGAL_FORM);
  } else {
    // Every unrecognized word is reported under the single name unknown.
    result.name = "unknown";
    result.replies.push_back("(error unknown_command)");
  }
  return result;
}

void CommandHandler::changePlayerType(const ClientSession &session,
                                      const std::vector<std::string> &tokens,
                                      CommandResult &result) {
  long unum = 0;
  long type = 0;
  // The form is '( change_player_type UNUM TYPE )': UNUM from 1 to the team size; TYPE is only
  // bounded so the int casts below cannot overflow, and whether it is allowed is left to the
  // match.
  if (tokens.size() != 5 || tokens[4] != ")" || !readNumber(tokens[2], 1, World::TEAM_SIZE, unum) ||
      !readNumber(tokens[3], -1000000, 1000000, type)) {
    result.replies.push_back(ILLEGAL_FORM);
    return;
  }
  const int u = static_cast<int>(unum);
  const int t = static_cast<int>(type);
  const TypeChangeRules::Verdict verdict = match_.changePlayerType(session.side(), u, t);
  if (verdict != TypeChangeRules::Verdict::Accepted) {
    result.replies.push_back(TypeChangeRules::refusal(verdict));
    return;
  }
  // An accepted change gets two replies, the announcement form and the ok, and is recorded with
  // the coach's side for the other coaches.
  const std::string pair = std::to_string(u) + " " + std::to_string(t);
  result.replies.push_back("(change_player_type " + pair + ")");
  result.replies.push_back("(ok change_player_type " + pair + ")");
  result.type_changes.push_back(TypeChange{session.side(), u, t});
  result.accepted = true;
}

void CommandHandler::say(const ClientSession &session, const std::string &text,
                         CommandResult &result) {
  std::string message;
  FreeformRules::Verdict verdict = FreeformRules::Verdict::CouldNotParse;
  // For newer coaches the message is taken out by FreeformRules; if that fails the verdict stays
  // CouldNotParse.
  if (session.version() >= MessageWriter::NEW_GRAMMAR_VERSION) {
    if (FreeformRules::extractText(text, message)) {
      verdict = match_.judgeFreeform(message, session.freeformAccepted());
    }
  } else if (text.size() > 6 && text.compare(0, 5, "(say ") == 0 && text.back() == ')') {
    // Old coaches say a bare message, and only while the ball is not in play.
    message = text.substr(5, text.size() - 6);
    verdict = match_.judgeFreeform(message, session.freeformAccepted());
    // The play-on refusal applies only after the message itself passed, so the other refusals take
    // precedence.
    if (verdict == FreeformRules::Verdict::Accepted && match_.referee().isPlayOn()) {
      verdict = FreeformRules::Verdict::WhilePlayOn;
    }
  }
  // One reply is always pushed, for a success as much as for a refusal.
  result.replies.push_back(FreeformRules::reply(verdict));
  result.accepted = verdict == FreeformRules::Verdict::Accepted;
}

void CommandHandler::eye(ClientSession &session, const std::vector<std::string> &tokens,
                         CommandResult &result) {
  if (tokens.size() != 4 || tokens[3] != ")" || (tokens[2] != "on" && tokens[2] != "off")) {
    result.replies.push_back(ILLEGAL_FORM);
    return;
  }
  session.setEye(tokens[2] == "on");
  result.replies.push_back("(ok eye " + tokens[2] + ")");
  result.accepted = true;
}

void CommandHandler::teamGraphic(const std::vector<std::string> &tokens, CommandResult &result) {
  // (team_graphic (X Y "xpm line" ...))
  long x = 0;
  long y = 0;
  // The shortest readable form is eight tokens: '(', the name, '(', X, Y, one line, ')', ')'.
  bool readable = tokens.size() >= 8 && tokens[2] == "(" && tokens[tokens.size() - 2] == ")" &&
                  tokens.back() == ")" && readNumber(tokens[3], 0, TILE_COLUMNS - 1, x) &&
                  readNumber(tokens[4], 0, TILE_ROWS - 1, y);
  for (std::size_t i = 5; readable && i + 2 < tokens.size(); ++i) {
    const std::string &line = tokens[i];
    // Every token between Y and the two closing parentheses must be a quoted string; a size of at
    // least two keeps a lone quote from counting as both ends.
    readable = line.size() >= 2 && line.front() == '"' && line.back() == '"';
  }
  if (!readable) {
    result.replies.push_back(ILLEGAL_FORM);
    return;
  }
  // The form is checked first, so a malformed graphic after kick-off is reported as malformed, not
  // as late; a readable one is only acknowledged, nothing of it is kept.
  if (match_.referee().kickedOff()) {
    result.replies.push_back("(warning only_before_kick_off)");
    return;
  }
  result.replies.push_back("(ok team_graphic " + std::to_string(x) + " " + std::to_string(y) + ")");
  result.accepted = true;
}

void CommandHandler::compression(const std::vector<std::string> &tokens, CommandResult &result) {
  // (compression N): 0 to 9 compress at that level, a negative level stops.
  long level = 0;
  // Any negative level is taken as off; the level itself is applied by the caller through
  // result.compression.
  if (tokens.size() != 4 || tokens[3] != ")" ||
      !readNumber(tokens[2], -1000000, HIGHEST_COMPRESSION_LEVEL, level)) {
    result.replies.push_back(ILLEGAL_FORM);
    return;
  }
  result.replies.push_back("(ok compression " + std::to_string(level) + ")");
  result.compression = static_cast<int>(level);
  result.accepted = true;
}

std::string CommandHandler::ballStatus() const {
  const PhysicsParams &field = match_.world().physics();
  const Vec2 ball = match_.world().ball().pos;
  // Inside the touch and goal lines, boundaries included, the ball is in the field.
  if (std::fabs(ball.x) <= field.pitch_half_length && std::fabs(ball.y) <= field.pitch_half_width) {
    return "in_field";
  }
  // Beyond a goal line and strictly within half the goal width it is a goal on that side: with a
  // half length of 52.5 and a goal width of 14, a ball at (-53, 3) gives goal_l, one at (-53, 7)
  // gives out_of_field.
  if (std::fabs(ball.x) > field.pitch_half_length && std::fabs(ball.y) < 0.5 * field.goal_width) {
    return ball.x < 0.0 ? "goal_l" : "goal_r";
  }
  return "out_of_field";
}

std::string CommandHandler::teamNamesReply() const {
  // The team names are put in as they stand, without quotes.
  return "(ok team_names (team l " + match_.names().left + ") (team r " + match_.names().right +
         "))";
}

} // namespace practice
