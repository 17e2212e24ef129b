/*
 * Checks a text game log line by line against a grammar and gathers what the tests compare.
 * ExprReader parses one line into an Expr tree, the is* predicates and isForm test atoms and list
 * shapes, and readShow with readPlayer pull the cycle, the ball position and the player types out
 * of a show line. Checker must be given header first, which sets player_types and the index of the
 * first body line, then body, which sends each line to a handler by its head word and records
 * problems with 1-based line numbers. Playmode and team lines wait until the next show line, which
 * checks their cycle stamps and takes the queued play modes.
 */
#include "game_log_grammar.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>

namespace practice_test {

namespace {

/// A parenthesised expression: an atom or a list of expressions.
struct Expr {
  bool is_list = false;
  // For a quoted atom this keeps both quotes; for a list it stays empty.
  std::string atom;
  std::vector<Expr> items;
};

// Recursive descent over one line; only single spaces separate items, so a tab becomes part of an
// atom.
class ExprReader {
public:
  explicit ExprReader(const std::string &text) : text_(text) {}

  // Succeeds only when one expression covers the whole text: "(a) " fails on its trailing space.
  bool read(Expr &out) {
    if (!readExpr(out)) {
      return false;
    }
    return pos_ == text_.size();
  }

private:
  bool readExpr(Expr &out) {
    if (pos_ >= text_.size()) {
      return false;
    }
    if (text_[pos_] == '(') {
      ++pos_;
      out.is_list = true;
      // Reading to the end of the text without a closing parenthesis fails below.
      while (pos_ < text_.size() && text_[pos_] != ')') {
        if (text_[pos_] == ' ') {
          ++pos_;
          continue;
        }
        out.items.emplace_back();
        if (!readExpr(out.items.back())) {
          return false;
        }
      }
      if (pos_ >= text_.size()) {
        return false;
      }
      ++pos_; // ')'
      return true;
    }
    const std::size_t start = pos_;
    // A quoted atom runs to the next quote, with no escapes, so "a b" in quotes is one atom.
    if (text_[pos_] == '"') {
      const std::size_t end = text_.find('"', pos_ + 1);
      if (end == std::string::npos) {
        return false;
      }
      pos_ = end + 1;
    } else {
      // A bare atom ends at a space or a parenthesis; a quote inside it stays part of it.
      while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '(' &&
             text_[pos_] != ')') {
        ++pos_;
      }
    }
    out.atom = text_.substr(start, pos_ - start);
    // An empty atom arises only when a line starts with ')' and makes the read fail.
    return !out.atom.empty();
  }

