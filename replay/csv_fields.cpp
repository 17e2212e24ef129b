#include "replay/csv_fields.h"

namespace replay {

std::vector<std::string_view> csvFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) {
      return fields;
    }
    line = line.substr(comma + 1);
  }
}

} // namespace replay
