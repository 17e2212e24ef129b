#include "replay/game_log_reader.h"

#include "replay/json_text.h"
#include "replay/text_lines.h"

#include <algorithm>
#include <cmath>

namespace replay {

namespace {

// Bounds far outside any match, inside which every value fits its column.
constexpr double MAX_POSITION = 1000.0;
constexpr double MAX_STAMINA = 1e7;
constexpr long MAX_CYCLE = 1L << 30;
constexpr long MAX_TYPE = 999;
constexpr long MAX_SCORE = 9999;
constexpr std::size_t MAX_TEAM_NAME = 15;
constexpr std::size_t MAX_MODE_NAME = 40;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool isName(std::string_view name, std::size_t max) {
  return !name.empty() && name.size() <= max &&
         std::all_of(name.begin(), name.end(), isNameCharacter);
}

// What a failed read found where it expected something.
std::string expected(LineScanner &scan, const std::string &what) {
  if (scan.atEnd()) {
    return what + " expected, but the line ends";
  }
  return what + " expected, found \"" + printable(scan.nextWord()) + "\"";
}

// A word read that is no proper name, or no word at all.
std::string notAName(LineScanner &scan, std::string_view word, const std::string &what) {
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

std::string readNumber(LineScanner &scan, double &value, double bound, const Label &label) {
  if (!scan.number(value)) {
    return expected(scan, "a number (" + label.text() + ")");
  }
  if (std::fabs(value) > bound) {
    return label.text() + " " + printable(std::to_string(value)) + " is out of range";
  }
  return std::string();
}

std::string readInteger(LineScanner &scan, long &value, long low, long high, const Label &label) {
  if (!scan.integer(value)) {
    return expected(scan, "a whole number (" + label.text() + ")");
  }
  if (value < low || value > high) {
    return label.text() + " " + std::to_string(value) + " is out of range";
  }
  return std::string();
}

char modeSide(std::string_view mode) {
  if (mode.size() > 2 && mode[mode.size() - 2] == '_') {
    const char side = mode.back();
    return side == 'l' || side == 'r' ? side : '-';
  }
  return '-';
}

} // namespace

GameLogResult GameLogReader::read(std::string_view text) {
  TextLines lines(text);
  InputBudget budget = InputBudget::unlimited();
  return read(lines, budget);
}

GameLogResult GameLogReader::read(LineSource &lines, InputBudget &budget) {
  GameLogReader reader;
  GameLogResult result;
  std::size_t line_number = 0;
  std::size_t charged = 0;
  std::string_view line;
  bool complete = false;
  while (lines.next(line, complete)) {
    ++line_number;
    std::string error;
    if (line_number == 1) {
      if (line != "ULG4" && line != "ULG5" && line != "ULG6") {
        error = "not a text game log of format ULG4 to ULG6: it starts with \"" +
                printable(line, 20) + "\"";
      }
    } else if (!line.empty()) {
      error = reader.readLine(line);
      if (!error.empty() && !complete) {
        error = "the log is cut short in the middle of this line (" + error + ")";
      }
    }
    const std::size_t held = reader.heldBytes();
    if (error.empty() && held > charged) {
      if (!budget.charge(held - charged)) {
        error = "the match read so far takes more than " + budget.describe();
      }
      charged = held;
    }
    if (!error.empty()) {
      result.error = "line " + std::to_string(line_number) + ": " + error;
      return result;
    }
  }
  if (line_number == 0) {
    result.error = "the log is empty";
    return result;
  }
  if (reader.match_.steps.empty()) {
    result.error = "the log holds no show line: there is nothing to replay";
    return result;
  }
  reader.finish();
  result.match = std::move(reader.match_);
  return result;
}

std::string GameLogReader::readLine(std::string_view line) {
  LineScanner scan(line);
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

std::string GameLogReader::readShow(LineScanner &scan) {
  long cycle = 0;
  std::string error;
  scan.take("(show");
  if (!(error = readInteger(scan, cycle, 0, MAX_CYCLE, {"show cycle", ""})).empty()) {
    return error;
  }
  Step step = current_;
  step.cycle = cycle;
  for (PlayerSample &player : step.players) {
    player.on_field = false; // until the line lists it
  }
  double speed = 0.0;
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
  std::array<bool, PLAYER_COUNT> listed{};
  while (scan.peek() == '(') {
    if (!(error = readPlayer(scan, step, listed)).empty()) {
      return error;
    }
  }
  if (!scan.take(')') || !scan.atEnd()) {
    return expected(scan, "\")\" at the end of the show line");
  }
  noteTypeChanges(step, listed);
  match_.steps.append(step);
  current_.players = step.players;
  return std::string();
}

std::string GameLogReader::readPlayer(LineScanner &scan, Step &step,
                                      std::array<bool, PLAYER_COUNT> &listed) {
  std::string_view side;
  long unum = 0;
  std::string error;
  if (!scan.take('(') || !scan.take('(') || !scan.word(side) || (side != "l" && side != "r")) {
    return expected(scan, "a player \"((l UNUM)\" or \"((r UNUM)\"");
  }
  if (!(error = readInteger(scan, unum, 1, TEAM_SIZE, {"uniform number", ""})).empty()) {
    return error;
  }
  const std::string who = "player " + std::string(side) + " " + std::to_string(unum);
  const int index = (side == "r" ? TEAM_SIZE : 0) + static_cast<int>(unum) - 1;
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
  if (!scan.hex(state)) {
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
  player.on_field = state != 0;
  // Where the player points, when it does.
  for (int n = 0; n < 2 && scan.peek() != '(' && scan.peek() != ')'; ++n) {
    if (!(error = readNumber(scan, ignored, MAX_POSITION, {who, "'s pointing"})).empty()) {
      return error;
    }
  }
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
    match_.has_stamina = true;
  }
  if (!scan.take(')')) {
    return expected(scan, "\")\" after " + who);
  }
  return std::string();
}

// "STAMINA EFFORT RECOVERY [CAPACITY])": older logs have no capacity.
std::string GameLogReader::readStamina(LineScanner &scan, PlayerSample &player,
                                       const std::string &who) {
  std::string error;
  if (!(error = readNumber(scan, player.stamina, MAX_STAMINA, {who, "'s stamina"})).empty() ||
      !(error = readNumber(scan, player.effort, MAX_STAMINA, {who, "'s effort"})).empty() ||
      !(error = readNumber(scan, player.recovery, MAX_STAMINA, {who, "'s recovery"})).empty()) {
    return error;
  }
  if (scan.peek() != ')' &&
      !(error = readNumber(scan, player.capacity, MAX_STAMINA, {who, "'s capacity"})).empty()) {
    return error;
  }
  if (!scan.take(')')) {
    return expected(scan, "\")\" after " + who + "'s stamina");
  }
  return std::string();
}

void GameLogReader::noteTypeChanges(const Step &step,
                                    const std::array<bool, PLAYER_COUNT> &listed) {
  for (std::size_t p = 0; p < step.players.size(); ++p) {
    if (!listed[p]) {
      continue;
    }
    // The last step kept each player's type from the last line that listed it.
    const int type = step.players[p].type;
    const int last_type = current_.players[p].type;
    if (typed_[p] && type != last_type) {
      const char side = p < TEAM_SIZE ? 'l' : 'r';
      const std::size_t unum = p % TEAM_SIZE + 1;
      // The change was made in the step after the last show of the old type.
      const long made = match_.steps.cycle(match_.steps.size() - 1);
      addEntry(made, side, "type_change",
               teamName(side) + " " + std::to_string(unum) + " changed from type " +
                   std::to_string(last_type) + " to type " + std::to_string(type));
    }
    typed_[p] = true;
  }
}

std::string GameLogReader::readPlayMode(LineScanner &scan) {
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
  current_.play_mode = std::string(mode);
  addEntry(cycle, modeSide(mode), "play_mode", current_.play_mode);
  return std::string();
}

std::string GameLogReader::readTeam(LineScanner &scan) {
  long cycle = 0;
  std::string_view names[2];
  long scores[2] = {0, 0};
  std::string error;
  scan.take("(team");
  if (!(error = readInteger(scan, cycle, 0, MAX_CYCLE, {"team line cycle", ""})).empty()) {
    return error;
  }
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
  while (scan.peek() != ')' && !scan.atEnd()) {
    if (!(error = readInteger(scan, ignored, 0, MAX_SCORE, {"penalty count", ""})).empty()) {
      return error;
    }
  }
  if (!scan.take(')') || !scan.atEnd()) {
    return expected(scan, "\")\" after the scores");
  }
  match_.left_name = std::string(names[0]);
  match_.right_name = std::string(names[1]);
  const bool left_scored = scores[0] > current_.score_left;
  const bool right_scored = scores[1] > current_.score_right;
  current_.score_left = static_cast<int>(scores[0]);
  current_.score_right = static_cast<int>(scores[1]);
  const std::string score = std::to_string(scores[0]) + " - " + std::to_string(scores[1]);
  if (left_scored) {
    addEntry(cycle, 'l', "goal", "Goal for " + teamName('l') + ": " + score);
  }
  if (right_scored) {
    addEntry(cycle, 'r', "goal", "Goal for " + teamName('r') + ": " + score);
  }
  return std::string();
}

std::string GameLogReader::readMessage(std::string_view line) {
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
  rest = rest.substr(0, rest.find_last_not_of(" \t") + 1);
  if (first == std::string_view::npos || rest.size() < first + 3 ||
      rest.substr(rest.size() - 2) != "\")" || rest.find_first_not_of(" \t") != first) {
    return "a message line is not (msg CYCLE BOARD \"TEXT\")";
  }
  const std::string_view text = rest.substr(first + 1, rest.size() - first - 3);
  const char side = TeamLogo::sideOf(text);
  if (side == '\0') {
    const std::size_t kept = utf8Prefix(text, MAX_ENTRY_TEXT);
    addEntry(cycle, '-', "message", text.substr(0, kept));
    match_.timeline.back().cut = text.size() - kept;
    return std::string();
  }
  TeamLogo &logo = side == 'l' ? match_.left_logo : match_.right_logo;
  if (logo.empty()) {
    logo_entries_[side == 'l' ? 0 : 1] = match_.timeline.size();
    addEntry(cycle, side, "logo", std::string_view());
  }
  error = logo.addTile(text);
  return error.empty() ? error : "team_graphic: " + error;
}

std::string GameLogReader::readServerParam(std::string_view line) {
  struct Wanted {
    const char *name;
    double *value;
  };
  const Wanted wanted[] = {{"goal_width", &match_.field.goal_width},
                           {"stamina_max", &match_.stamina_max}};
  for (const Wanted &parameter : wanted) {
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

void GameLogReader::addEntry(long cycle, char side, const char *kind, std::string_view text) {
  TimelineEntry entry;
  entry.step = match_.steps.size(); // the next step shows it
  entry.cycle = cycle;
  entry.side = side;
  entry.kind = kind;
  entry.text = std::string(text);
  // Twice the entry itself: the timeline's vector doubles as it grows.
  timeline_bytes_ += 2 * sizeof(TimelineEntry) + entry.text.capacity() + entry.kind.capacity();
  match_.timeline.push_back(std::move(entry));
}

std::size_t GameLogReader::heldBytes() const {
  // The logos are bounded by their tile grid and left out.
  return match_.steps.heldBytes() + timeline_bytes_;
}

std::string GameLogReader::teamName(char side) const {
  const std::string &name = side == 'l' ? match_.left_name : match_.right_name;
  return name.empty() ? (side == 'l' ? "left" : "right") : name;
}

void GameLogReader::finish() {
  if (match_.left_name.empty()) {
    match_.left_name = teamName('l');
  }
  if (match_.right_name.empty()) {
    match_.right_name = teamName('r');
  }
  for (TimelineEntry &entry : match_.timeline) {
    entry.step = std::min(entry.step, match_.steps.size() - 1);
  }
  for (const char side : {'l', 'r'}) {
    const TeamLogo &logo = side == 'l' ? match_.left_logo : match_.right_logo;
    if (!logo.empty()) {
      match_.timeline[logo_entries_[side == 'l' ? 0 : 1]].text =
          teamName(side) + "'s logo: " + std::to_string(logo.tiles().size()) + " tiles, " +
          std::to_string(logo.width()) + " x " + std::to_string(logo.height()) + " pixels";
    }
  }
}

} // namespace replay
