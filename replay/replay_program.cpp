#include "replay/replay_program.h"

#include "replay/game_log_reader.h"
#include "replay/log_file.h"
#include "replay/replay_page_writer.h"
#include "replay/stamina_log_reader.h"

#include <ostream>

namespace replay {

namespace {

const char *const kName = "zanto_replay: ";

bool readStaminaLog(const ReplayOptions &options, MatchRecord &match, std::ostream &err) {
  const FileText file = LogFile::read(options.stamina_log);
  if (!file.error.empty()) {
    err << kName << file.error << std::endl;
    return false;
  }
  const StaminaLogResult log = StaminaLogReader::read(file.text);
  if (!log.error.empty()) {
    err << kName << options.stamina_log << " " << log.error << std::endl;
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
    err << kName << options.error << "\n" << ReplayOptions::usage();
    return 2;
  }
  const FileText file = LogFile::read(options.game_log);
  if (!file.error.empty()) {
    err << kName << file.error << std::endl;
    return 1;
  }
  GameLogResult log = GameLogReader::read(file.text);
  if (!log.error.empty()) {
    err << kName << options.game_log << " " << log.error << std::endl;
    return 1;
  }
  MatchRecord &match = log.match;
  if (!options.stamina_log.empty() && !readStaminaLog(options, match, err)) {
    return 1;
  }
  ReplayPageWriter writer;
  std::string error = writer.open(options.output);
  if (error.empty()) {
    error = writer.write(match);
  }
  if (!error.empty()) {
    err << kName << error << std::endl;
    return 1;
  }
  const std::size_t last = match.steps.size() - 1;
  const Step end = match.steps.at(last);
  out << kName << match.steps.size() << " steps, cycles " << match.steps.cycle(0) << " to "
      << match.steps.cycle(last) << ": " << match.left_name << " " << end.score_left << " - "
      << end.score_right << " " << match.right_name << "\n";
  if (!options.stamina_log.empty()) {
    out << kName << "coach's estimates: " << match.estimates.summary();
    if (match.estimates.rowsUnmatched() > 0) {
      out << " (" << match.estimates.rowsUnmatched() << " of its rows match no step of the log)";
    }
    out << "\n";
  }
  out << kName << "replay page: " << options.output << std::endl;
  return 0;
}

} // namespace replay
