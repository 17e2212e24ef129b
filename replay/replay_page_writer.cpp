#include "replay/replay_page_writer.h"

#include "replay/column_codec.h"
#include "replay/json_text.h"
#include "replay/page_output.h"
#include "replay/replay_page_template.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace replay {

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.10g", std::isfinite(value) ? value : 0.0);
  return text;
}

// A kind becomes part of a class name: lower-case words only.
std::string kindWord(const std::string &kind) {
  const bool plain = !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || c == '_';
  });
  return plain ? kind : "other";
}

std::string sideText(char side) {
  return side == 'l' ? "\"l\"" : side == 'r' ? "\"r\"" : "\"\"";
}

void appendColumn(PageOutput &out, const char *name, const std::vector<std::int32_t> &values) {
  out += '"';
  out += name;
  out += "\":\"";
  out += ColumnCodec::encode(values);
  out += '"';
}

std::string scales() {
  return "{\"x\":" + number(StepStore::scale(PlayerColumn::X)) +
         ",\"y\":" + number(StepStore::scale(PlayerColumn::Y)) +
         ",\"body\":" + number(StepStore::scale(PlayerColumn::Body)) +
         ",\"stamina\":" + number(StepStore::scale(PlayerColumn::Stamina)) +
         ",\"effort\":" + number(StepStore::scale(PlayerColumn::Effort)) +
         ",\"recovery\":" + number(StepStore::scale(PlayerColumn::Recovery)) +
         ",\"capacity\":" + number(StepStore::scale(PlayerColumn::Capacity)) +
         ",\"ball\":" + number(StepStore::scale(StepColumn::BallX)) + "}";
}

void appendSteps(PageOutput &out, const StepStore &steps) {
  out += ",\n\"steps\":{";
  appendColumn(out, "cycle", steps.column(StepColumn::Cycle));
  out += ',';
  appendColumn(out, "mode", steps.column(StepColumn::Mode));
  out += ',';
  appendColumn(out, "score_l", steps.column(StepColumn::ScoreLeft));
  out += ',';
  appendColumn(out, "score_r", steps.column(StepColumn::ScoreRight));
  out += ',';
  appendColumn(out, "ball_x", steps.column(StepColumn::BallX));
  out += ',';
  appendColumn(out, "ball_y", steps.column(StepColumn::BallY));
  out += "},\n\"players\":[";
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
      appendColumn(out, name, steps.column(p, column));
    }
    out += '}';
  }
  out += "]";
}

