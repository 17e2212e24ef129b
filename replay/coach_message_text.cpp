/*
 * Turns a coach's message in the compact tell format into readable words. tell::decode parses the
 * text. Each decoded item is a variant, and std::visit hands it to the words overload for its
 * alternative. The phrases are joined with commas. Text that does not decode gives an empty
 * string.
 */
#include "replay/coach_message_text.h"

#include "zanto/tell/tell_decoder.h"

#include <type_traits>

namespace replay {

namespace {

namespace tell = zanto::tell;

std::string whose(tell::Team team) {
  return team == tell::Team::Ours ? "our " : "their ";
}

std::string words(const tell::TypesItem &item) {
  std::string text = "opponents' types";
  for (const tell::TypeEntry &entry : item.entries) {
    // An unknown type is held as a negative number and shows as "?". Entries 9 with type 4 and 10
    // with type -1 read "opponents' types 9:4 10:?".
    text += " " + std::to_string(entry.unum) + ":" +
            (entry.type < 0 ? std::string("?") : std::to_string(entry.type));
  }
  return text;
}

std::string words(const tell::FormationItem &item) {
  return whose(item.team) + "formation " + item.name();
}

std::string words(const tell::ConditionItem &item) {
  std::string text = whose(item.team) + "condition";
  for (std::size_t p = 0; p < item.players.size(); ++p) {
    const tell::PlayerCondition &player = item.players[p];
    // Players without a known condition are left out, but the others keep their own number, which
    // is their index plus one.
    if (!player.known) {
      continue;
    }
    // The stamina step is shown as a whole percentage of STAMINA_STEPS, and integer division
    // rounds it down.
    text += " " + std::to_string(p + 1) + ":" +
            std::to_string(100 * player.stamina_step / tell::STAMINA_STEPS) + "%" +
            (player.recovery_fallen ? " (recovery fallen)" : "");
  }
  return text;
}

std::string words(const tell::DefensiveLineItem &item) {
  return whose(item.team) + "defensive line at x " + std::to_string(item.x);
}

} // namespace

std::string coachMessageText(std::string_view text) {
  const tell::Decoded decoded = tell::decode(text);
  if (!decoded) {
    return std::string();
  }
  std::string all;
  for (const tell::Item &item : decoded.message->items) {
    // The comma goes before every phrase but the first, so a single item has no separator.
    all += (all.empty() ? "" : ", ") +
           std::visit([](const auto &value) { return words(value); }, item);
  }
  return all;
}

} // namespace replay
