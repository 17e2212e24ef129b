#include "replay/replay_program.h"

#include "replay/game_log_reader.h"
#include "replay/input_budget.h"
#include "replay/log_lines.h"
#include "replay/replay_page_writer.h"
#include "replay/stamina_log_reader.h"

#include <ostream>

namespace replay {

namespace {

const char *const NAME = "zanto_replay: ";

// What follows a refusal: how to raise the limit, when it was the limit.
std::string limitHint(const InputBudget &budget) {
  return budget.exceeded() ? " (--max-input-mb raises it)" : "";
}

bool readGameLog(const ReplayOptions &options, InputBudget &budget, MatchRecord &match,
                 std::ostream &err) {
  LogLines lines(options.game_log, budget);
  GameLogResult log = GameLogReader::read(lines, budget);
  if (!lines.error().empty()) {
    err << NAME << lines.error() << limitHint(budget) << std::endl;
    return false;
  }
  if (!log.error.empty()) {
    err << NAME << options.game_log << " " << log.error << limitHint(budget) << std::endl;
    return false;
  }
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
  if (!budget.charge(EstimateOverlay::heldBytes(match.steps.size()))) {
    err << NAME << options.stamina_log << ": laying its rows on the steps takes more than "
        << budget.describe() << limitHint(budget) << std::endl;
    return false;
  }
  match.estimates =
      EstimateOverlay::match(match.steps, log.rows, match.has_stamina, match.stamina_max);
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
  InputBudget budget(options.max_input_mb * InputBudget::MEBIBYTE);
  MatchRecord match;
  if (!readGameLog(options, budget, match, err) ||
      (!options.stamina_log.empty() && !readStaminaLog(options, budget, match, err))) {
    return 1;
  }
  ReplayPageWriter writer;
  std::string error = writer.open(options.output);
  if (error.empty()) {
    error = writer.write(match);
  }
  if (!error.empty()) {
    err << NAME << error << std::endl;
    return 1;
  }
  const std::size_t last = match.steps.size() - 1;
  const Step end = match.steps.at(last);
  out << NAME << match.steps.size() << " steps, cycles " << match.steps.cycle(0) << " to "
      << match.steps.cycle(last) << ": " << match.left_name << " " << end.score_left << " - "
      << end.score_right << " " << match.right_name << "\n";
  if (!options.stamina_log.empty()) {
    out << NAME << "coach's estimates: " << match.estimates.summary();
    if (match.estimates.rowsUnmatched() > 0) {
      out << " (" << match.estimates.rowsUnmatched() << " of its rows match no step of the log)";
    }
    out << "\n";
  }
  out << NAME << "replay page: " << options.output << std::endl;
  return 0;
}

} // namespace replay
