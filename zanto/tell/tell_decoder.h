#ifndef ZANTO_TELL_TELL_DECODER_H
#define ZANTO_TELL_TELL_DECODER_H

// What the coach tells its players in its compact freeform messages, and the
// decoder a player program uses to read them. This header stands alone: it
// needs nothing beyond a C++17 standard library, so that a player built on any
// base can include it. The README's "What your players hear" section is the
// format's definition; everything here follows it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zanto {
namespace tell {

/// The version the first character after the mark names.
constexpr int FORMAT_VERSION = 1;
/// The first character of every compact message.
constexpr char MARK = '<';
/// The characters a freeform message may carry; the check character sums
/// their positions in this order.
constexpr std::string_view ALPHABET =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ().+-*/?<>_";
/// The digits of every field, worth 0 to 61 in this order.
constexpr std::string_view DIGITS =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int BASE = 62;
/// A position field's two digits hold the metres plus this offset.
constexpr int POSITION_OFFSET = 60;
constexpr int POSITION_VALUE_MAX = 2 * POSITION_OFFSET;
/// Stamina is told in steps of stamina_max / STAMINA_STEPS.
constexpr int STAMINA_STEPS = 8;
/// The condition digit of a player the coach has no estimate for.
constexpr int CONDITION_UNKNOWN = 2 * STAMINA_STEPS;
constexpr int TEAM_SIZE = 11;
/// The mark, the version and the check character.
constexpr int MESSAGE_OVERHEAD = 3;

/// Item headers.
constexpr char TYPES = 'T';
constexpr char FORMATION = 'F';
constexpr char CONDITION = 'C';
constexpr char DEFENSIVE_LINE = 'D';

/// Whose plan or condition an item tells: the listener's own team (the team
/// of the coach that speaks) or the other one.
enum class Team { Ours = 0, Theirs = 1 };

/// One opponent's heterogeneous type; -1 while the coach does not know it.
struct TypeEntry {
  int unum = 0;
  int type = -1;
  bool operator==(const TypeEntry &o) const { return unum == o.unum && type == o.type; }
};

/// The opponents' types: those that changed, or all eleven.
struct TypesItem {
  std::vector<TypeEntry> entries;
  bool operator==(const TypesItem &o) const { return entries == o.entries; }
};

/// One field player's part in a formation. Positions are whole metres in the
/// listener's own frame: its own goal at x = -52.5, as its players see the pitch.
struct RoleEntry {
  int unum = 0;
  int line = 0;  ///< 1 for the line nearest the team's own goal
  int place = 0; ///< 1 for the end of the line on the team's right
  int x = 0;
  int y = 0;
  bool operator==(const RoleEntry &o) const {
    return unum == o.unum && line == o.line && place == o.place && x == o.x && y == o.y;
  }
};

/// A team's formation; no lines and no roles while the coach does not know it.
struct FormationItem {
  Team team = Team::Theirs;
  /// Field players per line from the team's own goal.
  std::vector<int> lines;
  std::vector<RoleEntry> roles;

