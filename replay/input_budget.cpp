/*
 * Charges bytes against a fixed limit; once one charge fails, every later charge fails.
 */
#include "replay/input_budget.h"

#include <limits>

namespace replay {

InputBudget InputBudget::unlimited() {
  return InputBudget(std::numeric_limits<std::size_t>::max());
}

bool InputBudget::charge(std::size_t bytes) {
  // limit_ - charged_ cannot wrap, since charged_ never passes limit_. For example, limit 10 with
  // 7 charged takes 3 and refuses 4.
  if (exceeded_ || bytes > limit_ - charged_) {
    exceeded_ = true;
    return false;
  }
  charged_ += bytes;
  return true;
}

std::string InputBudget::describe() const {
  if (limit_ % MEBIBYTE == 0) {
    return "the input limit of " + std::to_string(limit_ / MEBIBYTE) + " MiB";
  }
  return "the input limit of " + std::to_string(limit_) + " bytes";
}

} // namespace replay
