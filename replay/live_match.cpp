/*
 * Follows up to six logs through FileFollower and feeds each new line, under mutex_, to its
 * reader. It collects what the readers give: timeline events, coach and truth formation snapshots,
 * and stamina rows, which are laid over the steps as estimates at most once per LAYING_PERIOD.
 * Page threads wait in next on changed_ until changedFor sees data beyond their Progress. next
 * then writes that difference as one JSON object and moves the Progress up to it. A log stops
 * being followed at its first read or parse error.
 */
#include "replay/live_match.h"

#include "replay/json_text.h"
#include "replay/page_data.h"
#include "replay/page_output.h"
#include "replay/replay_page_writer.h"
#include "replay/stamina_log_reader.h"

#include <algorithm>

namespace replay {

namespace {

// Indexes files_ in the order of the constructor's path array; LOGS is the number of logs. TRUTH
// is handled by the switch's default.
enum Log { GAME, COMMANDS, TELLS, COACH, TRUTH, STAMINA, LOGS };

// The estimates are laid on the steps again at most this often: it takes the whole match.
constexpr std::chrono::seconds LAYING_PERIOD(2);

} // namespace

LiveMatch::LiveMatch(const ReplayOptions &options)
    : budget_(options.max_input_mb * InputBudget::MEBIBYTE), game_(budget_) {
  // The order must match Log. A log given no path gets a null entry, which poll skips, so files_
  // always holds LOGS entries.
  const std::string *paths[LOGS] = {&options.game_log,        &options.command_log,
                                    &options.tell_log,        &options.formation_log,
                                    &options.formation_truth, &options.stamina_log};
  for (const std::string *path : paths) {
    files_.push_back(path->empty() ? nullptr
                                   : std::make_unique<Followed>(Followed{FileFollower(*path)}));
  }
  // The readers keep references into game_'s match, so game_ must be constructed before them,
  // which its member position ensures.
  const MatchRecord &match = game_.builder().match();
  commands_ = std::make_unique<CommandLogReader>(match, budget_);
  tells_ = std::make_unique<TellLogReader>(match.steps, budget_);
  coach_reader_ = std::make_unique<FormationLogReader>(budget_);
  truth_reader_ = std::make_unique<FormationLogReader>(budget_);
}

std::vector<std::string> LiveMatch::poll() {
  std::vector<std::string> problems;
  bool changed = false;
  for (std::size_t log = 0; log < LOGS; ++log) {
    if (!files_[log] || files_[log]->stopped) {
      continue;
    }
    Followed &followed = *files_[log];
    // The file is read outside the lock: the pages are served meanwhile.
    std::vector<std::string> lines;
    // On a read failure the lines already read in this call are still fed below; only the
    // following polls skip this log.
    if (!followed.file.poll(lines)) {
      problems.push_back(followed.file.error());
      followed.stopped = true;
    }
    // The lock is held only while the lines are fed and collected, never while the file is read.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string &line : lines) {
      std::string error;
      switch (log) {
      case GAME:
        error = game_.feed(line, true);
        break;
      case COMMANDS:
        error = commands_->feed(line, true);
        break;
      case TELLS:
        error = tells_->feed(line, true);
        break;
      case COACH:
        error = coach_reader_->feed(line, true);
        break;
      case STAMINA:
        error = readStaminaRow(line);
        break;
      default:
        error = truth_reader_->feed(line, true);
        break;
      }
      if (!error.empty()) {
        problems.push_back(followed.file.path() + " " + error);
        followed.stopped = true;
        // The rest of this batch is dropped along with the log.
        break;
      }
    }
    changed = changed || !lines.empty();
    const MatchRecord &match = game_.builder().match();
    // game_events_ counts the game timeline entries already copied, so each poll appends only the
    // new ones.
    for (; game_events_ < match.timeline.size(); ++game_events_) {
      events_.push_back(match.timeline[game_events_]);
      if (events_.back().kind == "logo") {
        events_.back().text = "logo";
      }
      // A game-log entry already carries its step, so it is not placed later.
      placed_later_.push_back(false);
    }
    // Entries from the command and tell logs are sent with the step that firstAt finds for their
    // cycle.
    for (std::vector<TimelineEntry> entries : {commands_->takeEntries(), tells_->takeEntries()}) {
      for (TimelineEntry &entry : entries) {
        events_.push_back(std::move(entry));
        placed_later_.push_back(true);
      }
    }
    // A formation's rows come together: the last one is whole once its log stands still.
    for (auto [reader, snapshots] : {std::make_pair(coach_reader_.get(), &coach_),
                                     std::make_pair(truth_reader_.get(), &truth_)}) {
      // true when this log gave no lines in this poll, so the reader may release a formation it is
      // still holding.
      for (FormationSnapshot &snapshot : reader->takeSnapshots(lines.empty())) {
        snapshots->push_back(std::move(snapshot));
        changed = true;
      }
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Relaying is rate-limited: rows arriving in a burst cause one relay after at least two
    // seconds, not one per row.
    if (rows_changed_ && std::chrono::steady_clock::now() - laid_at_ >= LAYING_PERIOD) {
      layEstimates();
      changed = true;
    }
  }
  if (changed) {
    // Waiting page threads are woken after the lock is released.
    changed_.notify_all();
  }
  return problems;
}

std::string LiveMatch::readStaminaRow(const std::string &line) {
  ++stamina_lines_;
  if (stamina_lines_ == 1) {
    return line == StaminaLogReader::HEADER
               ? std::string()
               : "line 1: the header is not \"" + std::string(StaminaLogReader::HEADER) + "\"";
  }
  // A blank line is skipped but still counted.
  if (line.empty()) {
    return std::string();
  }
  StaminaEstimate row;
  const std::string error = StaminaLogReader::readRow(line, row);
  if (!error.empty()) {
    return "line " + std::to_string(stamina_lines_) + ": " + error;
  }
  // Each row is charged twice its size against the shared budget.
  if (!budget_.charge(2 * sizeof(StaminaEstimate))) {
    return "line " + std::to_string(stamina_lines_) + ": the rows read so far take more than " +
           budget_.describe();
  }
  stamina_rows_.push_back(row);
  rows_changed_ = true;
  return std::string();
}

void LiveMatch::layEstimates() {
  const MatchRecord &match = game_.builder().match();
  // The overlay is rebuilt from all rows, so a new row can change estimates on earlier steps; the
  // version bump makes every page take the whole text again.
  const EstimateOverlay overlay =
      EstimateOverlay::match(match.steps, stamina_rows_, match.has_stamina, match.stamina_max);
  PageOutput out;
  PageData::appendEstimates(out, overlay);
  estimates_ = std::move(out.text());
  ++estimates_version_;
  rows_changed_ = false;
  laid_at_ = std::chrono::steady_clock::now();
}

std::string LiveMatch::page() const {
  std::lock_guard<std::mutex> lock(mutex_);
  const MatchRecord &match = game_.builder().match();
  // Only names, field and stamina settings are copied, so the page carries no steps; those follow
  // through events.
  MatchRecord names;
  names.left_name = match.left_name.empty() ? "left" : match.left_name;
  names.right_name = match.right_name.empty() ? "right" : match.right_name;
  names.field = match.field;
  names.stamina_max = match.stamina_max;
  names.has_stamina = match.has_stamina;
  return ReplayPageWriter::render(names, "events");
}

std::size_t LiveMatch::steps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return game_.builder().match().steps.size();
}

