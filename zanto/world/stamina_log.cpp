#include "zanto/world/stamina_log.h"

#include <charconv>
#include <cmath>

namespace zanto {

namespace {

/// One row being written into a buffer: every character is checked against
/// the buffer's end, so a row never runs past it (none comes close).
class RowText {
public:
  RowText(char *first, char *last) : at_(first), end_(last) {}

  void put(char c) {
    if (at_ != end_) {
      *at_++ = c;
    }
  }

  template <typename Integer> void putInteger(Integer value) {
    at_ = std::to_chars(at_, end_, value).ptr;
  }

  /// `value` with `decimals` (0 to 4) digits after the point, as "%.Nf"
  /// would write it, through whole numbers: printf's formatting of doubles
  /// would cost most of a view's time. Values too large for that (beyond
  /// 1e12, which no estimate reaches) are written as 0.
  void putFixed(double value, int decimals) {
    static const double SCALES[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const long long scale = static_cast<long long>(SCALES[decimals]);
    const double scaled = std::round(value * SCALES[decimals]);
    long long whole =
        std::isfinite(scaled) && std::fabs(scaled) < 1e16 ? static_cast<long long>(scaled) : 0;
    if (whole < 0) {
      put('-');
      whole = -whole;
    }
    putInteger(whole / scale);
    if (decimals > 0) {
      put('.');
      long long fraction = whole % scale;
      for (long long digit = scale / 10; digit > 0; digit /= 10) {
        put(static_cast<char>('0' + fraction / digit));
        fraction %= digit;
      }
    }
  }

  char *end() const { return at_; }

private:
  char *at_;
  char *end_;
};

} // namespace

// Stamina and capacity to a tenth, effort and recovery to the server's own
// steps (effort_dec 0.005, recover_dec 0.002) and finer.
void StaminaLog::writeRow(long cycle, long stopped, Side side, int unum, int type,
                          const StaminaEstimate &estimate) {
  if (!file_.isOpen()) {
    return;
  }
  char row[160];
  RowText text(row, row + sizeof(row));
  text.putInteger(cycle);
  text.put(',');
  text.putInteger(stopped);
  text.put(',');
  text.put(side == LEFT ? 'l' : 'r');
  text.put(',');
  text.putInteger(unum);
  text.put(',');
  text.putInteger(type);
  text.put(',');
  text.putFixed(estimate.stamina, 1);
  text.put(',');
  text.putFixed(estimate.effort, 4);
  text.put(',');
  text.putFixed(estimate.recovery, 4);
  text.put(',');
  text.putFixed(estimate.capacity, 1);
  text.put('\n');
  std::fwrite(row, 1, static_cast<std::size_t>(text.end() - row), file_.stream());
}

} // namespace zanto
