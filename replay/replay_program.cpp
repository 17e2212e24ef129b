/*
 * Runs the replay command. Help, option errors and live mode are dispatched first. Otherwise it
 * reads the game log, then the optional stamina, command, tell and formation logs into one
 * MatchRecord, charging every read against a single InputBudget. It then writes the page and
 * prints a summary to out. It returns 0 on success or help, 2 for bad options and 1 when a log or
 * the page fails, after printing one line prefixed with NAME to err.
 */
#include "replay/replay_program.h"

#include "replay/command_log_reader.h"
#include "replay/formation_log_reader.h"
#include "replay/game_log_reader.h"
#include "replay/input_budget.h"
#include "replay/live_server.h"
#include "replay/log_lines.h"
#include "replay/replay_page_writer.h"
#include "replay/stamina_log_reader.h"
#include "replay/tell_log_reader.h"

#include <ostream>

namespace replay {

namespace {

const char *const NAME = "zanto_replay: ";

// What follows a refusal: how to raise the limit, when it was the limit.
std::string limitHint(const InputBudget &budget) {
  // The hint is appended only when the budget ran out, not for other read errors.
  return budget.exceeded() ? " (--max-input-mb raises it)" : "";
}

bool readGameLog(const ReplayOptions &options, InputBudget &budget, MatchRecord &match,
                 std::ostream &err) {
  LogLines lines(options.game_log, budget);
  GameLogResult log = GameLogReader::read(lines, budget);
  // A line-source error is printed as it stands, while a reader error below gets the log's path
  // prepended.
  if (!lines.error().empty()) {
    err << NAME << lines.error() << limitHint(budget) << std::endl;
    return false;
  }
  if (!log.error.empty()) {
    err << NAME << options.game_log << " " << log.error << limitHint(budget) << std::endl;
    return false;
  }
  // This replaces the whole match, so the game log must be read before any log that adds to it.
  match = std::move(log.match);
  return true;
}

bool readStaminaLog(const ReplayOptions &options, InputBudget &budget, MatchRecord &match,
                    std::ostream &err) {
  LogLines lines(options.stamina_log, budget);
  const StaminaLogResult log = StaminaLogReader::read(lines, budget);
  if (!lines.error().empty()) {
    err << NAME << lines.error() << limitHint(budget) << std::endl;
    return false;
  }
  if (!log.error.empty()) {
    err << NAME << options.stamina_log << " " << log.error << limitHint(budget) << std::endl;
    return false;
  }
  // The overlay's memory, sized by the step count, is charged before it is built; a refusal here
  // leaves match.estimates unset.
  if (!budget.charge(EstimateOverlay::heldBytes(match.steps.size()))) {
    err << NAME << options.stamina_log << ": laying its rows on the steps takes more than "
        << budget.describe() << limitHint(budget) << std::endl;
    return false;
  }
  match.estimates =
      EstimateOverlay::match(match.steps, log.rows, match.has_stamina, match.stamina_max);
  return true;
}

// Reads one of the logs beside the game log with its reader; false (and one
// line) when it cannot be read.
template <typename Read>
bool readBeside(const std::string &path, InputBudget &budget, std::ostream &err, Read read) {
  // read takes the line source and returns the reader's error text, empty on success; errors are
  // reported in the same two stages as the game log.
  LogLines lines(path, budget);
  const std::string error = read(lines);
  if (!lines.error().empty()) {
    err << NAME << lines.error() << limitHint(budget) << std::endl;
    return false;
  }
  if (!error.empty()) {
    err << NAME << path << " " << error << limitHint(budget) << std::endl;
    return false;
  }
  return true;
}

bool readCoachLogs(const ReplayOptions &options, InputBudget &budget, MatchRecord &match,
                   std::ostream &err) {
  // The command reader sees the whole match; its entries are appended to the timeline after any
  // already there, and nothing here sorts them.
  if (!options.command_log.empty() &&
      !readBeside(options.command_log, budget, err, [&](LineSource &lines) {
        CommandLogResult log = CommandLogReader::read(lines, budget, match);
        for (TimelineEntry &entry : log.entries) {
          match.timeline.push_back(std::move(entry));
        }
        return log.error;
      })) {
    return false;
  }
  // Tell entries follow the command entries, and the tell reader is given only the steps.
  if (!options.tell_log.empty() &&
      !readBeside(options.tell_log, budget, err, [&](LineSource &lines) {
        TellLogResult log = TellLogReader::read(lines, budget, match.steps);
        for (TimelineEntry &entry : log.entries) {
          match.timeline.push_back(std::move(entry));
        }
        return log.error;
      })) {
    return false;
  }
  // Pairs each formation path with the vector it fills, so both go through one loop; an empty path
  // is skipped and leaves its vector untouched, while a read path replaces it.
  const std::pair<const std::string *, std::vector<FormationSnapshot> *> formations[] = {
      {&options.formation_log, &match.formations},
      {&options.formation_truth, &match.true_formations}};
  for (const auto &formation : formations) {
    const std::string &path = *formation.first;
    std::vector<FormationSnapshot> *snapshots = formation.second;
    if (!path.empty() && !readBeside(path, budget, err, [&](LineSource &lines) {
          FormationLogResult log = FormationLogReader::read(lines, budget);
          *snapshots = std::move(log.snapshots);
          return log.error;
        })) {
      return false;
    }
  }
  return true;
}

} // namespace

int ReplayProgram::run(const ReplayOptions &options, std::ostream &out, std::ostream &err) {
  if (options.help) {
    out << ReplayOptions::usage();
    return 0;
  }
  if (!options.error.empty()) {
    err << NAME << options.error << "\n" << ReplayOptions::usage();
    return 2;
  }
  if (options.live) {
    return LiveServer::run(options, out, err);
  }
  // The limit is given in mebibytes and converted to bytes; one budget is shared by all the logs,
  // so together they must fit under it.
  InputBudget budget(options.max_input_mb * InputBudget::MEBIBYTE);
  MatchRecord match;
  // Short-circuit order matters: the game log supplies the steps that the stamina, tell and
  // formation readers use.
  if (!readGameLog(options, budget, match, err) ||
      (!options.stamina_log.empty() && !readStaminaLog(options, budget, match, err)) ||
      !readCoachLogs(options, budget, match, err)) {
    return 1;
  }
  ReplayPageWriter writer;
  // write runs only after open succeeds, and either failure yields the one message printed below.
  std::string error = writer.open(options.output);
  if (error.empty()) {
    error = writer.write(match);
  }
  if (!error.empty()) {
    err << NAME << error << std::endl;
    return 1;
  }
  // The summary reads the score from the final step and the cycles from the first and last steps.
  const std::size_t last = match.steps.size() - 1;
  const Step end = match.steps.at(last);
  out << NAME << match.steps.size() << " steps, cycles " << match.steps.cycle(0) << " to "
      << match.steps.cycle(last) << ": " << match.left_name << " " << end.score_left << " - "
      << end.score_right << " " << match.right_name << "\n";
  if (!options.stamina_log.empty()) {
    out << NAME << "coach's estimates: " << match.estimates.summary();
    // The unmatched count is shown only when nonzero, e.g. " (3 of its rows match no step of the
    // log)".
    if (match.estimates.rowsUnmatched() > 0) {
      out << " (" << match.estimates.rowsUnmatched() << " of its rows match no step of the log)";
    }
    out << "\n";
  }
  out << NAME << "replay page: " << options.output << std::endl;
  return 0;
}

} // namespace replay
