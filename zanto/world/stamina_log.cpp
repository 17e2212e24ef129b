#include "zanto/world/stamina_log.h"

#include <charconv>
#include <cmath>

namespace zanto {

namespace {

/// Appends `value` with `decimals` (0 to 4) digits after the point, as
/// "%.Nf" would write it, through whole numbers: printf's formatting of
/// doubles would cost most of a view's time. Values too large for that
/// (beyond 1e12, which no estimate reaches) are written as 0.
char *appendFixed(char *at, char *end, double value, int decimals) {
  static const double SCALES[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  const long long scale = static_cast<long long>(SCALES[decimals]);
  const double scaled = std::round(value * SCALES[decimals]);
  long long whole =
      std::isfinite(scaled) && std::fabs(scaled) < 1e16 ? static_cast<long long>(scaled) : 0;
  if (whole < 0) {
    *at++ = '-';
    whole = -whole;
  }
  at = std::to_chars(at, end, whole / scale).ptr;
  if (decimals > 0) {
    *at++ = '.';
    long long fraction = whole % scale;
    for (long long digit = scale / 10; digit > 0; digit /= 10) {
      *at++ = static_cast<char>('0' + fraction / digit);
      fraction %= digit;
    }
  }
  return at;
}

template <typename Integer> char *appendInteger(char *at, char *end, Integer value) {
  return std::to_chars(at, end, value).ptr;
}

} // namespace

StaminaLog::~StaminaLog() {
  close();
}

bool StaminaLog::open(const std::string &path) {
  close();
  std::FILE *file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    return false;
  }
  if (std::fprintf(file, "%s\n", HEADER) < 0) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  return true;
}

void StaminaLog::close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

// Stamina and capacity to a tenth, effort and recovery to the server's own
// steps (effort_dec 0.005, recover_dec 0.002) and finer.
void StaminaLog::writeRow(long cycle, long stopped, Side side, int unum, int type,
                          const StaminaEstimate &estimate) {
  if (file_ == nullptr) {
    return;
  }
  char row[160];
  char *const end = row + sizeof(row);
  char *at = appendInteger(row, end, cycle);
  *at++ = ',';
  at = appendInteger(at, end, stopped);
  *at++ = ',';
  *at++ = side == LEFT ? 'l' : 'r';
  *at++ = ',';
  at = appendInteger(at, end, unum);
  *at++ = ',';
  at = appendInteger(at, end, type);
  *at++ = ',';
  at = appendFixed(at, end, estimate.stamina, 1);
  *at++ = ',';
  at = appendFixed(at, end, estimate.effort, 4);
  *at++ = ',';
  at = appendFixed(at, end, estimate.recovery, 4);
  *at++ = ',';
  at = appendFixed(at, end, estimate.capacity, 1);
  *at++ = '\n';
  std::fwrite(row, 1, static_cast<std::size_t>(at - row), file_);
}

} // namespace zanto
