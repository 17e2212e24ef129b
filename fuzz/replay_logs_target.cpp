#include "fuzz_targets.h"
#include "scratch_file.h"

#include "replay/estimate_overlay.h"
#include "replay/game_log_reader.h"
#include "replay/input_budget.h"
#include "replay/log_lines.h"
#include "replay/replay_page_template.h"
#include "replay/replay_page_writer.h"
#include "replay/stamina_log_reader.h"

#include <zlib.h>

#include <cstring>
#include <utility>

using replay::GameLogResult;
using replay::InputBudget;
using replay::LogLines;
using replay::StaminaLogResult;

namespace {

// A log as zanto_replay reads it: from a file, plain or compressed, in
// pieces of the given size. The file is written from the text first.
class LogOnDisk {
public:
  LogOnDisk(const ScratchFile &file, const std::string &text, bool compressed) : file_(file) {
    requireThat(!file.path().empty(), "a scratch file can be made");
    if (!compressed) {
      requireThat(file.write(text), "a scratch file can be written");
      return;
    }
    gzFile out = gzopen(file.path().c_str(), "wb1");
    requireThat(out != nullptr, "a scratch file can be compressed");
    const bool written =
        text.empty() || gzwrite(out, text.data(), static_cast<unsigned>(text.size())) > 0;
    requireThat(gzclose(out) == Z_OK && written, "a scratch file can be compressed");
  }

  const std::string &path() const { return file_.path(); }

private:
  const ScratchFile &file_;
};

std::size_t count(const std::string &text, const char *part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// What every page must keep, whatever the logs held: the template's own
// script elements and no other, no markup character in the data, and a size
// within a small multiple of the logs.
void checkPage(const std::string &page, std::size_t input_size) {
  const std::string before = replay::ReplayPageTemplate::BEFORE_DATA;
  const std::string after = replay::ReplayPageTemplate::AFTER_DATA;
  requireThat(page.size() >= before.size() + after.size() &&
                  page.compare(0, before.size(), before) == 0 &&
                  page.compare(page.size() - after.size(), after.size(), after) == 0,
              "the page is its template around the data");
  const std::string data = page.substr(before.size(), page.size() - before.size() - after.size());
  requireThat(data.find_first_of("<>&") == std::string::npos, "no markup character in the data");
  requireThat(count(page, "<script") == count(before, "<script") + count(after, "<script") &&
                  count(page, "</script") == count(before, "</script") + count(after, "</script"),
              "no script element but the template's own");
  requireThat(data.size() <= 32 * input_size + (64 << 10),
              "the page is a small multiple of the logs");
}

// Reads a log both ways, whole and from its file in pieces within a budget;
// both must agree unless the budget ran out, and then the file must have
// been given up at the limit.
template <typename Result, typename Read>
std::pair<Result, Result> readBothWays(const std::string &text, const ScratchFile &file,
                                       std::size_t piece, bool compressed, Read read,
                                       bool &within_budget) {
  const Result whole = read(text, nullptr, nullptr);
  const LogOnDisk disk(file, text, compressed);
  // Enough for any real log (its steps take less than its text); not enough
  // for a log of tiny lines that each cost a step.
  InputBudget budget(4 * text.size() + 8192);
  LogLines lines(disk.path(), budget, piece);
  const Result pieces = read(text, &lines, &budget);
  within_budget = !budget.exceeded();
  if (within_budget) {
    requireThat(lines.error().empty(), "a log within its budget is read to its end");
    requireThat(pieces.error == whole.error, "a log read in pieces reads as the whole text");
  } else {
    requireThat(!lines.error().empty() || !pieces.error.empty(),
                "a log past its budget is refused");
    requireThat(lines.inflated() <= budget.limit() + piece,
                "a log is inflated no further than the limit");
  }
  return {whole, pieces};
}

} // namespace

void fuzzReplayLogs(const std::string &input) {
  static const ScratchFile game_file("game_log");
  static const ScratchFile stamina_file("stamina_log");
  // The game log, then after a zero byte the coach's stamina log.
  const std::size_t split = input.find('\0');
  const std::string game = input.substr(0, split);
  const bool has_stamina = split != std::string::npos;
  const std::string stamina = has_stamina ? input.substr(split + 1) : std::string();
  // The input's length picks how the files are read: mostly in the
  // program's own pieces, a quarter of the time in pieces of a few bytes, so
  // that lines cross their ends everywhere.
  const std::size_t piece = input.size() % 4 == 0 ? 1 + input.size() / 4 % 61 : LogLines::PIECE;
  const bool compressed = input.size() % 3 == 0;

  bool game_within_budget = false;
  auto [log, log_in_pieces] = readBothWays<GameLogResult>(
      game, game_file, piece, compressed,
      [](const std::string &text, replay::LineSource *lines, InputBudget *budget) {
        return lines == nullptr ? replay::GameLogReader::read(text)
                                : replay::GameLogReader::read(*lines, *budget);
      },
      game_within_budget);
  if (!log.error.empty()) {
    return;
  }
  requireThat(!log.match.steps.empty(), "a match read has a step");
  if (game_within_budget) {
    requireThat(replay::ReplayPageWriter::render(log_in_pieces.match) ==
                    replay::ReplayPageWriter::render(log.match),
                "a game log read in pieces gives the page of the whole text");
  }
  if (has_stamina) {
    bool within_budget = false;
    const auto [rows, rows_in_pieces] = readBothWays<StaminaLogResult>(
        stamina, stamina_file, piece, compressed,
        [](const std::string &text, replay::LineSource *lines, InputBudget *budget) {
          return lines == nullptr ? replay::StaminaLogReader::read(text)
                                  : replay::StaminaLogReader::read(*lines, *budget);
        },
        within_budget);
    requireThat(!within_budget || rows_in_pieces.rows.size() == rows.rows.size(),
                "a stamina log read in pieces has the rows of the whole text");
    if (rows.error.empty()) {
      log.match.estimates = replay::EstimateOverlay::match(
          log.match.steps, rows.rows, log.match.has_stamina, log.match.stamina_max);
      requireThat(log.match.estimates.rowsMatched() + log.match.estimates.rowsUnmatched() ==
                      rows.rows.size(),
                  "every row of the stamina log is matched or counted");
    }
  }
  checkPage(replay::ReplayPageWriter::render(log.match), input.size());
}
