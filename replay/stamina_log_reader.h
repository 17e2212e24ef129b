#ifndef REPLAY_STAMINA_LOG_READER_H
#define REPLAY_STAMINA_LOG_READER_H

#include "replay/input_budget.h"
#include "replay/line_source.h"
#include "replay/stamina_estimate.h"

#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// The rows of a coach's stamina log, or what is wrong with it.
struct StaminaLogResult {
  std::vector<StaminaEstimate> rows;
  std::string error; // empty when the log was read
};

/// Reads the CSV the coach writes with --stamina_log: the header
/// "cycle,stopped,side,unum,type,stamina,effort,recovery,capacity", then one
/// row per player per global view. The rows kept are charged to the budget.
class StaminaLogReader {
public:
  static constexpr const char *HEADER =
      "cycle,stopped,side,unum,type,stamina,effort,recovery,capacity";

  static StaminaLogResult read(LineSource &lines, InputBudget &budget);
  /// A text held whole, without a limit.
  static StaminaLogResult read(std::string_view text);
  /// One row after the header; what is wrong with it, or empty.
  static std::string readRow(std::string_view line, StaminaEstimate &row);
};

} // namespace replay

#endif
