#ifndef ZANTO_COACH_REGISTRATION_WATCH_H
#define ZANTO_COACH_REGISTRATION_WATCH_H

#include <chrono>

namespace zanto {

/// The coach's attempts to register: when the first and the last init went
/// out, whether the server has answered anything, and whether the init is
/// being sent again: because the server does not know the team yet, or
/// because nothing has answered yet.
class RegistrationWatch {
public:
  using Clock = std::chrono::steady_clock;

  /// The pause between two inits while retrying.
  static constexpr int RETRY_MSEC = 500;

  void initSent(Clock::time_point now);
  void heardFromServer() { heard_ = true; }
  bool hasHeardFromServer() const { return heard_; }

  /// Sends again while the server refuses for a missing team.
  void startRetrying() { retrying_ = true; }
  void stopRetrying() {
    retrying_ = false;
    until_answered_ = false;
  }
  bool isRetrying() const { return retrying_; }
  /// Sends again while nothing at all has answered.
  void retryUntilAnswered() { until_answered_ = true; }
  bool isRetryingUnanswered() const { return until_answered_ && !heard_; }
  /// Retrying either way, and the last init went out at least RETRY_MSEC ago.
  bool retryDue(Clock::time_point now) const;

  /// Milliseconds since the first init went out; 0 before it.
  int msecSinceFirstInit(Clock::time_point now) const;

private:
  bool sent_ = false;
  bool heard_ = false;
  bool retrying_ = false;
  bool until_answered_ = false;
  Clock::time_point first_sent_;
  Clock::time_point last_sent_;
};

} // namespace zanto

#endif
