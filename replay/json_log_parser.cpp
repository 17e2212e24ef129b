/*
 * Reads the JSON game log one element at a time. readLine strips the separating comma or the
 * closing bracket. readElement copies the element into a buffer and has RapidJSON's streaming
 * reader parse it in place, while ElementHandler gathers the numbers and texts of interest into an
 * Element. A stack of Where values tells the handler which object or array each value sits in, so
 * only known keys at known places are kept. readShow, readPlayMode, readTeam, readMessage or
 * readServerParam then check the filled Element and hand its values to the shared MatchBuilder.
 * The Element's texts are views into the buffer, so they describe only the element being read.
 */
#include "replay/json_log_parser.h"

#include "replay/line_scanner.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <array>
#include <cmath>
#include <vector>

namespace replay {

namespace {

// Only these five element keys are read; any other key maps to Other and its contents are passed
// over.
enum class Kind { Other, Show, PlayMode, Team, Message, ServerParam };

// The numbers read, by where they stand.
enum class Field { Time, Board, GoalWidth, StaminaMax, Count };
// The enumerators must keep the order of BALL_NAMES, because fieldNamed turns the index of a
// matching name into the enumerator.
enum class BallField { X, Y, Vx, Vy, Count };
// The enumerators must keep the order of PLAYER_NAMES, because fieldNamed turns the index of a
// matching name into the enumerator.
enum class PlayerField {
  Unum,
  Type,
  State,
  X,
  Y,
  Body,
  Stamina,
  Effort,
  Recovery,
  Capacity,
  Count
};

// Holds a value and a presence flag for each enumerator, so a missing field can be told from a
// zero. Count sizes both arrays.
template <typename E> struct Numbers {
  std::array<double, static_cast<std::size_t>(E::Count)> value{};
  std::array<bool, static_cast<std::size_t>(E::Count)> present{};
  void set(E field, double number) {
    value[static_cast<std::size_t>(field)] = number;
    present[static_cast<std::size_t>(field)] = true;
  }
  bool has(E field) const { return present[static_cast<std::size_t>(field)]; }
  double operator[](E field) const { return value[static_cast<std::size_t>(field)]; }
};

// side is a view into the parsed buffer; numbers holds whichever of the player's keys were found.
struct PlayerFields {
  std::string_view side;
  Numbers<PlayerField> numbers;
};

// has_score tells a missing score from a score of 0.
struct TeamFields {
  std::string_view name;
  double score = 0.0;
  bool has_score = false;
};

// What one element holds of what the page shows.
struct Element {
  Kind kind = Kind::Other;
  std::string_view kind_name;
  Numbers<Field> numbers;
  std::string_view mode;
  std::string_view message;
  bool has_mode = false;
  bool has_message = false;
  Numbers<BallField> ball;
  bool has_ball = false;
  bool has_players = false;
  // Gets one entry per player object opened under "players"; open caps it at PLAYER_COUNT.
  std::vector<PlayerFields> players;
  std::array<TeamFields, 2> teams;
  // Index 0 is "l" and 1 is "r". Each flag is set when that team's object opens, even if the
  // object is empty.
  std::array<bool, 2> has_team{};
};

// Searches names linearly for key. names must hold E::Count entries. For example, "vx" at index 2
// gives BallField::Vx.
template <typename E> bool fieldNamed(std::string_view key, const std::string_view *names, E &out) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(E::Count); ++i) {
    if (key == names[i]) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

// Each array lists its names in the order of its enumeration.
constexpr std::string_view FIELD_NAMES[] = {"time", "board", "goal_width", "stamina_max"};
constexpr std::string_view BALL_NAMES[] = {"x", "y", "vx", "vy"};
constexpr std::string_view PLAYER_NAMES[] = {"unum", "type",    "state",  "x",        "y",
                                             "body", "stamina", "effort", "recovery", "capacity"};

// Nesting past this is no log the server writes.
constexpr std::size_t MAX_DEPTH = 32;

// Where the reader stands: each open object or array and what it is.
enum class Where { Root, Kind, Ball, Team, Players, Player, Ignored };

// Takes the parser's events for one element into an Element; a value of a
// wrong type where a number or a text is read is an error.
class ElementHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ElementHandler> {
public:
  explicit ElementHandler(Element &element) : element_(element) {}

  const std::string &error() const { return error_; }

  // Default receives null, booleans and any other event not overridden here. Such a value is an
  // error only at the top level, where a bare scalar is no element.
  bool Default() { return scalar(); }
  bool Int(int value) { return number(value); }
  bool Uint(unsigned value) { return number(value); }
  // 64-bit integers become doubles like every other number, so every later range check works on
  // doubles.
  bool Int64(std::int64_t value) { return number(static_cast<double>(value)); }
  bool Uint64(std::uint64_t value) { return number(static_cast<double>(value)); }
  bool Double(double value) { return number(value); }
  bool String(const char *text, rapidjson::SizeType length, bool) {
    return string(std::string_view(text, length));
  }
  // key_ is kept so that the next value or container knows where it belongs. Keys of the root
  // object also name the element's kind, and a second root key is refused.
  bool Key(const char *text, rapidjson::SizeType length, bool) {
    key_ = std::string_view(text, length);
    if (top() == Where::Root) {
      if (++keys_ > 1) {
        return fail("an element has more than one key");
      }
      element_.kind_name = key_;
      element_.kind = kindOf(key_);
    }
    return true;
  }
  bool StartObject() { return open(true); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(false); }
  bool EndArray(rapidjson::SizeType) { return close(); }

private:
  static Kind kindOf(std::string_view name) {
    if (name == "show") {
      return Kind::Show;
    }
    if (name == "playmode") {
      return Kind::PlayMode;
    }
    if (name == "team") {
      return Kind::Team;
    }
    if (name == "msg") {
      return Kind::Message;
    }
    return name == "server_param" ? Kind::ServerParam : Kind::Other;
  }

  // Root is reported both before anything opens and inside the root object itself, because opened
  // pushes the root object as Root.
  Where top() const { return stack_.empty() ? Where::Root : stack_.back(); }

  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // What a value at the current key opens.
  Where opened(bool object) const {
    // A new container's role comes from its parent and the current key. The root object is Root.
    // The kind key's value becomes Kind only if it is an object of a known kind. Inside a show,
    // "ball" must be an object and "players" an array. Inside a team element, the "l" and "r"
    // objects become Team. Each object in players is a Player. Anything else is Ignored, and
    // everything under Ignored stays Ignored.
    switch (top()) {
    case Where::Root:
      if (stack_.empty()) {
        return Where::Root;
      }
      return object && element_.kind != Kind::Other ? Where::Kind : Where::Ignored;
    case Where::Kind:
      if (element_.kind == Kind::Show && object && key_ == "ball") {
        return Where::Ball;
      }
      if (element_.kind == Kind::Show && !object && key_ == "players") {
        return Where::Players;
      }
      if (element_.kind == Kind::Team && object && (key_ == "l" || key_ == "r")) {
        return Where::Team;
      }
      return Where::Ignored;
    case Where::Players:
      return object ? Where::Player : Where::Ignored;
    default:
      return Where::Ignored;
    }
  }

  // Refuses a top-level array and stops at MAX_DEPTH so nesting stays bounded. It then notes any
  // ball, players array or team seen before pushing the new role.
  bool open(bool object) {
    if (stack_.empty() && !object) {
      return fail("an element is an array, not an object of one key");
    }
    if (stack_.size() >= MAX_DEPTH) {
      return fail("an element is nested more than " + std::to_string(MAX_DEPTH) + " deep");
    }
    const Where where = opened(object);
    element_.has_ball = element_.has_ball || where == Where::Ball;
    element_.has_players = element_.has_players || where == Where::Players;
    if (where == Where::Team) {
      // team_ stays on this side until the other team opens, so the score and name keys inside go
      // to teams[team_].
      team_ = key_ == "l" ? 0 : 1;
      element_.has_team[team_] = true;
    }
    if (where == Where::Player) {
      // The check comes before emplace_back, so one object more than PLAYER_COUNT fails and at
      // most PLAYER_COUNT entries are made.
      if (element_.players.size() >= PLAYER_COUNT) {
        return fail("a show lists more than " + std::to_string(PLAYER_COUNT) + " players");
      }
      element_.players.emplace_back();
    }
    stack_.push_back(where);
    return true;
  }

  // Each end event matches an earlier start event, and this pop undoes that event's push.
  bool close() {
    stack_.pop_back();
    return true;
  }

  bool scalar() {
    if (stack_.empty()) {
      return fail("an element is not an object of one key");
    }
    return true;
  }

  // A number is stored only when its key names a field at that place; other keys are skipped. A
  // number under a player's "side" is an error, since side must be text.
  bool number(double value) {
    if (stack_.empty()) {
      return scalar();
    }
    switch (top()) {
    case Where::Kind: {
      Field field{};
      if (fieldNamed(key_, FIELD_NAMES, field)) {
        element_.numbers.set(field, value);
      }
      return true;
    }
    case Where::Ball: {
      BallField field{};
      if (fieldNamed(key_, BALL_NAMES, field)) {
        element_.ball.set(field, value);
      }
      return true;
    }
    case Where::Player: {
      PlayerField field{};
      if (fieldNamed(key_, PLAYER_NAMES, field)) {
        element_.players.back().numbers.set(field, value);
      } else if (key_ == "side") {
        return fail("a player's side is a number, not \"l\" or \"r\"");
      }
      return true;
    }
    // team_ picks which side's score this is.
    case Where::Team:
      if (key_ == "score") {
        element_.teams[team_].score = value;
        element_.teams[team_].has_score = true;
      }
      return true;
    default:
      return true;
    }
  }

  // mode, message, team name and player side are kept as views into the buffer. A text under a key
  // that expects a number is an error, and any other text is passed over.
  bool string(std::string_view text) {
    if (stack_.empty()) {
      return scalar();
    }
    const Where where = top();
    if (where == Where::Kind && key_ == "mode") {
      element_.mode = text;
      element_.has_mode = true;
    } else if (where == Where::Kind && key_ == "message") {
      element_.message = text;
      element_.has_message = true;
    } else if (where == Where::Team && key_ == "name") {
      element_.teams[team_].name = text;
    } else if (where == Where::Player && key_ == "side") {
      element_.players.back().side = text;
    } else if (where != Where::Ignored && where != Where::Root && isNumberKey(where)) {
      return fail("\"" + printable(key_) + "\" is a text, not a number");
    }
    return true;
  }

  bool isNumberKey(Where where) const {
    Field field{};
    BallField ball{};
    PlayerField player{};
    return (where == Where::Kind && fieldNamed(key_, FIELD_NAMES, field)) ||
           (where == Where::Ball && fieldNamed(key_, BALL_NAMES, ball)) ||
           (where == Where::Player && fieldNamed(key_, PLAYER_NAMES, player)) ||
           (where == Where::Team && key_ == "score");
  }

  Element &element_;
  // Holds one entry per open container; open keeps its depth below MAX_DEPTH.
  std::vector<Where> stack_;
  std::string_view key_;
  // Counts only the keys of the root object.
  std::size_t keys_ = 0;
  std::size_t team_ = 0;
  std::string error_;
};

// Strips spaces, tabs and carriage returns at both ends, so an all-blank text gives an empty view.
// For example, " {..},\r" becomes "{..},".
std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return std::string_view();
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A number that must be present and within bounds; the label names it in an error.
std::string wanted(bool present, double value, double low, double high, const std::string &label) {
  // The negated test also refuses NaN, which fails every comparison. For example, 12 with bounds 0
  // and 10 is out of range.
  if (!present) {
    return label + " is missing";
  }
  if (!(value >= low && value <= high)) {
    return label + " " + printable(std::to_string(value)) + " is out of range";
  }
  return std::string();
}

std::string wholeNumber(bool present, double value, long low, long high, const std::string &label) {
  std::string error =
      wanted(present, value, static_cast<double>(low), static_cast<double>(high), label);
  // The range is checked first, so floor sees only a value within bounds. For example, 3.5 within
  // 0 to 10 is refused as not whole.
  if (error.empty() && std::floor(value) != value) {
    error = label + " " + printable(std::to_string(value)) + " is not a whole number";
  }
  return error;
}

// Checks one player's fields in a fixed order and returns the first failure: side, uniform number,
// duplicate, type, state, position, body angle, then the stamina group. The position fields are
// written into the step only after all checks before the stamina group pass.
std::string readPlayer(const PlayerFields &fields, Step &step,
                       std::array<bool, PLAYER_COUNT> &listed, bool &stamina) {
  const Numbers<PlayerField> &n = fields.numbers;
  if (fields.side != "l" && fields.side != "r") {
    return "a player's side \"" + printable(fields.side) + "\" is not \"l\" or \"r\"";
  }
  std::string error = wholeNumber(n.has(PlayerField::Unum), n[PlayerField::Unum], 1, TEAM_SIZE,
                                  "a player's uniform number");
  if (!error.empty()) {
    return error;
  }
  const std::string who = "player " + std::string(fields.side) + " " +
                          std::to_string(std::lround(n[PlayerField::Unum]));
  // Left players take slots 0 to TEAM_SIZE-1 and right players the next TEAM_SIZE. For example,
  // right uniform number 3 gets TEAM_SIZE + 2. The number has already been checked as a whole
  // number from 1 to TEAM_SIZE, so the cast is exact.
  const std::size_t index =
      (fields.side == "r" ? TEAM_SIZE : 0) + static_cast<std::size_t>(n[PlayerField::Unum]) - 1;
  // listed spans the whole show, so the same side and number appearing twice is refused.
  if (listed[index]) {
    return who + " is listed twice";
  }
  listed[index] = true;
  constexpr double MAX_POSITION = MatchBuilder::MAX_POSITION;
  const struct {
    PlayerField field;
    const char *name;
    double bound;
  } numbers[] = {{PlayerField::X, "'s x", MAX_POSITION},
                 {PlayerField::Y, "'s y", MAX_POSITION},
                 {PlayerField::Body, "'s body angle", MAX_POSITION}};
  if (!(error = wholeNumber(n.has(PlayerField::Type), n[PlayerField::Type], 0,
                            MatchBuilder::MAX_TYPE, who + "'s type"))
           .empty() ||
      !(error = wholeNumber(n.has(PlayerField::State), n[PlayerField::State], 0, 1L << 31,
                            who + "'s state"))
           .empty()) {
    return error;
  }
  for (const auto &number : numbers) {
    if (!(error = wanted(n.has(number.field), n[number.field], -number.bound, number.bound,
                         who + number.name))
             .empty()) {
      return error;
    }
  }
  PlayerSample &player = step.players[index];
  // Any nonzero state counts as on the field.
  player.on_field = n[PlayerField::State] != 0.0;
  player.type = static_cast<int>(n[PlayerField::Type]);
  player.x = n[PlayerField::X];
  player.y = n[PlayerField::Y];
  player.body = n[PlayerField::Body];
  // The stamina group is read only when stamina is present. Effort and recovery must then be
  // present too, while capacity may be absent.
  if (n.has(PlayerField::Stamina)) {
    const struct {
      PlayerField field;
      const char *name;
      double *value;
    } quantities[] = {{PlayerField::Stamina, "'s stamina", &player.stamina},
                      {PlayerField::Effort, "'s effort", &player.effort},
                      {PlayerField::Recovery, "'s recovery", &player.recovery},
                      {PlayerField::Capacity, "'s capacity", &player.capacity}};
    for (const auto &quantity : quantities) {
      // Older logs have no capacity.
      if (quantity.field == PlayerField::Capacity && !n.has(quantity.field)) {
        continue;
      }
      if (!(error = wanted(n.has(quantity.field), n[quantity.field], -MatchBuilder::MAX_STAMINA,
                           MatchBuilder::MAX_STAMINA, who + quantity.name))
               .empty()) {
        return error;
      }
      *quantity.value = n[quantity.field];
    }
    // Tells readShow that this show carried stamina, so the builder is told once per show.
    stamina = true;
  }
  return std::string();
}

std::string timeOf(const Element &element, long &cycle) {
  const std::string error =
      wholeNumber(element.numbers.has(Field::Time), element.numbers[Field::Time], 0,
                  MatchBuilder::MAX_CYCLE, "its time");
  // cycle is set even when the check fails; every caller returns the error before using cycle.
  cycle = static_cast<long>(element.numbers[Field::Time]);
  return error;
}

// Requires a time, a ball object and a players array. The step is taken from the builder before
// the ball and players are checked. It is passed to addStep only when every check passes.
std::string readShow(const Element &element, MatchBuilder &match) {
  long cycle = 0;
  std::string error = timeOf(element, cycle);
  if (!error.empty()) {
    return error;
  }
  if (!element.has_ball) {
    return "the ball is missing";
  }
  if (!element.has_players) {
    return "the players are missing";
  }
  Step step = match.startStep(cycle);
  const BallField ball[] = {BallField::X, BallField::Y};
  for (const BallField field : ball) {
    if (!(error = wanted(element.ball.has(field), element.ball[field], -MatchBuilder::MAX_POSITION,
                         MatchBuilder::MAX_POSITION,
                         field == BallField::X ? "the ball's x" : "the ball's y"))
             .empty()) {
      return error;
    }
  }
  step.ball_x = element.ball[BallField::X];
  step.ball_y = element.ball[BallField::Y];
  // Starts all false for each show and collects the slots the show's players fill.
  std::array<bool, PLAYER_COUNT> listed{};
  bool stamina = false;
  for (const PlayerFields &player : element.players) {
    if (!(error = readPlayer(player, step, listed, stamina)).empty()) {
      return error;
    }
  }
  // noteStamina comes before addStep, and only when at least one player carried stamina.
  if (stamina) {
    match.noteStamina();
  }
  match.addStep(step, listed);
  return std::string();
}

std::string readPlayMode(const Element &element, MatchBuilder &match) {
  long cycle = 0;
  std::string error = timeOf(element, cycle);
  if (!error.empty()) {
    return error;
  }
  // has_mode is not consulted here, so a missing mode reaches isName as an empty view.
  if (!MatchBuilder::isName(element.mode, MatchBuilder::MAX_MODE_NAME)) {
    return "a play mode name (letters, digits and '_') expected, found \"" +
           printable(element.mode) + "\"";
  }
  match.playMode(cycle, element.mode);
  return std::string();
}

// Both team objects must be present, each with a whole score from 0 to MAX_SCORE. An empty name
// skips the name check.
std::string readTeam(const Element &element, MatchBuilder &match) {
  long cycle = 0;
  std::string error = timeOf(element, cycle);
  if (!error.empty()) {
    return error;
  }
  long scores[2] = {0, 0};
  for (std::size_t side = 0; side < 2; ++side) {
    const TeamFields &team = element.teams[side];
    const std::string label = side == 0 ? "the left team" : "the right team";
    if (!element.has_team[side]) {
      return label + " is missing";
    }
    // A side no team has joined yet has an empty name.
    if (!team.name.empty() && !MatchBuilder::isName(team.name, MatchBuilder::MAX_TEAM_NAME)) {
      return "a team name (1 to 15 letters, digits, '-' or '_') expected, found \"" +
             printable(team.name) + "\"";
    }
    if (!(error = wholeNumber(team.has_score, team.score, 0, MatchBuilder::MAX_SCORE,
                              label + "'s score"))
             .empty()) {
      return error;
    }
    // The score was checked as a whole number within range, so the cast is exact.
    scores[side] = static_cast<long>(team.score);
  }
  match.teams(cycle, element.teams[0].name, element.teams[1].name, scores[0], scores[1]);
  return std::string();
}

std::string readMessage(const Element &element, MatchBuilder &match) {
  long cycle = 0;
  const std::string error = timeOf(element, cycle);
  if (!error.empty()) {
    return error;
  }
  if (!element.has_message) {
    return "the message's text is missing";
  }
  // The builder's answer, empty or an error, becomes this element's result.
  return match.message(cycle, element.message);
}

// goal_width and stamina_max are each optional. One that is present must lie from 0 to MAX_STAMINA
// and be above zero, and is then written straight into the builder. They are handled in that
// order, so a goal_width is stored before a bad stamina_max is refused.
std::string readServerParam(const Element &element, MatchBuilder &match) {
  const std::pair<Field, double *> wanted_values[] = {{Field::GoalWidth, &match.field().goal_width},
                                                      {Field::StaminaMax, &match.staminaMax()}};
  for (const auto &[field, value] : wanted_values) {
    if (!element.numbers.has(field)) {
      continue;
    }
    const std::string name(FIELD_NAMES[static_cast<std::size_t>(field)]);
    const std::string error =
        wanted(true, element.numbers[field], 0.0, MatchBuilder::MAX_STAMINA, name);
    if (!error.empty()) {
      return error;
    }
    if (element.numbers[field] <= 0.0) {
      return name + " is not positive";
    }
    *value = element.numbers[field];
  }
  return std::string();
}

} // namespace

// Blank lines are passed over anywhere; after the closing bracket, any other line is an error.
std::string JsonLogParser::readLine(std::string_view line) {
  std::string_view text = trim(line);
  if (text.empty()) {
    return std::string();
  }
  if (closed_) {
    return "something follows the array's closing \"]\"";
  }
  // A trailing "]" closes the array only when it stands alone or follows "}". For example,
  // "{...}]" closes the array and reads "{...}". Other text ending in "]" is parsed as it stands.
  if (text.back() == ']' && (text.size() == 1 || text[text.size() - 2] == '}')) {
    closed_ = true;
    text = trim(text.substr(0, text.size() - 1));
    if (text.empty()) {
      return std::string();
    }
  } else if (text.back() == ',') {
    // The comma that separates elements is dropped. The last element, which has no comma, is read
    // the same way.
    text = trim(text.substr(0, text.size() - 1));
  }
  return readElement(text);
}

std::string JsonLogParser::readElement(std::string_view text) {
  // The element is copied because in-place parsing writes into the text and the Element's views
  // point into it. std::string keeps a terminating NUL after its data, which marks the end for the
  // in-place stream.
  buffer_.assign(text.data(), text.size());
  Element element;
  ElementHandler handler(element);
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(buffer_.data());
  // The iterative flag keeps deep nesting off the call stack, and the encoding flag refuses bytes
  // that are not UTF-8. Without the stop-when-done flag, anything after the element's closing
  // brace makes the parse fail.
  constexpr unsigned FLAGS = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                             rapidjson::kParseValidateEncodingFlag;
  const rapidjson::ParseResult parsed = reader.Parse<FLAGS>(stream, handler);
  if (parsed.IsError()) {
    // When the handler stopped the parse, its own message is more precise than RapidJSON's, so it
    // is returned instead. RapidJSON's offset is shown counting from 1.
    if (!handler.error().empty()) {
      return handler.error();
    }
    return std::string("not a JSON element: ") + rapidjson::GetParseError_En(parsed.Code()) +
           " (at byte " + std::to_string(parsed.Offset() + 1) + ")";
  }
  std::string error;
  switch (element.kind) {
  case Kind::Show:
    error = readShow(element, match_);
    break;
  case Kind::PlayMode:
    error = readPlayMode(element, match_);
    break;
  case Kind::Team:
    error = readTeam(element, match_);
    break;
  case Kind::Message:
    error = readMessage(element, match_);
    break;
  case Kind::ServerParam:
    error = readServerParam(element, match_);
    break;
  case Kind::Other:
    // An unknown kind is passed over, but an object with no key leaves kind_name empty and is
    // refused.
    if (element.kind_name.empty()) {
      error = "an element is an empty object";
    }
    break;
  }
  // Errors are prefixed with the element's key, for example "show: the ball is missing".
  return error.empty() ? error : std::string(element.kind_name) + ": " + error;
}

} // namespace replay
