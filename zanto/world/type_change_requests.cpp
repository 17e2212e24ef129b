#include "zanto/world/type_change_requests.h"

#include <algorithm>

namespace zanto {

namespace {

// An answer takes a cycle at most; a change unanswered this long was lost
// on the way, and a later refusal is about another.
const long ANSWER_WAIT_CYCLES = 20;

} // namespace

void TypeChangeRequests::asked(int unum, int type, const SimTime &time) {
  waiting_.push_back(Request{unum, type, time});
}

void TypeChangeRequests::accepted(int unum, int type) {
  const auto answered = std::find_if(waiting_.begin(), waiting_.end(), [&](const Request &request) {
    return request.unum == unum && request.type == type;
  });
  if (answered != waiting_.end()) {
    waiting_.erase(answered);
  }
}

std::optional<TypeChangeRequests::Request> TypeChangeRequests::refused(const SimTime &now) {
  forgetUnanswered(now);
  if (waiting_.empty()) {
    return std::nullopt;
  }
  const Request oldest = waiting_.front();
  waiting_.pop_front();
  return oldest;
}

void TypeChangeRequests::forgetUnanswered(const SimTime &now) {
  while (!waiting_.empty() && waiting_.front().asked.cycle + ANSWER_WAIT_CYCLES < now.cycle) {
    waiting_.pop_front();
  }
}

} // namespace zanto
