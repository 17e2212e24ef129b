#ifndef REPLAY_CSV_FIELDS_H
#define REPLAY_CSV_FIELDS_H

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// The comma-separated fields of one row of a coach's CSV log (no quoting:
/// the coach writes none).
std::vector<std::string_view> csvFields(std::string_view line);

/// What is wrong with the first line of a coach's CSV log, or empty.
std::string csvHeader(std::string_view line, const char *header);

/// A whole field as a number of this type; false for anything else.
template <typename T> bool csvNumber(std::string_view field, T &out) {
  const char *last = field.data() + field.size();
  const std::from_chars_result read = std::from_chars(field.data(), last, out);
  return read.ec == std::errc() && read.ptr == last && !field.empty();
}

/// A finite real number of at most `bound` either side of 0.
inline bool csvReal(std::string_view field, double &out, double bound) {
  return csvNumber(field, out) && std::isfinite(out) && std::fabs(out) <= bound;
}

} // namespace replay

#endif
