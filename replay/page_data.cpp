/*
 * Writes the parts of the page's JSON data from a MatchRecord's parts: the step and player
 * columns, the coach's estimates, the timeline events, the logos and the formations. Each integer
 * column goes through ColumnCodec::encode and is written as a JSON string. scales() gives the
 * divisors the page uses to turn the stored integers back into numbers. appendSteps,
 * appendEstimates and appendEvents start with a comma, so the caller opens the object and places
 * them after another member. appendSteps and appendEvents take ranges, so a live page can be sent
 * only what is new.
 */
#include "replay/page_data.h"

#include "replay/column_codec.h"
#include "replay/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace replay {

namespace {

// A kind becomes part of a class name: lower-case words only.
std::string kindWord(const std::string &kind) {
  // Any character outside a-z and '_' turns the kind into "other". The kind is written between
  // JSON quotes without jsonString and also ends up in a "kind-" class name, so only these
  // characters may pass.
  const bool plain = !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || c == '_';
  });
  return plain ? kind : "other";
}

std::string sideText(char side) {
  // Anything but 'l' or 'r' becomes an empty JSON string, which the page takes as neither side.
  return side == 'l' ? "\"l\"" : side == 'r' ? "\"r\"" : "\"\"";
}

// The column's values of steps [from, to).
void appendColumn(PageOutput &out, const char *name, const std::vector<std::int32_t> &values,
                  std::size_t from, std::size_t to) {
  out += '"';
  out += name;
  out += "\":\"";
  // The whole column is encoded as it is; a part of it is copied into its own vector first, since
  // encode is given a vector.
  if (from == 0 && to == values.size()) {
    out += ColumnCodec::encode(values);
  } else {
    out += ColumnCodec::encode(std::vector<std::int32_t>(values.begin() + static_cast<long>(from),
                                                         values.begin() + static_cast<long>(to)));
  }
  out += '"';
}

void appendColumn(PageOutput &out, const char *name, const std::vector<std::int32_t> &values) {
  appendColumn(out, name, values, 0, values.size());
}

// The entry's text as the page shows it: a text cut by its producer, or
// longer than the page shows, ends in a mark that says how much is missing.
std::string shownText(const TimelineEntry &entry) {
  const std::size_t kept = utf8Prefix(entry.text, MAX_ENTRY_TEXT);
  // The count adds the producer's dropped bytes to those dropped here. If the prefix keeps 4096 of
  // 5000 bytes and the producer cut 0, the mark reports 904.
  const std::size_t cut = entry.cut + (entry.text.size() - kept);
  if (cut == 0) {
    return jsonString(entry.text);
  }
  return jsonString(entry.text.substr(0, kept) + " \xe2\x80\xa6 [cut: " + std::to_string(cut) +
                    " bytes]");
}

} // namespace

std::string PageData::number(double value) {
  char text[32];
  // Non-finite values become 0, since JSON has no NaN or infinity. %.10g keeps ten significant
  // digits without trailing zeros: 52.5 stays "52.5" and 1e7 becomes "10000000".
  std::snprintf(text, sizeof(text), "%.10g", std::isfinite(value) ? value : 0.0);
  return text;
}

std::string PageData::scales() {
  // Only BallX's scale is given for the ball; the page divides both ball columns by it.
  return "{\"x\":" + PageData::number(StepStore::scale(PlayerColumn::X)) +
         ",\"y\":" + PageData::number(StepStore::scale(PlayerColumn::Y)) +
         ",\"body\":" + PageData::number(StepStore::scale(PlayerColumn::Body)) +
         ",\"stamina\":" + PageData::number(StepStore::scale(PlayerColumn::Stamina)) +
         ",\"effort\":" + PageData::number(StepStore::scale(PlayerColumn::Effort)) +
         ",\"recovery\":" + PageData::number(StepStore::scale(PlayerColumn::Recovery)) +
         ",\"capacity\":" + PageData::number(StepStore::scale(PlayerColumn::Capacity)) +
         ",\"ball\":" + PageData::number(StepStore::scale(StepColumn::BallX)) + "}";
}

void PageData::appendSteps(PageOutput &out, const StepStore &steps, std::size_t from,
                           std::size_t to) {
  out += ",\n\"steps\":{";
  appendColumn(out, "cycle", steps.column(StepColumn::Cycle), from, to);
  out += ',';
  appendColumn(out, "mode", steps.column(StepColumn::Mode), from, to);
  out += ',';
  appendColumn(out, "score_l", steps.column(StepColumn::ScoreLeft), from, to);
  out += ',';
  appendColumn(out, "score_r", steps.column(StepColumn::ScoreRight), from, to);
  out += ',';
  appendColumn(out, "ball_x", steps.column(StepColumn::BallX), from, to);
  out += ',';
  appendColumn(out, "ball_y", steps.column(StepColumn::BallY), from, to);
  out += "},\n\"players\":[";
  // The names are the keys the page's script reads from each player's object. OnField comes first
  // because it is the one column written without a leading comma.
  const std::pair<const char *, PlayerColumn> columns[] = {{"on", PlayerColumn::OnField},
                                                           {"x", PlayerColumn::X},
                                                           {"y", PlayerColumn::Y},
                                                           {"body", PlayerColumn::Body},
                                                           {"type", PlayerColumn::Type},
                                                           {"stamina", PlayerColumn::Stamina},
                                                           {"effort", PlayerColumn::Effort},
                                                           {"recovery", PlayerColumn::Recovery},
                                                           {"capacity", PlayerColumn::Capacity}};
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    out += p == 0 ? "\n{" : ",\n{";
    for (const auto &[name, column] : columns) {
      if (column != PlayerColumn::OnField) {
        out += ',';
      }
      appendColumn(out, name, steps.column(p, column), from, to);
    }
    out += '}';
  }
  out += "]";
}

