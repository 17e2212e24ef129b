/*
 * Parses one game-log line at a time into a MatchBuilder. readLine picks a reader by the line's
 * opening keyword, and each reader walks the line with a LineScanner, checks every number against
 * a bound and returns a message naming what it expected, or an empty string on success. Show lines
 * go through readPlayer and readStamina, which fill one Step that reaches the builder, with a
 * record of which players appeared, only once the whole line has been read. Play mode, team and
 * message lines are passed on likewise after a full read, while server parameter lines write goal
 * width and maximum stamina into the builder directly.
 */
#include "replay/text_log_parser.h"

#include <algorithm>
#include <cmath>

namespace replay {

namespace {

constexpr double MAX_POSITION = MatchBuilder::MAX_POSITION;
constexpr double MAX_STAMINA = MatchBuilder::MAX_STAMINA;
constexpr long MAX_CYCLE = MatchBuilder::MAX_CYCLE;
constexpr long MAX_TYPE = MatchBuilder::MAX_TYPE;
constexpr long MAX_SCORE = MatchBuilder::MAX_SCORE;
constexpr std::size_t MAX_TEAM_NAME = MatchBuilder::MAX_TEAM_NAME;
constexpr std::size_t MAX_MODE_NAME = MatchBuilder::MAX_MODE_NAME;

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool isName(std::string_view name, std::size_t max) {
  return MatchBuilder::isName(name, max);
}

// What a failed read found where it expected something.
std::string expected(LineScanner &scan, const std::string &what) {
  // At the end of the line there is no word to quote, so the message says so instead.
  if (scan.atEnd()) {
    return what + " expected, but the line ends";
  }
  return what + " expected, found \"" + printable(scan.nextWord()) + "\"";
}

// A word read that is no proper name, or no word at all.
std::string notAName(LineScanner &scan, std::string_view word, const std::string &what) {
  // An empty word means nothing was read, so the message falls back on what the scanner finds
  // next.
  if (word.empty()) {
    return expected(scan, what);
  }
  return what + " expected, found \"" + printable(word) + "\"";
}

// What a number stands for ("ball" " x", "player l 4" "'s stamina"), put
// into words only when the number is wrong.
struct Label {
  std::string_view owner;
  std::string_view part;
  std::string text() const { return std::string(owner) + std::string(part); }
};

// The bound applies to the magnitude, so the range is symmetric: with bound 100, both -100 and 100
// pass while -100.5 fails.
std::string readNumber(LineScanner &scan, double &value, double bound, const Label &label) {
  if (!scan.number(value)) {
    return expected(scan, "a number (" + label.text() + ")");
  }
  if (std::fabs(value) > bound) {
    return label.text() + " " + printable(std::to_string(value)) + " is out of range";
  }
  return std::string();
}

// Unlike readNumber, the range is low to high inclusive, so a bound of 0 to MAX_CYCLE refuses
// negative cycles.
std::string readInteger(LineScanner &scan, long &value, long low, long high, const Label &label) {
  if (!scan.integer(value)) {
    return expected(scan, "a whole number (" + label.text() + ")");
  }
  if (value < low || value > high) {
    return label.text() + " " + std::to_string(value) + " is out of range";
  }
  return std::string();
}

} // namespace

std::string TextLogParser::readLine(std::string_view line) {
  LineScanner scan(line);
  // Each keyword is matched with its trailing space, so a line such as "(show)" falls through to
  // the generic check below.
  if (startsWith(line, "(show ")) {
    return readShow(scan);
  }
  if (startsWith(line, "(playmode ")) {
    return readPlayMode(scan);
  }
  if (startsWith(line, "(team ")) {
    return readTeam(scan);
  }
  if (startsWith(line, "(msg ")) {
    // Message and parameter readers get the raw line, since each searches it or builds its own
    // scanner over it.
    return readMessage(line);
  }
  if (startsWith(line, "(server_param ")) {
    return readServerParam(line);
  }
  // Parameter and player type lines, and kinds this page has no use for.
  if (!scan.skipGroup() || !scan.atEnd()) {
    return "this is not a parenthesised log line";
  }
  return std::string();
}

std::string TextLogParser::readShow(LineScanner &scan) {
  long cycle = 0;
  std::string error;
  // readLine has already seen this keyword, so the result of take is not checked.
  scan.take("(show");
  if (!(error = readInteger(scan, cycle, 0, MAX_CYCLE, {"show cycle", ""})).empty()) {
    return error;
  }
  // step is a local copy filled by the readers below; it reaches the builder only through addStep
  // at the end, so a line with any error adds no step.
  Step step = match_.startStep(cycle);
  // Both ball velocities are read into speed only to check them, then dropped.
  double speed = 0.0;
  // The ball group is written "((b) X Y VX VY)", so an opening parenthesis is taken before "(b)".
  if (!scan.take('(') || !scan.take("(b)")) {
    return expected(scan, "the ball \"((b)\"");
  }
  if (!(error = readNumber(scan, step.ball_x, MAX_POSITION, {"ball x", ""})).empty() ||
      !(error = readNumber(scan, step.ball_y, MAX_POSITION, {"ball y", ""})).empty() ||
      !(error = readNumber(scan, speed, MAX_POSITION, {"ball vx", ""})).empty() ||
      !(error = readNumber(scan, speed, MAX_POSITION, {"ball vy", ""})).empty()) {
    return error;
  }
  if (!scan.take(')')) {
    return expected(scan, "\")\" after the ball");
  }
  // listed marks which players appeared, by the index readPlayer computes; players not listed keep
  // what startStep gave them.
  std::array<bool, PLAYER_COUNT> listed{};
  // Player groups follow one after another until the show line's closing parenthesis.
  while (scan.peek() == '(') {
    if (!(error = readPlayer(scan, step, listed)).empty()) {
      return error;
    }
  }
  if (!scan.take(')') || !scan.atEnd()) {
    return expected(scan, "\")\" at the end of the show line");
  }
  match_.addStep(step, listed);
  return std::string();
}

std::string TextLogParser::readPlayer(LineScanner &scan, Step &step,
                                      std::array<bool, PLAYER_COUNT> &listed) {
  std::string_view side;
  long unum = 0;
  std::string error;
  // A player group opens with "((" and then the side letter; any side but l or r is refused.
  if (!scan.take('(') || !scan.take('(') || !scan.word(side) || (side != "l" && side != "r")) {
    return expected(scan, "a player \"((l UNUM)\" or \"((r UNUM)\"");
  }
  if (!(error = readInteger(scan, unum, 1, TEAM_SIZE, {"uniform number", ""})).empty()) {
    return error;
  }
  const std::string who = "player " + std::string(side) + " " + std::to_string(unum);
  // Left players take indexes 0 to TEAM_SIZE - 1 and right players follow: if TEAM_SIZE is 11, r 4
  // lands at 11 + 4 - 1 = 14.
  const int index = (side == "r" ? TEAM_SIZE : 0) + static_cast<int>(unum) - 1;
  // A second group for the same player in one show line is an error rather than an overwrite.
  if (listed[static_cast<std::size_t>(index)]) {
    return who + " is listed twice";
  }
  listed[static_cast<std::size_t>(index)] = true;
  PlayerSample &player = step.players[static_cast<std::size_t>(index)];
  long type = 0;
  unsigned long state = 0;
  double ignored = 0.0;
  if (!scan.take(')')) {
    return expected(scan, "\")\" after " + who);
  }
  if (!(error = readInteger(scan, type, 0, MAX_TYPE, {who, "'s type"})).empty()) {
    return error;
  }
  // The server writes an absent player's state (one of a team short of eleven) as a plain 0.
  if (!scan.hex(state) && !scan.take("0 ")) {
    return expected(scan, who + "'s state (0x...)");
  }
  if (!(error = readNumber(scan, player.x, MAX_POSITION, {who, "'s x"})).empty() ||
      !(error = readNumber(scan, player.y, MAX_POSITION, {who, "'s y"})).empty() ||
      !(error = readNumber(scan, ignored, MAX_POSITION, {who, "'s vx"})).empty() ||
      !(error = readNumber(scan, ignored, MAX_POSITION, {who, "'s vy"})).empty() ||
      !(error = readNumber(scan, player.body, MAX_POSITION, {who, "'s body angle"})).empty() ||
      !(error = readNumber(scan, ignored, MAX_POSITION, {who, "'s neck angle"})).empty()) {
    return error;
  }
  player.type = static_cast<int>(type);
  // The plain-0 form leaves state at 0, so such a player is marked off the field.
  player.on_field = state != 0;
  // Where the player points, when it does.
  for (int n = 0; n < 2 && scan.peek() != '(' && scan.peek() != ')'; ++n) {
    if (!(error = readNumber(scan, ignored, MAX_POSITION, {who, "'s pointing"})).empty()) {
      return error;
    }
  }
  // Of the groups that follow only "(s ...)" is read, as stamina; any other complete group is
  // skipped whole.
  while (scan.peek() == '(') {
    if (!scan.take("(s ")) {
      if (!scan.skipGroup()) {
        return expected(scan, "a complete group in " + who);
      }
      continue;
    }
    if (!(error = readStamina(scan, player, who)).empty()) {
      return error;
    }
    match_.noteStamina();
  }
  if (!scan.take(')')) {
    return expected(scan, "\")\" after " + who);
  }
  return std::string();
}

// "STAMINA EFFORT RECOVERY [CAPACITY])": older logs have no capacity.
std::string TextLogParser::readStamina(LineScanner &scan, PlayerSample &player,
                                       const std::string &who) {
  std::string error;
  if (!(error = readNumber(scan, player.stamina, MAX_STAMINA, {who, "'s stamina"})).empty() ||
      !(error = readNumber(scan, player.effort, MAX_STAMINA, {who, "'s effort"})).empty() ||
      !(error = readNumber(scan, player.recovery, MAX_STAMINA, {who, "'s recovery"})).empty()) {
    return error;
  }
  // Capacity is read only when something other than the closing parenthesis follows; otherwise
  // player.capacity keeps what it held.
  if (scan.peek() != ')' &&
      !(error = readNumber(scan, player.capacity, MAX_STAMINA, {who, "'s capacity"})).empty()) {
    return error;
  }
  if (!scan.take(')')) {
    return expected(scan, "\")\" after " + who + "'s stamina");
  }
  return std::string();
}

std::string TextLogParser::readPlayMode(LineScanner &scan) {
  long cycle = 0;
  std::string_view mode;
  std::string error;
  scan.take("(playmode");
  if (!(error = readInteger(scan, cycle, 0, MAX_CYCLE, {"play mode cycle", ""})).empty()) {
    return error;
  }
  if (!scan.word(mode) || !isName(mode, MAX_MODE_NAME)) {
    return notAName(scan, mode, "a play mode name (letters, digits and '_')");
  }
  if (!scan.take(')') || !scan.atEnd()) {
    return expected(scan, "\")\" after the play mode");
  }
  match_.playMode(cycle, mode);
  return std::string();
}

std::string TextLogParser::readTeam(LineScanner &scan) {
  long cycle = 0;
  std::string_view names[2];
  long scores[2] = {0, 0};
  std::string error;
  scan.take("(team");
  if (!(error = readInteger(scan, cycle, 0, MAX_CYCLE, {"team line cycle", ""})).empty()) {
    return error;
  }
  // The first name that fails ends the read before the next is tried.
  for (std::string_view &name : names) {
    if (!scan.word(name) || !isName(name, MAX_TEAM_NAME)) {
      return notAName(scan, name, "a team name (1 to 15 letters, digits, '-' or '_')");
    }
  }
  for (long &score : scores) {
    if (!(error = readInteger(scan, score, 0, MAX_SCORE, {"score", ""})).empty()) {
      return error;
    }
  }
  // Penalty shoot-out scores and misses, when there were any.
  long ignored = 0;
  // Any further numbers before the closing parenthesis are checked as penalty counts and dropped,
  // however many there are.
  while (scan.peek() != ')' && !scan.atEnd()) {
    if (!(error = readInteger(scan, ignored, 0, MAX_SCORE, {"penalty count", ""})).empty()) {
      return error;
    }
  }
  if (!scan.take(')') || !scan.atEnd()) {
    return expected(scan, "\")\" after the scores");
  }
  // Only the two normal scores reach the builder.
  match_.teams(cycle, names[0], names[1], scores[0], scores[1]);
  return std::string();
}

std::string TextLogParser::readMessage(std::string_view line) {
  LineScanner scan(line);
  long cycle = 0;
  long board = 0;
  std::string error;
  scan.take("(msg");
  if (!(error = readInteger(scan, cycle, 0, MAX_CYCLE, {"message cycle", ""})).empty() ||
      !(error = readInteger(scan, board, 0, MAX_SCORE, {"message board", ""})).empty()) {
    return error;
  }
  // The text is written as it was sent, quotes and all: it runs from the
  // first quote to the last, which the line's closing parenthesis follows.
  std::string_view rest = scan.rest();
  const std::size_t first = rest.find('"');
  // first is found before trailing blanks are trimmed; trimming lets the check on the last two
  // characters work for lines ending in spaces.
  rest = rest.substr(0, rest.find_last_not_of(" \t") + 1);
  // With rest ` "hi")`, first is 1 and the size 6: only blanks come before the quote, the end is
  // `")`, and the text taken from 2 is 6 - 1 - 3 = 2 characters, hi. An empty text `"")` needs
  // exactly first + 3 characters.
  if (first == std::string_view::npos || rest.size() < first + 3 ||
      rest.substr(rest.size() - 2) != "\")" || rest.find_first_not_of(" \t") != first) {
    return "a message line is not (msg CYCLE BOARD \"TEXT\")";
  }
  // The builder's answer becomes this line's error.
  return match_.message(cycle, rest.substr(first + 1, rest.size() - first - 3));
}

std::string TextLogParser::readServerParam(std::string_view line) {
  struct Wanted {
    const char *name;
    double *value;
  };
  // Each entry points straight at the builder's value, so readNumber stores it before the
  // positivity check runs.
  const Wanted wanted[] = {{"goal_width", &match_.field().goal_width},
                           {"stamina_max", &match_.staminaMax()}};
  for (const Wanted &parameter : wanted) {
    // The key carries the opening parenthesis and a trailing space, so a longer name starting with
    // the same letters does not match; an absent parameter is left as it was.
    const std::string key = std::string("(") + parameter.name + " ";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
      continue;
    }
    LineScanner scan(line.substr(at + key.size()));
    const std::string error = readNumber(scan, *parameter.value, MAX_STAMINA, {parameter.name, ""});
    if (!error.empty()) {
      return error;
    }
    if (*parameter.value <= 0.0) {
      return std::string(parameter.name) + " is not positive";
    }
  }
  return std::string();
}

} // namespace replay
