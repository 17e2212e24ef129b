#include "zanto/world/freeform_window.h"

#include "zanto/rules/server_param.h"

#include <algorithm>
#include <climits>

namespace zanto {

namespace {

/// A start of play on known only within a range longer than this cannot
/// open a freeform window that holds for every start in it.
const long LONGEST_START_RANGE = 1000;

/// A sum of two counts the server sets, kept within int whatever they are.
int sumWithinInt(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

} // namespace

FreeformWindow::FreeformWindow() : allowance_(ServerParam::instance().say_coach_cnt_max()) {}

void FreeformWindow::resetAllowance() {
  allowance_ = ServerParam::instance().say_coach_cnt_max();
}

bool FreeformWindow::renewBeforeKickOff(long cycle) {
  const ServerParam &sp = ServerParam::instance();
  // A zero game length has no pairs of halves.
  const long game_length = static_cast<long>(sp.nr_normal_halfs()) * sp.half_time();
  if (cycle <= 0 || game_length <= 0 || cycle % game_length != 0) {
    return false;
  }
  allowance_ = sumWithinInt(allowance_, sp.say_coach_cnt_max());
  return true;
}

void FreeformWindow::playOnFrom(long cycle) {
  play_on_start_ = static_cast<int>(cycle);
  play_on_earliest_start_ = play_on_start_;
}

void FreeformWindow::playOnWithin(long earliest, long latest) {
  play_on_start_ = static_cast<int>(latest);
  play_on_earliest_start_ = static_cast<int>(earliest);
}

bool FreeformWindow::allowsAt(long cycle, bool may_be_play_on) const {
  if (allowance_ >= 0 && sent_ >= allowance_) {
    return false;
  }
  return !may_be_play_on || playOnWindowOpen(cycle);
}

int FreeformWindow::remaining() const {
  return allowance_ < 0 ? -1 : std::max(0, allowance_ - sent_);
}

// Open when it is open for every cycle at which play on may have begun.
bool FreeformWindow::playOnWindowOpen(long cycle) const {
  if (play_on_start_ - play_on_earliest_start_ > LONGEST_START_RANGE) {
    return false;
  }
  for (long start = play_on_earliest_start_; start <= play_on_start_; ++start) {
    if (!openSince(start, cycle)) {
      return false;
    }
  }
  return true;
}

bool FreeformWindow::openSince(long start, long cycle) {
  const ServerParam &sp = ServerParam::instance();
  const long waited = cycle - start;
  if (waited <= sp.freeform_wait_period()) {
    return false;
  }
  // Without a wait period there is no send window to repeat: once play has
  // gone on for a cycle, sending is always allowed.
  if (sp.freeform_wait_period() == 0) {
    return true;
  }
  return waited % sp.freeform_wait_period() < sp.freeform_send_period();
}

} // namespace zanto
