/*
 * Splits a coach CSV row at its commas, and checks a log's first line against the exact header it
 * must have.
 */
#include "replay/csv_fields.h"

#include "replay/line_scanner.h"

namespace replay {

std::vector<std::string_view> csvFields(std::string_view line) {
  std::vector<std::string_view> fields;
  // A row with n commas gives n+1 fields, empty ones included: "a,,b" gives "a", "" and "b", and
  // an empty line gives one empty field.
  while (true) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) {
      return fields;
    }
    line = line.substr(comma + 1);
  }
}

std::string csvHeader(std::string_view line, const char *header) {
  if (line == header) {
    return std::string();
  }
  return "the header is \"" + printable(line) + "\", not \"" + header + "\"";
}

} // namespace replay
