/*
 * Keeps option and parameter arithmetic within int, and clamps the server's slow-down factor.
 */
#include "zanto/coach/internal/server_limits.h"

#include "zanto/rules/server_param.h"

#include <algorithm>
#include <climits>

namespace zanto {

namespace {

const int MAX_SLOW_DOWN_FACTOR = 10;

} // namespace

int saturatingProduct(int a, int b) {
  // Two ints multiplied in long long cannot overflow, so clamping to int's range below is exact.
  const long long product = static_cast<long long>(a) * b;
  if (product > INT_MAX) {
    return INT_MAX;
  }
  if (product < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(product);
}

int saneSlowDownFactor() {
  // A factor below 1 becomes 1 and a factor above 10 becomes 10; for example, 25 gives 10.
  return std::min(std::max(ServerParam::instance().slow_down_factor(), 1), MAX_SLOW_DOWN_FACTOR);
}

} // namespace zanto
