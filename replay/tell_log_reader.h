#ifndef REPLAY_TELL_LOG_READER_H
#define REPLAY_TELL_LOG_READER_H

#include "replay/input_budget.h"
#include "replay/line_numbering.h"
#include "replay/line_source.h"
#include "replay/match_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// The messages of a tell log as timeline entries, or what is wrong with it.
struct TellLogResult {
  std::vector<TimelineEntry> entries;
  std::string error; // "line N: ...", empty when the log was read
};

/// Reads the CSV of the messages the coach sent its players, written with
/// --tell_log: the header "cycle,items,chars,budget_left", then a row per
/// message. Each becomes a "tell" entry ("told T C1: 12 characters, 5
/// messages left") at the first step of its cycle; the entries are charged
/// to the budget.
class TellLogReader {
public:
  static constexpr const char *HEADER = "cycle,items,chars,budget_left";

  TellLogReader(const StepStore &steps, InputBudget &budget) : steps_(steps), budget_(budget) {}

  static TellLogResult read(LineSource &lines, InputBudget &budget, const StepStore &steps);

  /// The next line; what is wrong with it ("line N: ..."), or empty.
  std::string feed(std::string_view line, bool complete);
  std::vector<TimelineEntry> takeEntries();

private:
  std::string readRow(std::string_view line);

  const StepStore &steps_;
  InputBudget &budget_;
  std::vector<TimelineEntry> entries_;
  LineNumbering numbering_;
};

} // namespace replay

#endif