// The events a page can be sent: those up to the first of a cycle not played yet.
std::size_t LiveMatch::sendableEvents(std::size_t steps) const {
  // Called with mutex_ held. Only a prefix is sendable, so Progress::events stays a plain count.
  // With 100 steps and event steps 10, 50, 120, 30, the result is 2; the event at 30 waits behind
  // 120.
  const StepStore &played = game_.builder().match().steps;
  std::size_t sendable = 0;
  while (sendable < events_.size() &&
         (placed_later_[sendable] ? played.firstAt(events_[sendable].cycle)
                                  : events_[sendable].step) < steps) {
    ++sendable;
  }
  return sendable;
}

bool LiveMatch::changedFor(const Progress &progress) const {
  const MatchRecord &match = game_.builder().match();
  // Used as the wait predicate, so it always runs with mutex_ held.
  return match.steps.size() > progress.steps ||
         sendableEvents(match.steps.size()) > progress.events || coach_.size() > progress.coach ||
         truth_.size() > progress.truth ||
         match.left_logo.tiles().size() + match.right_logo.tiles().size() > progress.logo_tiles ||
         estimates_version_ > progress.estimates;
}

std::string LiveMatch::next(Progress &progress, std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A timeout gives an empty string, which the server sends as a keep-alive comment.
  if (!changed_.wait_for(lock, wait, [&] { return changedFor(progress); })) {
    return std::string();
  }
  const MatchRecord &match = game_.builder().match();
  const StepStore &steps = match.steps;
  PageOutput out;
  // With progress.steps 40 and 55 steps, this writes "from":40,"count":15.
  out += "{\"from\":" + std::to_string(progress.steps) +
         ",\"count\":" + std::to_string(steps.size() - progress.steps) +
         ",\"teams\":{\"l\":" + jsonString(match.left_name.empty() ? "left" : match.left_name) +
         ",\"r\":" + jsonString(match.right_name.empty() ? "right" : match.right_name) +
         "},\"has_stamina\":" + (match.has_stamina ? "true" : "false") + ",\"modes\":[";
  for (std::size_t m = 0; m < steps.playModes().size(); ++m) {
    out += (m == 0 ? "" : ",") + jsonString(steps.playModes()[m]);
  }
  out += "]";
  PageData::appendSteps(out, steps, progress.steps, steps.size());
  const std::size_t sendable = sendableEvents(steps.size());
  // A copy, so the steps filled in for placed-later entries do not overwrite events_.
  std::vector<TimelineEntry> events(events_.begin() + static_cast<long>(progress.events),
                                    events_.begin() + static_cast<long>(sendable));
  for (std::size_t e = 0; e < events.size(); ++e) {
    if (placed_later_[progress.events + e]) {
      events[e].step = steps.firstAt(events[e].cycle);
    }
  }
  PageData::appendEvents(out, events.data(), events.data() + events.size(),
                         std::max<std::size_t>(steps.size(), 1));
  out += ",\"formations\":{";
  PageData::appendFormations(out, "coach", coach_.data() + progress.coach,
                             coach_.data() + coach_.size(), steps);
  out += ',';
  PageData::appendFormations(out, "truth", truth_.data() + progress.truth,
                             truth_.data() + truth_.size(), steps);
  out += "}";
  const std::size_t tiles = match.left_logo.tiles().size() + match.right_logo.tiles().size();
  // Both logos are sent whole whenever the total number of tiles grew.
  if (tiles > progress.logo_tiles) {
    out += ",\"logos\":{\"l\":" + PageData::logo(match.left_logo) +
           ",\"r\":" + PageData::logo(match.right_logo) + "}";
  }
  if (estimates_version_ > progress.estimates) {
    out += estimates_;
  }
  out += "}";
  // Progress is moved only after the reply is built, so it describes exactly what this reply
  // carried.
  progress.estimates = estimates_version_;
  progress.steps = steps.size();
  progress.events = sendable;
  progress.coach = coach_.size();
  progress.truth = truth_.size();
  progress.logo_tiles = tiles;
  return std::move(out.text());
}

} // namespace replay
