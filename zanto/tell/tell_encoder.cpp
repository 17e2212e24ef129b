/*
 * Writes the compact format that decode reads. ItemWriter visits the Item variant, appends the
 * header and then each field as fixed-width base-62 digits, and checks every value against the
 * range decode enforces; any failure makes Encoder::item return an empty text. Encoder::message
 * joins item texts between the mark and version digit and a closing check character.
 */
#include "zanto/tell/tell_encoder.h"

namespace zanto {
namespace tell {

namespace {

/// Appends `value` in `width` digits, most significant first; false when it
/// does not fit.
bool appendNumber(std::string &out, int value, int width) {
  // Digits fill from the right; 125 in width 2: 125 % 62 = 1 gives '1', 125 / 62 = 2 gives '2',
  // text "21".
  std::string digits(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = DIGITS[static_cast<std::size_t>(value % BASE)];
    value /= BASE;
  }
  // A remainder left over means the value needs more digits than the width, and nothing is
  // appended.
  if (value != 0) {
    return false;
  }
  out += digits;
  return true;
}

bool appendBounded(std::string &out, int value, int width, int lo, int hi) {
  // The range test runs first, so an out-of-range value appends nothing.
  return value >= lo && value <= hi && appendNumber(out, value, width);
}

bool appendTeam(std::string &out, Team team) {
  return appendNumber(out, team == Team::Ours ? 0 : 1, 1);
}

bool appendPosition(std::string &out, int metres) {
  // Metres -60 to 60 become 0 to 120; -52 becomes 8, written "08".
  return appendBounded(out, metres + POSITION_OFFSET, 2, 0, POSITION_VALUE_MAX);
}

struct ItemWriter {
  std::string &out;

  bool operator()(const TypesItem &item) const {
    out += TYPES;
    const int count = static_cast<int>(item.entries.size());
    // A types item must hold 1 to 11 entries; an empty one fails.
    bool ok = appendBounded(out, count, 1, 1, TEAM_SIZE);
    for (const TypeEntry &entry : item.entries) {
      // The type is shifted by one so the unknown -1 is written as 0; the decoder subtracts the
      // one again.
      ok = ok && appendBounded(out, entry.unum, 1, 1, TEAM_SIZE) &&
           appendBounded(out, entry.type + 1, 2, 0, BASE * BASE - 1);
    }
    return ok;
  }

  bool operator()(const FormationItem &item) const {
    out += FORMATION;
    bool ok = appendTeam(out, item.team) &&
              appendBounded(out, static_cast<int>(item.lines.size()), 1, 0, TEAM_SIZE - 1);
    for (const int count : item.lines) {
      ok = ok && appendBounded(out, count, 1, 1, TEAM_SIZE - 1);
    }
    ok = ok && appendBounded(out, static_cast<int>(item.roles.size()), 1, 0, TEAM_SIZE - 1) &&
         item.lines.empty() == item.roles.empty();
    for (const RoleEntry &role : item.roles) {
      const int lines = static_cast<int>(item.lines.size());
      ok = ok && appendBounded(out, role.unum, 1, 1, TEAM_SIZE) &&
           appendBounded(out, role.line, 1, 1, lines) &&
           appendBounded(out, role.place, 1, 1,
                         item.lines[static_cast<std::size_t>(role.line - 1)]) &&
           appendPosition(out, role.x) && appendPosition(out, role.y);
    }
    return ok;
  }

  bool operator()(const ConditionItem &item) const {
    out += CONDITION;
    bool ok = appendTeam(out, item.team);
    for (const PlayerCondition &player : item.players) {
      // Step 5 with recovery fallen gives 11, digit 'b'; unknown gives 16, digit 'g'.
      const int value = player.known ? 2 * player.stamina_step + (player.recovery_fallen ? 1 : 0)
                                     : CONDITION_UNKNOWN;
      ok = ok &&
           (!player.known || (player.stamina_step >= 0 && player.stamina_step < STAMINA_STEPS)) &&
           appendNumber(out, value, 1);
    }
    return ok;
  }

  bool operator()(const DefensiveLineItem &item) const {
    out += DEFENSIVE_LINE;
    return appendTeam(out, item.team) && appendPosition(out, item.x);
  }
};

} // namespace

std::string Encoder::item(const Item &item) {
  std::string text;
  // Partial text from a failed write is discarded.
  if (!std::visit(ItemWriter{text}, item)) {
    return std::string();
  }
  return text;
}

std::string Encoder::message(const std::vector<std::string> &item_texts) {
  std::string text;
  text += MARK;
  text += DIGITS[FORMAT_VERSION];
  for (const std::string &item : item_texts) {
    text += item;
  }
  // The check covers the mark and version as well as the items.
  text += checkCharacter(text);
  return text;
}

} // namespace tell
} // namespace zanto
