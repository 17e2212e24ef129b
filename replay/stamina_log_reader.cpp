#include "replay/stamina_log_reader.h"

#include "replay/line_scanner.h"
#include "replay/text_lines.h"

#include <charconv>
#include <cmath>

namespace replay {

namespace {

// Splits off the text before the first comma and moves line past that comma. With no comma, the
// whole rest is returned and line becomes empty, so later calls return empty fields. For "3,0,l"
// the calls yield "3", "0", "l", then "".
std::string_view nextField(std::string_view &line) {
  const std::size_t comma = line.find(',');
  const std::string_view field = line.substr(0, comma);
  line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  return field;
}

// The whole field must be consumed, so "12x" fails because ptr stops before last. An empty field
// is refused explicitly.
template <typename T> bool parse(std::string_view field, T &out) {
  const char *last = field.data() + field.size();
  const std::from_chars_result read = std::from_chars(field.data(), last, out);
  return read.ec == std::errc() && read.ptr == last && !field.empty();
}

// Refuses NaN, infinities and magnitudes of 1e7 or more, so "inf" and "1e9" both count as bad
// values.
bool parseReal(std::string_view field, double &out) {
  return parse(field, out) && std::isfinite(out) && std::fabs(out) < 1e7;
}

} // namespace

StaminaLogResult StaminaLogReader::read(std::string_view text) {
  TextLines lines(text);
  InputBudget budget = InputBudget::unlimited();
  return read(lines, budget);
}

StaminaLogResult StaminaLogReader::read(LineSource &lines, InputBudget &budget) {
  StaminaLogResult result;
  std::size_t line_number = 0;
  std::string_view line;
  bool complete = false;
  while (lines.next(line, complete)) {
    ++line_number;
    std::string error;
    if (line_number == 1) {
      // The header must match exactly, with the same case and no extra spaces or trailing fields.
      if (line != HEADER) {
        error = "the header is \"" + printable(line) + "\", not \"" + HEADER + "\"";
      }
    } else if (!line.empty()) {
      StaminaEstimate row;
      error = readRow(line, row);
      // Twice the row: the vector doubles as it grows.
      if (error.empty() && !budget.charge(2 * sizeof(StaminaEstimate))) {
        error = "the rows read so far take more than " + budget.describe();
      }
      result.rows.push_back(row);
    }
    if (!error.empty()) {
      result.rows.clear();
      result.error = "line " + std::to_string(line_number) + ": " + error;
      return result;
    }
  }
  // Only a text with no lines at all is an error. A header with no rows reads as zero rows and no
  // error.
  if (line_number == 0) {
    result.error = "the stamina log is empty";
  }
  return result;
}

std::string StaminaLogReader::readRow(std::string_view line, StaminaEstimate &row) {
  std::string_view rest = line;
  const std::string_view cycle = nextField(rest);
  const std::string_view stopped = nextField(rest);
  const std::string_view side = nextField(rest);
  const std::string_view unum = nextField(rest);
  const std::string_view type = nextField(rest);
  const std::string_view stamina = nextField(rest);
  const std::string_view effort = nextField(rest);
  const std::string_view recovery = nextField(rest);
  // The ninth field is whatever is left. A comma in it means more than nine fields; an empty one
  // means fewer fields, or a trailing comma.
  const std::string_view capacity = rest;
  if (capacity.find(',') != std::string_view::npos || capacity.empty()) {
    return "\"" + printable(line) + "\" does not have the header's nine fields";
  }
  if (!parse(cycle, row.cycle) || row.cycle < 0 || !parse(stopped, row.stopped) ||
      row.stopped < 0 || !parse(unum, row.unum) || row.unum < 1 || row.unum > 11 ||
      !parse(type, row.type) || (side != "l" && side != "r")) {
    return "\"" + printable(line) + "\" has a bad cycle, stopped count, side, number or type";
  }
  // The check above leaves side as exactly "l" or "r", so its first character is the side.
  row.side = side[0];
  if (!parseReal(stamina, row.stamina) || !parseReal(effort, row.effort) ||
      !parseReal(recovery, row.recovery) || !parseReal(capacity, row.capacity)) {
    return "\"" + printable(line) + "\" has a bad stamina, effort, recovery or capacity";
  }
  return std::string();
}

} // namespace replay
