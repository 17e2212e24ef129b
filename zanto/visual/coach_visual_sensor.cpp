#include "zanto/visual/coach_visual_sensor.h"

#include "zanto/diagnostics/printable_text.h"
#include "zanto/geometry/angle_deg.h"
#include "zanto/visual/internal/short_word.h"
#include "zanto/visual/internal/team_tokens.h"
#include "zanto/visual/internal/text_scanner.h"

#include <cmath>
#include <string_view>

namespace zanto {

/// What differs between the view of protocol version 7 and later and the
/// older one.
struct CoachVisualSensor::Grammar {
  ShortWord ball_open;
  ShortWord player_open;
  /// Pointing direction and tackle flag after the six numbers.
  bool has_tail;
  /// Team tokens are quoted and a name, once known, is kept for good.
  bool quoted_names;
};

namespace {

constexpr double NEW_GRAMMAR_VERSION = 7.0;
constexpr std::size_t TEAM_TOKEN_LENGTH = 31;
constexpr std::size_t PLAYERS_RESERVED = 22;

// " ((p %31[^ ] %d %n" from the '(' on: the side of the team token and the
// uniform number, leaving the scanner after the blanks that follow the
// number. A team's token is registered only once the number is read, too.
bool readHeader(TextScanner &scanner, const ShortWord &player_open, TeamTokens &tokens, Side &side,
                int &unum) {
  if (!scanner.skipLiteral(player_open)) {
    return false;
  }
  scanner.skipSpaces();
  side = tokens.skipKnown(scanner);
  std::string_view token;
  if (side == NEUTRAL && !scanner.readWord(token, TEAM_TOKEN_LENGTH)) {
    return false;
  }
  if (!scanner.readInt(unum)) {
    return false;
  }
  scanner.skipSpaces();
  if (side == NEUTRAL) {
    side = tokens.sideOf(token);
  }
  return true;
}

// The header of nearly every player: the grammar's opening, a space, the
// short token of a team seen before, a space, a uniform number of one or two
// digits and ")" or " goalie)". Read at once when the text has it; false,
// with nothing read, for anything else, which readHeader reads to the same.
bool readUsualHeader(TextScanner &scanner, const ShortWord &player_open, const TeamTokens &tokens,
                     SeenPlayer &player) {
  static const ShortWord goalie_end(" goalie)");
  // Every word loaded here lies within this many bytes.
  constexpr std::size_t LONGEST = 4 * ShortWord::MOST;
  if (!scanner.holds(LONGEST)) {
    return false;
  }
  const char *p = scanner.position();
  if (!player_open.startsText(p) || p[player_open.length()] != ' ') {
    return false;
  }
  p += player_open.length() + 1;
  std::size_t token_length = 0;
  const Side side = tokens.knownAt(p, token_length);
  p += token_length + 1;
  const unsigned tens = decimal_detail::digitValue(p[0]);
  const unsigned ones = decimal_detail::digitValue(p[1]);
  if (side == NEUTRAL || tens > 9) {
    return false;
  }
  const bool two_digits = ones <= 9;
  p += two_digits ? 2 : 1;
  const bool goalie = *p != ')';
  if (goalie && !goalie_end.startsText(p)) {
    return false;
  }
  player.side = side;
  player.unum = static_cast<int>(two_digits ? tens * 10 + ones : tens);
  if (goalie) {
    player.goalie = true;
    player.type = 0;
  }
  scanner.skip(static_cast<std::size_t>(p - scanner.position()) +
               (goalie ? goalie_end.length() : 1));
  return true;
}

enum class HeaderReading { Read, Unreadable, ThirdTeam };

// A player's header from its '(' on, leaving the scanner past its ')'.
HeaderReading readAnyHeader(TextScanner &scanner, const ShortWord &player_open, TeamTokens &tokens,
                            SeenPlayer &player) {
  if (readUsualHeader(scanner, player_open, tokens, player)) {
    return HeaderReading::Read;
  }
  if (!readHeader(scanner, player_open, tokens, player.side, player.unum)) {
    return HeaderReading::Unreadable;
  }
  if (player.side == NEUTRAL) {
    return HeaderReading::ThirdTeam;
  }
  if (scanner.peek() == 'g') {
    player.goalie = true;
    player.type = 0;
  }
  scanner.movePast(')');
  return HeaderReading::Read;
}

// Most directions of a view are within range already, and the general rule
// leaves those as they are.
double normalized(double degree) {
  if (degree >= -180.0 && degree <= 180.0) {
    return degree;
  }
  return AngleDeg::normalizeAngle(degree);
}

// x, y, vx, vy, body and neck; directions are normalised, the face from the
// raw sum of body and neck.
bool readBody(TextScanner &scanner, SeenPlayer &player) {
  double values[6];
  if (!scanner.readDoubles(values, 6)) {
    return false;
  }
  // Two huge directions may add up to an infinite face.
  if (!std::isfinite(values[4] + values[5])) {
    return false;
  }
  player.pos = Vec2D(values[0], values[1]);
  player.vel = Vec2D(values[2], values[3]);
  player.body = normalized(values[4]);
  player.face = normalized(values[4] + values[5]);
  return true;
}

// Tokens up to the closing parenthesis: one starting with 't' is a tackle,
// any other is the pointing direction (its numeric prefix, 0 without one).
void readTail(TextScanner &scanner, SeenPlayer &player) {
  for (scanner.skipSpaces(); !scanner.atEnd() && scanner.peek() != ')'; scanner.skipSpaces()) {
    if (scanner.peek() == 't') {
      player.tackle_count = 1;
    } else {
      player.pointing_count = 1;
      player.pointing_dir = normalized(scanner.readDecimalPrefix());
    }
    scanner.skipToken();
  }
}

// Past the parentheses that close a player, where the next '(' is looked
// for: mostly the next player follows after a space.
void leavePlayer(TextScanner &scanner) {
  static const ShortWord next_player(") (");
  if (scanner.continuesWith(next_player)) {
    scanner.skip(next_player.length() - 1);
    return;
  }
  scanner.moveTo(')');
  scanner.skipRunOf(')');
}

} // namespace

const CoachVisualSensor::Grammar &CoachVisualSensor::grammarFor(double version) {
  static const Grammar new_grammar{ShortWord("((b)"), ShortWord("((p"), true, true};
  static const Grammar old_grammar{ShortWord("((ball)"), ShortWord("((player"), false, false};
  return version >= NEW_GRAMMAR_VERSION ? new_grammar : old_grammar;
}

CoachVisualSensor::CoachVisualSensor() : time_(-1, 0) {
  players_.reserve(PLAYERS_RESERVED);
}

void CoachVisualSensor::parse(const char *message, double version, const SimTime &current) {
  TextScanner scanner(message != nullptr ? message : "");
  // Past the message name; the time follows.
  scanner.moveTo(' ');
  parseFrom(scanner, version, current);
}

void CoachVisualSensor::parseAfterTime(const char *rest, double version, const SimTime &current) {
  TextScanner scanner(rest != nullptr ? rest : "");
  parseFrom(scanner, version, current);
}

// The scanner stands before the time or past it: the time holds no ')', so
// skipping the first four of them leaves it past the two goal entries either way.
void CoachVisualSensor::parseFrom(TextScanner &scanner, double version, const SimTime &current) {
  time_ = current;
  players_.clear();
  const Grammar &grammar = grammarFor(version);

  for (int closing = 0; closing < 4; ++closing) {
    scanner.movePast(')');
  }
  if (!readBall(scanner, grammar)) {
    return;
  }
  TeamTokens tokens;
  readPlayers(scanner, grammar, tokens);
  storeTeamNames(tokens, grammar);
}

bool CoachVisualSensor::readBall(TextScanner &scanner, const Grammar &grammar) {
  const char *ball_text = scanner.position();
  scanner.skipSpaces();
  double values[4];
  if (!scanner.skipLiteral(grammar.ball_open) || !scanner.readDoubles(values, 4)) {
    reportInvalid(__LINE__, 2, ball_text);
    return false;
  }
  ball_.pos = Vec2D(values[0], values[1]);
  ball_.vel = Vec2D(values[2], values[3]);
  if (scanner.skipLiteral(")")) {
    scanner.skipSpaces();
  }
  return true;
}

// The scanner is a copy of its own, which stays in registers.
void CoachVisualSensor::readPlayers(TextScanner scanner, const Grammar &grammar,
                                    TeamTokens &tokens) {
  while (scanner.moveTo('(')) {
    const char *entry = scanner.position();
    // Read in place; a player that cannot be read is taken back.
    SeenPlayer &player = players_.emplace_back();
    switch (readAnyHeader(scanner, grammar.player_open, tokens, player)) {
    case HeaderReading::Unreadable:
      players_.pop_back();
      reportInvalid(__LINE__, 3, entry);
      return;
    case HeaderReading::ThirdTeam:
      players_.pop_back();
      reportInvalid(__LINE__, 4, entry);
      return;
    case HeaderReading::Read:
      break;
    }
    const char *numbers = scanner.position();
    if (!readBody(scanner, player)) {
      players_.pop_back();
      reportInvalid(__LINE__, 5, numbers);
      return;
    }
    // Most players end right after their numbers.
    if (grammar.has_tail && scanner.peek() != ')') {
      readTail(scanner, player);
    }
    leavePlayer(scanner);
  }
}

void CoachVisualSensor::reportInvalid(int line, int code, const char *text) const {
  reporter_.error("global_visual_sensor", line)
      << " ***ERROR*** invalide message(" << code << ") " << (code == 2 ? "" : "[")
      << PrintableText(text) << "]";
}

void CoachVisualSensor::storeTeamNames(const TeamTokens &tokens, const Grammar &grammar) {
  std::string *names[2] = {&left_team_name_, &right_team_name_};
  const std::string_view seen[2] = {tokens.first(), tokens.second()};
  for (int side = 0; side < 2; ++side) {
    if (!grammar.quoted_names) {
      if (!seen[side].empty()) {
        names[side]->assign(seen[side]);
      }
    } else if (names[side]->empty() && seen[side].size() > 2) {
      // Without the quotes; a name once known is never replaced.
      names[side]->assign(seen[side].substr(1, seen[side].size() - 2));
    }
  }
}

std::ostream &CoachVisualSensor::print(std::ostream &os) const {
  os << "Coach Visual " << time_ << " ball: " << ball_.pos << ball_.vel << '\n';
  for (const SeenPlayer &player : players_) {
    os << player << '\n';
  }
  return os;
}

} // namespace zanto
