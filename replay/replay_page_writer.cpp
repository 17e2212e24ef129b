/*
 * Writes the replay page either into a file opened beforehand or into a string held whole, and
 * both paths share page. page emits the template's fixed head, then one JSON object built from the
 * match, then the fixed tail. open must succeed before write. write closes the file whether or not
 * the output succeeded, so one writer produces at most one page. Failures come back as text, and
 * an empty string means success.
 */
#include "replay/replay_page_writer.h"

#include "replay/json_text.h"
#include "replay/page_data.h"
#include "replay/page_output.h"
#include "replay/replay_page_template.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace replay {

// Closes a file that open created but write never closed; write clears file_, so this never closes
// the same file twice.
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
  // The output is bound to the file, so the page goes out as it is built, and flush reports
  // whether every part of it was written.
  PageOutput out(file_);
  page(match, out, std::string());
  const bool written = out.flush();
  // Closing is checked on its own because buffered bytes can still fail to land at fclose. file_
  // is cleared even on failure, so a later write reports "not opened".
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) {
    return "the replay page " + path_ + " could not be written";
  }
  return std::string();
}

std::string ReplayPageWriter::render(const MatchRecord &match, const std::string &live_events) {
  // With no file, the output accumulates the whole page in memory, and its text is moved out.
  PageOutput out;
  page(match, out, live_events);
  return std::move(out.text());
}

void ReplayPageWriter::page(const MatchRecord &match, PageOutput &out,
                            const std::string &live_events) {
  out += ReplayPageTemplate::BEFORE_DATA;
  const StepStore &steps = match.steps;
  // "live" is JSON null when no events address is given; otherwise it is the address as an escaped
  // string.
  out += "{\"title\":" + jsonString(match.title) +
         ",\"teams\":{\"l\":" + jsonString(match.left_name) +
         ",\"r\":" + jsonString(match.right_name) +
         "},\"field\":{\"half_length\":" + PageData::number(match.field.half_length) +
         ",\"half_width\":" + PageData::number(match.field.half_width) +
         ",\"goal_width\":" + PageData::number(match.field.goal_width) +
         "},\n\"stamina_max\":" + PageData::number(match.stamina_max) +
         ",\"has_stamina\":" + (match.has_stamina ? "true" : "false") +
         ",\"count\":" + std::to_string(steps.size()) + ",\"scale\":" + PageData::scales() +
         ",\"live\":" + (live_events.empty() ? "null" : jsonString(live_events)) + ",\"modes\":[";
  for (std::size_t m = 0; m < steps.playModes().size(); ++m) {
    out += (m == 0 ? "" : ",") + jsonString(steps.playModes()[m]);
  }
  out += "]";
  PageData::appendSteps(out, steps, 0, steps.size());
  PageData::appendEstimates(out, match.estimates);
  // The step count passed on is floored at 1, so a match with zero steps still gives 1.
  PageData::appendEvents(out, match.timeline.data(), match.timeline.data() + match.timeline.size(),
                         std::max<std::size_t>(steps.size(), 1));
  out += ",\n\"logos\":{\"l\":" + PageData::logo(match.left_logo) +
         ",\"r\":" + PageData::logo(match.right_logo) + "}";
  out += ",\n\"formations\":{";
  PageData::appendFormations(out, "coach", match.formations.data(),
                             match.formations.data() + match.formations.size(), steps);
  // Separates the "coach" and "truth" formation sets; the "}}" below closes the formations object
  // and then the outer data object.
  out += ',';
  PageData::appendFormations(out, "truth", match.true_formations.data(),
                             match.true_formations.data() + match.true_formations.size(), steps);
  out += "}}";
  out += ReplayPageTemplate::AFTER_DATA;
}

} // namespace replay