  // A reference: the text given to the constructor must outlive the reader.
  const std::string &text_;
  std::size_t pos_ = 0;
};

// An empty range is refused, so "-" is no integer and "0x" no hexadecimal.
bool allOf(const std::string &text, std::size_t from, int (*accepts)(int)) {
  if (from >= text.size()) {
    return false;
  }
  for (std::size_t i = from; i < text.size(); ++i) {
    if (!accepts(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

bool isInteger(const Expr &e) {
  return !e.is_list && allOf(e.atom, e.atom[0] == '-' ? 1 : 0, ::isdigit);
}

// Besides strtod consuming the whole atom, only digits, '.', '-', '+' and 'e' may appear and the
// last character must be a digit, so "1.5e-3" passes while "1.", "1e", "inf" and "0x1" fail.
bool isNumber(const Expr &e) {
  if (e.is_list || e.atom.empty()) {
    return false;
  }
  char *end = nullptr;
  std::strtod(e.atom.c_str(), &end);
  const bool plain = e.atom.find_first_not_of("0123456789.-+e") == std::string::npos;
  return plain && end == e.atom.c_str() + e.atom.size() && std::isdigit(e.atom.back());
}

bool isHex(const Expr &e) {
  return !e.is_list && e.atom.size() > 2 && e.atom.compare(0, 2, "0x") == 0 &&
         allOf(e.atom, 2, ::isxdigit);
}

// A name starts with a lowercase letter, as play_on or pt_max; a team name may also hold capitals
// and '-' and may start with any of its characters.
bool isName(const Expr &e) {
  return !e.is_list && std::islower(static_cast<unsigned char>(e.atom[0])) &&
         e.atom.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
}

bool isTeamName(const Expr &e) {
  return !e.is_list &&
         e.atom.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789_-") == std::string::npos;
}

bool isQuoted(const Expr &e) {
  return !e.is_list && e.atom.size() >= 2 && e.atom.front() == '"' && e.atom.back() == '"';
}

bool isWord(const Expr &e, const char *word) {
  return !e.is_list && e.atom == word;
}

/// A list of the given length whose head is the word (or any word for null).
bool isForm(const Expr &e, const char *head, std::size_t size) {
  return e.is_list && e.items.size() == size && (head == nullptr || isWord(e.items[0], head));
}

// True when no item lies at or after the index.
bool numbersFrom(const Expr &e, std::size_t from, bool integers) {
  for (std::size_t i = from; i < e.items.size(); ++i) {
    if (integers ? !isInteger(e.items[i]) : !isNumber(e.items[i])) {
      return false;
    }
  }
  return true;
}

const std::set<std::string> &playModes() {
  // Built on the first call; each sided mode is stored with both _l and _r.
  static const std::set<std::string> modes = [] {
    std::set<std::string> all{"before_kick_off", "time_over", "play_on",      "drop_ball",
                              "half_time",       "time_up",   "time_extended"};
    for (const char *mode :
         {"kick_off", "kick_in", "free_kick", "corner_kick", "goal_kick", "goal", "offside",
          "free_kick_fault", "back_pass", "indirect_free_kick", "foul_charge", "catch_fault"}) {
      all.insert(std::string(mode) + "_l");
      all.insert(std::string(mode) + "_r");
    }
    return all;
  }();
  return modes;
}

// (name value)... after the head word; values are numbers or quoted strings.
bool isParameterList(const Expr &e, const char *head) {
  if (!e.is_list || e.items.empty() || !isWord(e.items[0], head)) {
    return false;
  }
  for (std::size_t i = 1; i < e.items.size(); ++i) {
    const Expr &pair = e.items[i];
    if (!isForm(pair, nullptr, 2) || !isName(pair.items[0]) ||
        !(isNumber(pair.items[1]) || isQuoted(pair.items[1]))) {
      return false;
    }
  }
  // At least one pair is required, so a lone head word is refused.
  return e.items.size() > 1;
}

long integerValue(const Expr &e) {
  return std::strtol(e.atom.c_str(), nullptr, 10);
}

// ((l 1) TYPE STATE x y vx vy body neck (v h 90) (fp d a) (s stamina effort recovery
// capacity) (c 12 counts))
bool readPlayer(const Expr &e, char side, int unum, int &type) {
  if (!e.is_list || e.items.size() != 13) {
    return false;
  }
  const Expr &id = e.items[0];
  const std::string side_text(1, side);
  if (!isForm(id, side_text.c_str(), 2) || !isInteger(id.items[1]) ||
      integerValue(id.items[1]) != unum) {
    return false;
  }
  if (!isInteger(e.items[1]) || !isHex(e.items[2])) {
    return false;
  }
  for (std::size_t i = 3; i <= 8; ++i) {
    if (!isNumber(e.items[i])) {
      return false;
    }
  }
  const Expr &view = e.items[9];
  const Expr &focus = e.items[10];
  const Expr &stamina = e.items[11];
  const Expr &counts = e.items[12];
  if (!isForm(view, "v", 3) || !(isWord(view.items[1], "h") || isWord(view.items[1], "l")) ||
      !isNumber(view.items[2]) || !isForm(focus, "fp", 3) || !numbersFrom(focus, 1, false) ||
      !isForm(stamina, "s", 5) || !numbersFrom(stamina, 1, false) || !isForm(counts, "c", 13) ||
      !numbersFrom(counts, 1, true)) {
    return false;
  }
  type = static_cast<int>(integerValue(e.items[1]));
  return true;
}

bool readShow(const Expr &e, LoggedStep &step) {
  // 25 items: show, the cycle, the ball and 22 players.
  if (!isForm(e, "show", 25) || !isInteger(e.items[1])) {
    return false;
  }
  step.cycle = integerValue(e.items[1]);
  const Expr &ball = e.items[2];
  // The ball is ((b) x y vx vy).
  if (!isForm(ball, nullptr, 5) || !isForm(ball.items[0], "b", 1) || !numbersFrom(ball, 1, false)) {
    return false;
  }
  step.ball_x = std::strtod(ball.items[1].atom.c_str(), nullptr);
  step.ball_y = std::strtod(ball.items[2].atom.c_str(), nullptr);
  for (int i = 0; i < 22; ++i) {
    // Index i maps to side and number: i = 13 is right player 3, stored in types[13].
    if (!readPlayer(e.items[3 + i], i < 11 ? 'l' : 'r', i % 11 + 1, step.types[i])) {
      return false;
    }
  }
  return true;
}

class Checker {
public:
  explicit Checker(GameLogReading &reading) : reading_(reading) {}

  // Problems do not stop the header except a missing player_param line, which sets next to the end
  // so body checks nothing.
  void header(const std::vector<std::string> &lines, std::size_t &next) {
    if (lines.empty() || lines[0] != "ULG6") {
      problem(1, "the first line is not ULG6");
    }
    Expr server;
    Expr player;
    if (lines.size() < 3 || !ExprReader(lines[1]).read(server) ||
        !isParameterList(server, "server_param")) {
      problem(2, "no server_param line of (name value) pairs");
    }
    if (lines.size() < 3 || !ExprReader(lines[2]).read(player) ||
        !isParameterList(player, "player_param")) {
      problem(3, "no player_param line of (name value) pairs");
      next = lines.size();
      return;
    }
    // The pairs were checked by isParameterList, so items[0] and items[1] exist.
    for (std::size_t i = 1; i < player.items.size(); ++i) {
      if (isWord(player.items[i].items[0], "player_types")) {
        reading_.player_types = static_cast<int>(integerValue(player.items[i].items[1]));
      }
    }
    next = 3;
    // next advances even past a wrong line, so one missing player_type line shifts each later one
    // onto the wrong id, and body starts right after the expected count of type lines.
    for (int id = 0; id < reading_.player_types; ++id, ++next) {
      Expr type;
      if (next >= lines.size() || !ExprReader(lines[next]).read(type) ||
          !isParameterList(type, "player_type") || !isForm(type.items[1], "id", 2) ||
          !isInteger(type.items[1].items[1]) || integerValue(type.items[1].items[1]) != id) {
        problem(next + 1, "no player_type line of id " + std::to_string(id));
      }
    }
  }

  // After the last line, queued playmode or team lines have no show; only the last of them is
  // reported.
  void body(const std::vector<std::string> &lines, std::size_t from) {
    for (std::size_t n = from; n < lines.size(); ++n) {
      Expr e;
      if (!ExprReader(lines[n]).read(e) || !e.is_list || e.items.empty()) {
        problem(n + 1, "not one parenthesised expression");
      } else if (isWord(e.items[0], "playmode")) {
        playMode(e, n + 1);
      } else if (isWord(e.items[0], "team")) {
        team(e, n + 1);
      } else if (isWord(e.items[0], "show")) {
        show(e, n + 1);
      } else {
        problem(n + 1, "unknown line " + e.items[0].atom);
      }
    }
    if (!waiting_.empty()) {
      problem(waiting_.back().first, "no show line follows");
    }
  }

private:
  // Problems keep the order found; the tests look at the first.
  void problem(std::size_t line, const std::string &what) {
    reading_.problems.push_back("line " + std::to_string(line) + ": " + what);
  }

  void playMode(const Expr &e, std::size_t line) {
    if (!isForm(e, "playmode", 3) || !isInteger(e.items[1]) || !isName(e.items[2]) ||
        playModes().count(e.items[2].atom) == 0) {
      problem(line, "malformed playmode line");
      return;
    }
    // Play modes pile up until the next show line takes them.
    modes_.push_back(e.items[2].atom);
    waiting_.emplace_back(line, integerValue(e.items[1]));
  }

  void team(const Expr &e, std::size_t line) {
    if (!isForm(e, "team", 6) || !isInteger(e.items[1]) || !isTeamName(e.items[2]) ||
        !isTeamName(e.items[3]) || !isInteger(e.items[4]) || !isInteger(e.items[5])) {
      problem(line, "malformed team line");
      return;
    }
    waiting_.emplace_back(line, integerValue(e.items[1]));
  }

  void show(const Expr &e, std::size_t line) {
    LoggedStep step;
    if (!readShow(e, step)) {
      problem(line, "malformed show line");
      return;
    }
    // An equal cycle is allowed; a lower one is reported but the step is still kept.
    if (!reading_.steps.empty() && step.cycle < reading_.steps.back().cycle) {
      problem(line, "the cycle went back");
    }
    for (const auto &[waiting_line, cycle] : waiting_) {
      if (cycle != step.cycle) {
        problem(waiting_line, "stamped " + std::to_string(cycle) + ", the next show " +
                                  std::to_string(step.cycle));
      }
    }
    waiting_.clear();
    // step.play_modes starts empty, so the swap hands the queued modes to the step and leaves
    // modes_ empty for the next show.
    step.play_modes.swap(modes_);
    reading_.steps.push_back(step);
  }

  GameLogReading &reading_;
  std::vector<std::string> modes_;
  std::vector<std::pair<std::size_t, long>> waiting_; // (line, cycle) before the next show
};

} // namespace

// Each call fills a fresh reading; body begins at the line header leaves in next.
GameLogReading readGameLog(const std::vector<std::string> &lines) {
  GameLogReading reading;
  Checker checker(reading);
  std::size_t next = 0;
  checker.header(lines, next);
  checker.body(lines, next);
  return reading;
}

std::vector<std::string> readLines(const std::string &path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

} // namespace practice_test