  bool known() const { return !lines.empty(); }
  /// Such as "4-4-2"; "unknown" with no lines.
  std::string name() const {
    if (lines.empty()) {
      return "unknown";
    }
    std::string text;
    for (const int count : lines) {
      text += (text.empty() ? "" : "-") + std::to_string(count);
    }
    return text;
  }
  bool operator==(const FormationItem &o) const {
    return team == o.team && lines == o.lines && roles == o.roles;
  }
};

/// One player's condition as the coach estimates it.
struct PlayerCondition {
  bool known = false;
  /// Stamina from step x stamina_max / STAMINA_STEPS up to the next step
  /// (the top step includes stamina_max).
  int stamina_step = 0;
  /// Recovery has fallen below its starting value: the player is slower to
  /// recover for the rest of the half.
  bool recovery_fallen = false;
  bool operator==(const PlayerCondition &o) const {
    return known == o.known && stamina_step == o.stamina_step &&
           recovery_fallen == o.recovery_fallen;
  }
};

/// Every player of a team, uniform numbers 1 to 11 at indexes 0 to 10.
struct ConditionItem {
  Team team = Team::Theirs;
  std::array<PlayerCondition, TEAM_SIZE> players{};
  bool operator==(const ConditionItem &o) const { return team == o.team && players == o.players; }
};

/// How far up a team usually holds its deepest field player, as an x in the
/// listener's own frame.
struct DefensiveLineItem {
  Team team = Team::Theirs;
  int x = 0;
  bool operator==(const DefensiveLineItem &o) const { return team == o.team && x == o.x; }
};

using Item = std::variant<TypesItem, FormationItem, ConditionItem, DefensiveLineItem>;

struct Message {
  int version = FORMAT_VERSION;
  std::vector<Item> items;
};

/// A decoded message, or the reason the text is not one.
struct Decoded {
  std::optional<Message> message;
  std::string error;
  explicit operator bool() const { return message.has_value(); }
};

/// The value of a digit, or -1.
inline int digitValue(char c) {
  const std::size_t at = DIGITS.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

/// The check character of everything before it: the sum of the alphabet
/// positions of the characters, modulo 62, as a digit. '?' for a character
/// outside the alphabet.
inline char checkCharacter(std::string_view text) {
  int sum = 0;
  for (const char c : text) {
    const std::size_t at = ALPHABET.find(c);
    if (at == std::string_view::npos) {
      return '?';
    }
    sum = (sum + static_cast<int>(at)) % BASE;
  }
  return DIGITS[static_cast<std::size_t>(sum)];
}

namespace detail {

/// Reads fixed-width fields one after another, and keeps the first reason
/// the text fails.
class FieldReader {
public:
  FieldReader(std::string_view text, std::size_t at) : text_(text), at_(at) {}

  bool ok() const { return error_.empty(); }
  const std::string &error() const { return error_; }
  std::size_t at() const { return at_; }
  bool atEnd() const { return at_ >= text_.size(); }

  /// A number of `width` digits from lo to hi; lo - 1 after a failure.
  int number(int width, int lo, int hi, const char *what) {
    if (!ok()) {
      return lo - 1;
    }
    if (at_ + static_cast<std::size_t>(width) > text_.size()) {
      return fail(std::string(what) + " at " + std::to_string(at_) + " is cut short", lo);
    }
    int value = 0;
    for (int i = 0; i < width; ++i) {
      const int digit = digitValue(text_[at_ + static_cast<std::size_t>(i)]);
      if (digit < 0) {
        return fail(std::string(what) + " at " + std::to_string(at_) + ": '" +
                        text_[at_ + static_cast<std::size_t>(i)] + "' is no digit",
                    lo);
      }
      value = value * BASE + digit;
    }
    if (value < lo || value > hi) {
      return fail(std::string(what) + " at " + std::to_string(at_) + " is " +
                      std::to_string(value) + ", not " + std::to_string(lo) + " to " +
                      std::to_string(hi),
                  lo);
    }
    at_ += static_cast<std::size_t>(width);
    return value;
  }

  Team team() { return number(1, 0, 1, "team") == 0 ? Team::Ours : Team::Theirs; }
  int position(const char *what) {
    return number(2, 0, POSITION_VALUE_MAX, what) - POSITION_OFFSET;
  }

  int fail(const std::string &reason, int lo) {
    if (ok()) {
      error_ = reason;
    }
    return lo - 1;
  }

private:
  std::string_view text_;
  std::size_t at_;
  std::string error_;
};

inline TypesItem readTypes(FieldReader &in) {
  TypesItem item;
  const int count = in.number(1, 1, TEAM_SIZE, "type count");
  std::array<bool, TEAM_SIZE + 1> seen{};
  for (int i = 0; i < count && in.ok(); ++i) {
    TypeEntry entry;
    entry.unum = in.number(1, 1, TEAM_SIZE, "uniform number");
    entry.type = in.number(2, 0, BASE * BASE - 1, "type") - 1;
    if (in.ok() && seen[static_cast<std::size_t>(entry.unum)]) {
      in.fail("uniform number " + std::to_string(entry.unum) + " twice", 0);
    }
    if (in.ok()) {
      seen[static_cast<std::size_t>(entry.unum)] = true;
    }
    item.entries.push_back(entry);
  }
  return item;
}

inline FormationItem readFormation(FieldReader &in) {
  FormationItem item;
  item.team = in.team();
  const int line_count = in.number(1, 0, TEAM_SIZE - 1, "line count");
  for (int i = 0; i < line_count && in.ok(); ++i) {
    item.lines.push_back(in.number(1, 1, TEAM_SIZE - 1, "players in a line"));
  }
  const int role_count = in.number(1, 0, TEAM_SIZE - 1, "role count");
  if (in.ok() && (line_count == 0) != (role_count == 0)) {
    in.fail("a formation has lines and roles, or neither", 0);
  }
  std::array<bool, TEAM_SIZE + 1> seen{};
  for (int i = 0; i < role_count && in.ok(); ++i) {
    RoleEntry role;
    role.unum = in.number(1, 1, TEAM_SIZE, "uniform number");
    role.line = in.number(1, 1, std::max(1, line_count), "line");
    const int in_line = in.ok() ? item.lines[static_cast<std::size_t>(role.line - 1)] : 1;
    role.place = in.number(1, 1, in_line, "place");
    role.x = in.position("home x");
    role.y = in.position("home y");
    if (in.ok() && seen[static_cast<std::size_t>(role.unum)]) {
      in.fail("uniform number " + std::to_string(role.unum) + " twice", 0);
    }
    if (in.ok()) {
      seen[static_cast<std::size_t>(role.unum)] = true;
    }
    item.roles.push_back(role);
  }
  return item;
}

inline ConditionItem readCondition(FieldReader &in) {
  ConditionItem item;
  item.team = in.team();
  for (PlayerCondition &player : item.players) {
    const int value = in.number(1, 0, CONDITION_UNKNOWN, "condition");
    player.known = value >= 0 && value < CONDITION_UNKNOWN;
    if (player.known) {
      player.stamina_step = value / 2;
      player.recovery_fallen = value % 2 == 1;
    }
  }
  return item;
}

inline DefensiveLineItem readDefensiveLine(FieldReader &in) {
  DefensiveLineItem item;
  item.team = in.team();
  item.x = in.position("line x");
  return item;
}

inline std::optional<Item> readItem(FieldReader &in, char header) {
  switch (header) {
  case TYPES:
    return Item(readTypes(in));
  case FORMATION:
    return Item(readFormation(in));
  case CONDITION:
    return Item(readCondition(in));
  case DEFENSIVE_LINE:
    return Item(readDefensiveLine(in));
  default:
    return std::nullopt;
  }
}

inline Decoded failure(std::string reason) {
  Decoded decoded;
  decoded.error = std::move(reason);
  return decoded;
}

} // namespace detail

/// Reads a heard freeform text. Anything that is not a whole compact message
/// of a known version (another coach's freeform, a text cut or changed on the
/// way) gives the reason and no value.
inline Decoded decode(std::string_view text) {
  if (text.empty()) {
    return detail::failure("empty text");
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ALPHABET.find(text[i]) == std::string_view::npos) {
      return detail::failure("character " + std::to_string(i) + " is outside the alphabet");
    }
  }
  if (text[0] != MARK) {
    return detail::failure("no compact message: it does not start with '<'");
  }
  if (text.size() < static_cast<std::size_t>(MESSAGE_OVERHEAD)) {
    return detail::failure("too short for a compact message");
  }
  const int version = digitValue(text[1]);
  if (version != FORMAT_VERSION) {
    return detail::failure("version '" + std::string(1, text[1]) + "' is not known");
  }
  const std::string_view body = text.substr(0, text.size() - 1);
  if (checkCharacter(body) != text.back()) {
    return detail::failure("the check character does not match");
  }
  Message message;
  message.version = version;
  detail::FieldReader in(body, 2);
  while (!in.atEnd()) {
    const std::size_t start = in.at();
    const char header = body[start];
    detail::FieldReader fields(body, start + 1);
    std::optional<Item> item = detail::readItem(fields, header);
    if (!item) {
      return detail::failure("unknown item '" + std::string(1, header) + "' at " +
                             std::to_string(start));
    }
    if (!fields.ok()) {
      return detail::failure(std::string(1, header) + " item: " + fields.error());
    }
    message.items.push_back(std::move(*item));
    in = detail::FieldReader(body, fields.at());
  }
  if (message.items.empty()) {
    return detail::failure("no item");
  }
  Decoded decoded;
  decoded.message = std::move(message);
  return decoded;
}

} // namespace tell
} // namespace zanto

#endif
