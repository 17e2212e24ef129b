#ifndef REPLAY_FORMATION_LOG_READER_H
#define REPLAY_FORMATION_LOG_READER_H

#include "replay/input_budget.h"
#include "replay/line_numbering.h"
#include "replay/line_source.h"
#include "replay/match_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// The formations of a formation log, or what is wrong with it.
struct FormationLogResult {
  std::vector<FormationSnapshot> snapshots;
  std::string error; // "line N: ...", empty when the log was read
};

/// Reads the CSV of the teams' formations that the coach writes with
/// --formation_log (and the practice server with the formations it played):
/// the header "cycle,side,formation,unum,line,place,home_x,home_y", then at
/// every update of a team's formation a row per field player. The rows of
/// one cycle and side make one snapshot. The snapshots kept are charged to
/// the budget.
class FormationLogReader {
public:
  static constexpr const char *HEADER = "cycle,side,formation,unum,line,place,home_x,home_y";

  explicit FormationLogReader(InputBudget &budget) : budget_(budget) {}

  static FormationLogResult read(LineSource &lines, InputBudget &budget);

  /// The next line; what is wrong with it ("line N: ..."), or empty.
  std::string feed(std::string_view line, bool complete);
  /// The snapshots whose rows are all read, taken out of the reader: the
  /// last one is held back while more rows of it may come, unless `all`.
  std::vector<FormationSnapshot> takeSnapshots(bool all);

private:
  std::string readRow(std::string_view line);

  InputBudget &budget_;
  std::vector<FormationSnapshot> snapshots_;
  LineNumbering numbering_;
};

} // namespace replay

#endif