void PageData::appendEstimates(PageOutput &out, const EstimateOverlay &estimates) {
  out += ",\n\"estimates\":";
  // null is what the page tests to leave out the coach's curves and key.
  if (estimates.empty()) {
    out += "null";
    return;
  }
  // count is the length of player 0's Known column, taken as the length of every estimate column.
  out += "{\"summary\":" + jsonString(estimates.summary()) +
         ",\"share\":" + PageData::number(estimates.share()) +
         ",\"compared\":" + std::to_string(estimates.compared()) +
         ",\"unmatched\":" + std::to_string(estimates.rowsUnmatched()) +
         ",\"count\":" + std::to_string(estimates.column(0, EstimateColumn::Known).size()) +
         ",\"players\":[";
  const std::pair<const char *, EstimateColumn> columns[] = {
      {"known", EstimateColumn::Known},
      {"stamina", EstimateColumn::Stamina},
      {"effort", EstimateColumn::Effort},
      {"recovery", EstimateColumn::Recovery},
      {"capacity", EstimateColumn::Capacity}};
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    out += p == 0 ? "\n{" : ",\n{";
    for (const auto &[name, column] : columns) {
      if (column != EstimateColumn::Known) {
        out += ',';
      }
      appendColumn(out, name, estimates.column(p, column));
    }
    out += '}';
  }
  out += "]}";
}

void PageData::appendEvents(PageOutput &out, const TimelineEntry *begin, const TimelineEntry *end,
                            std::size_t steps) {
  out += ",\n\"events\":[";
  bool first = true;
  for (const TimelineEntry *at = begin; at != end; ++at) {
    const TimelineEntry &entry = *at;
    out += first ? "\n" : ",\n";
    first = false;
    // An entry beyond the written steps is placed on the last one.
    out += "{\"step\":" + std::to_string(std::min(entry.step, steps - 1)) +
           ",\"cycle\":" + std::to_string(entry.cycle) + ",\"kind\":\"" + kindWord(entry.kind) +
           "\",\"side\":" + sideText(entry.side) + ",\"text\":" + shownText(entry) + "}";
  }
  out += "]";
}

std::string PageData::logo(const TeamLogo &logo) {
  if (logo.empty()) {
    return "null";
  }
  std::string out = "{\"width\":" + std::to_string(logo.width()) +
                    ",\"height\":" + std::to_string(logo.height()) + ",\"tiles\":[";
  for (std::size_t t = 0; t < logo.tiles().size(); ++t) {
    const TeamLogo::Tile &tile = logo.tiles()[t];
    // Each tile carries its colours as [character, colour] pairs and its rows as strings. The page
    // paints a pixel at 8 * tile.x + column and 8 * tile.y + row for each character whose colour
    // the browser knows.
    out += (t == 0 ? "{\"x\":" : ",{\"x\":") + std::to_string(tile.x) +
           ",\"y\":" + std::to_string(tile.y) + ",\"colors\":[";
    for (std::size_t c = 0; c < tile.colors.size(); ++c) {
      out += (c == 0 ? "[" : ",[") + jsonString(std::string(1, tile.colors[c].first)) + "," +
             jsonString(tile.colors[c].second) + "]";
    }
    out += "],\"rows\":[";
    for (std::size_t r = 0; r < tile.rows.size(); ++r) {
      out += (r == 0 ? "" : ",") + jsonString(tile.rows[r]);
    }
    out += "]}";
  }
  return out + "]}";
}

void PageData::appendFormations(PageOutput &out, const char *name, const FormationSnapshot *begin,
                                const FormationSnapshot *end, const StepStore &steps) {
  out += '"';
  out += name;
  out += "\":[";
  // Each snapshot is placed on the first step of its cycle, as StepStore::firstAt gives it. It is
  // clamped to the last step, so one dated past the steps still points at a step.
  const std::size_t last = steps.empty() ? 0 : steps.size() - 1;
  for (const FormationSnapshot *at = begin; at != end; ++at) {
    const FormationSnapshot &snapshot = *at;
    out += (at == begin ? "\n{\"step\":" : ",\n{\"step\":") +
           std::to_string(std::min(steps.firstAt(snapshot.cycle), last)) +
           ",\"cycle\":" + std::to_string(snapshot.cycle) + ",\"side\":" + sideText(snapshot.side) +
           ",\"name\":" + jsonString(snapshot.name) + ",\"homes\":[";
    for (std::size_t h = 0; h < snapshot.homes.size(); ++h) {
      const FormationHome &home = snapshot.homes[h];
      // Each home is written as [unum, line, place, x, y].
      out += (h == 0 ? "[" : ",[") + std::to_string(home.unum) + "," + std::to_string(home.line) +
             "," + std::to_string(home.place) + "," + PageData::number(home.x) + "," +
             PageData::number(home.y) + "]";
    }
    out += "]}";
  }
  out += "]";
}

} // namespace replay
