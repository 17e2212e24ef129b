/*
 * Times the coach's init attempts: the first initSent call fixes the start, every call moves the
 * last send, and retries and elapsed time are measured from these two points.
 */
#include "zanto/coach/registration_watch.h"

#include <climits>

namespace zanto {

namespace {

long long msecBetween(RegistrationWatch::Clock::time_point from,
                      RegistrationWatch::Clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

} // namespace

void RegistrationWatch::initSent(Clock::time_point now) {
  // Only the first send sets first_sent_, so msecSinceFirstInit keeps counting from it across
  // every retry.
  if (!sent_) {
    first_sent_ = now;
    sent_ = true;
  }
  last_sent_ = now;
}

bool RegistrationWatch::retryDue(Clock::time_point now) const {
  return (retrying_ || isRetryingUnanswered()) && sent_ &&
         msecBetween(last_sent_, now) >= RETRY_MSEC;
}

int RegistrationWatch::msecSinceFirstInit(Clock::time_point now) const {
  if (!sent_) {
    return 0;
  }
  const long long msec = msecBetween(first_sent_, now);
  // The result is clamped to 0..INT_MAX; a gap of 3e9 ms yields INT_MAX.
  return msec > INT_MAX ? INT_MAX : msec < 0 ? 0 : static_cast<int>(msec);
}

} // namespace zanto
