#include "zanto/visual/coach_visual_sensor.h"

#include "zanto/diagnostics/printable_text.h"
#include "zanto/geometry/angle_deg.h"
#include "zanto/visual/internal/text_scanner.h"

#include <cmath>
#include <cstring>

namespace zanto {

/// What differs between the view of protocol version 7 and later and the
/// older one.
struct CoachVisualSensor::Grammar {
  const char *ball_open;
  const char *player_open;
  /// Pointing direction and tackle flag after the six numbers.
  bool has_tail;
  /// Team tokens are quoted and a name, once known, is kept for good.
  bool quoted_names;
};

namespace {

constexpr double NEW_GRAMMAR_VERSION = 7.0;
constexpr std::size_t TEAM_TOKEN_SIZE = 32; // at most 31 characters
constexpr std::size_t PLAYERS_RESERVED = 22;

} // namespace

/// The team tokens of one message: the first seen plays on the left, the
/// second on the right. An empty token means not seen yet.
struct CoachVisualSensor::TeamTokens {
  char first[TEAM_TOKEN_SIZE] = "";
  char second[TEAM_TOKEN_SIZE] = "";

  /// The side of `token`, taking a free place for a new one; NEUTRAL for a
  /// third team.
  Side sideOf(const char *token) {
    if (std::strcmp(token, first) == 0) {
      return LEFT;
    }
    if (std::strcmp(token, second) == 0) {
      return RIGHT;
    }
    if (first[0] == '\0') {
      std::strcpy(first, token);
      return LEFT;
    }
    if (second[0] == '\0') {
      std::strcpy(second, token);
      return RIGHT;
    }
    return NEUTRAL;
  }
};

namespace {

// " ((p %31[^ ] %d %n": the team token and the uniform number, leaving the
// scanner after the blanks that follow the number.
bool readHeader(TextScanner &scanner, const char *player_open, char (&token)[TEAM_TOKEN_SIZE],
                int &unum) {
  scanner.skipSpaces();
  if (!scanner.skipLiteral(player_open)) {
    return false;
  }
  scanner.skipSpaces();
  if (!scanner.readWord(token, TEAM_TOKEN_SIZE) || !scanner.readInt(unum)) {
    return false;
  }
  scanner.skipSpaces();
  return true;
}

// x, y, vx, vy, body and neck; directions are normalised, the face from the
// raw sum of body and neck.
bool readBody(TextScanner &scanner, SeenPlayer &player) {
  double values[6];
  for (double &value : values) {
    if (!scanner.readDouble(value)) {
      return false;
    }
  }
  // Two huge directions may add up to an infinite face.
  if (!std::isfinite(values[4] + values[5])) {
    return false;
  }
  scanner.skipSpaces();
  player.pos = Vec2D(values[0], values[1]);
  player.vel = Vec2D(values[2], values[3]);
  player.body = AngleDeg::normalizeAngle(values[4]);
  player.face = AngleDeg::normalizeAngle(values[4] + values[5]);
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
      player.pointing_dir = AngleDeg::normalizeAngle(scanner.readDecimalPrefix());
    }
    scanner.skipToken();
  }
}

} // namespace

const CoachVisualSensor::Grammar &CoachVisualSensor::grammarFor(double version) {
  static const Grammar new_grammar{"((b)", "((p", true, true};
  static const Grammar old_grammar{"((ball)", "((player", false, false};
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
  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  if (!scanner.skipLiteral(grammar.ball_open) || !scanner.readDouble(x) || !scanner.readDouble(y) ||
      !scanner.readDouble(vx) || !scanner.readDouble(vy)) {
    reportInvalid(__LINE__, 2, ball_text);
    return false;
  }
  ball_.pos = Vec2D(x, y);
  ball_.vel = Vec2D(vx, vy);
  if (scanner.skipLiteral(")")) {
    scanner.skipSpaces();
  }
  return true;
}

void CoachVisualSensor::readPlayers(TextScanner &scanner, const Grammar &grammar,
                                    TeamTokens &tokens) {
  while (scanner.moveTo('(')) {
    const char *entry = scanner.position();
    char token[TEAM_TOKEN_SIZE];
    SeenPlayer player;
    if (!readHeader(scanner, grammar.player_open, token, player.unum)) {
      reportInvalid(__LINE__, 3, entry);
      return;
    }
    player.side = tokens.sideOf(token);
    if (player.side == NEUTRAL) {
      reportInvalid(__LINE__, 4, entry);
      return;
    }
    if (scanner.peek() == 'g') {
      player.goalie = true;
      player.type = 0;
    }
    scanner.movePast(')');
    const char *numbers = scanner.position();
    if (!readBody(scanner, player)) {
      reportInvalid(__LINE__, 5, numbers);
      return;
    }
    if (grammar.has_tail) {
      readTail(scanner, player);
    }
    players_.push_back(player);
    scanner.moveTo(')');
    scanner.skipRunOf(')');
  }
}

void CoachVisualSensor::reportInvalid(int line, int code, const char *text) const {
  reporter_.error("global_visual_sensor", line)
      << " ***ERROR*** invalide message(" << code << ") " << (code == 2 ? "" : "[")
      << PrintableText(text) << "]";
}

void CoachVisualSensor::storeTeamNames(const TeamTokens &tokens, const Grammar &grammar) {
  std::string *names[2] = {&left_team_name_, &right_team_name_};
  const char *seen[2] = {tokens.first, tokens.second};
  for (int side = 0; side < 2; ++side) {
    const std::size_t length = std::strlen(seen[side]);
    if (!grammar.quoted_names) {
      if (length > 0) {
        names[side]->assign(seen[side], length);
      }
    } else if (names[side]->empty() && length > 2) {
      // Without the quotes; a name once known is never replaced.
      names[side]->assign(seen[side] + 1, length - 2);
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