void appendEstimates(PageOutput &out, const EstimateOverlay &estimates) {
  out += ",\n\"estimates\":";
  if (estimates.empty()) {
    out += "null";
    return;
  }
  out += "{\"summary\":" + jsonString(estimates.summary()) +
         ",\"share\":" + number(estimates.share()) +
         ",\"compared\":" + std::to_string(estimates.compared()) +
         ",\"unmatched\":" + std::to_string(estimates.rowsUnmatched()) + ",\"players\":[";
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

// The entry's text as the page shows it: a text cut by its producer, or
// longer than the page shows, ends in a mark that says how much is missing.
std::string shownText(const TimelineEntry &entry) {
  const std::size_t kept = utf8Prefix(entry.text, MAX_ENTRY_TEXT);
  const std::size_t cut = entry.cut + (entry.text.size() - kept);
  if (cut == 0) {
    return jsonString(entry.text);
  }
  return jsonString(entry.text.substr(0, kept) + " \xe2\x80\xa6 [cut: " + std::to_string(cut) +
                    " bytes]");
}

void appendEvents(PageOutput &out, const std::vector<TimelineEntry> &timeline, std::size_t steps) {
  out += ",\n\"events\":[";
  bool first = true;
  for (const TimelineEntry &entry : timeline) {
    out += first ? "\n" : ",\n";
    first = false;
    out += "{\"step\":" + std::to_string(std::min(entry.step, steps - 1)) +
           ",\"cycle\":" + std::to_string(entry.cycle) + ",\"kind\":\"" + kindWord(entry.kind) +
           "\",\"side\":" + sideText(entry.side) + ",\"text\":" + shownText(entry) + "}";
  }
  out += "]";
}

std::string logo(const TeamLogo &logo) {
  if (logo.empty()) {
    return "null";
  }
  std::string out = "{\"width\":" + std::to_string(logo.width()) +
                    ",\"height\":" + std::to_string(logo.height()) + ",\"tiles\":[";
  for (std::size_t t = 0; t < logo.tiles().size(); ++t) {
    const TeamLogo::Tile &tile = logo.tiles()[t];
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

void appendFormations(PageOutput &out, const char *name,
                      const std::vector<FormationSnapshot> &snapshots, const StepStore &steps) {
  out += '"';
  out += name;
  out += "\":[";
  const std::size_t last = steps.empty() ? 0 : steps.size() - 1;
  for (std::size_t s = 0; s < snapshots.size(); ++s) {
    const FormationSnapshot &snapshot = snapshots[s];
    out += (s == 0 ? "\n{\"step\":" : ",\n{\"step\":") +
           std::to_string(std::min(steps.firstAt(snapshot.cycle), last)) +
           ",\"cycle\":" + std::to_string(snapshot.cycle) + ",\"side\":" + sideText(snapshot.side) +
           ",\"name\":" + jsonString(snapshot.name) + ",\"homes\":[";
    for (std::size_t h = 0; h < snapshot.homes.size(); ++h) {
      const FormationHome &home = snapshot.homes[h];
      out += (h == 0 ? "[" : ",[") + std::to_string(home.unum) + "," + std::to_string(home.line) +
             "," + std::to_string(home.place) + "," + number(home.x) + "," + number(home.y) + "]";
    }
    out += "]}";
  }
  out += "]";
}

} // namespace

ReplayPageWriter::~ReplayPageWriter() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

std::string ReplayPageWriter::open(const std::string &path) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    return "cannot write the replay page " + path + ": " + std::strerror(errno);
  }
  path_ = path;
  return std::string();
}

std::string ReplayPageWriter::write(const MatchRecord &match) {
  if (file_ == nullptr) {
    return "the replay page was not opened";
  }
  PageOutput out(file_);
  page(match, out);
  const bool written = out.flush();
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) {
    return "the replay page " + path_ + " could not be written";
  }
  return std::string();
}

std::string ReplayPageWriter::render(const MatchRecord &match) {
  PageOutput out;
  page(match, out);
  return std::move(out.text());
}

void ReplayPageWriter::page(const MatchRecord &match, PageOutput &out) {
  out += ReplayPageTemplate::BEFORE_DATA;
  const StepStore &steps = match.steps;
  out += "{\"title\":" + jsonString(match.title) +
         ",\"teams\":{\"l\":" + jsonString(match.left_name) +
         ",\"r\":" + jsonString(match.right_name) +
         "},\"field\":{\"half_length\":" + number(match.field.half_length) +
         ",\"half_width\":" + number(match.field.half_width) +
         ",\"goal_width\":" + number(match.field.goal_width) +
         "},\n\"stamina_max\":" + number(match.stamina_max) +
         ",\"has_stamina\":" + (match.has_stamina ? "true" : "false") +
         ",\"count\":" + std::to_string(steps.size()) + ",\"scale\":" + scales() + ",\"modes\":[";
  for (std::size_t m = 0; m < steps.playModes().size(); ++m) {
    out += (m == 0 ? "" : ",") + jsonString(steps.playModes()[m]);
  }
  out += "]";
  appendSteps(out, steps);
  appendEstimates(out, match.estimates);
  appendEvents(out, match.timeline, std::max<std::size_t>(steps.size(), 1));
  out += ",\n\"logos\":{\"l\":" + logo(match.left_logo) + ",\"r\":" + logo(match.right_logo) + "}";
  out += ",\n\"formations\":{";
  appendFormations(out, "coach", match.formations, steps);
  out += ',';
  appendFormations(out, "truth", match.true_formations, steps);
  out += "}}";
  out += ReplayPageTemplate::AFTER_DATA;
}

} // namespace replay
