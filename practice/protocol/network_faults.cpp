/*
 * Disturbs outgoing datagrams with seeded loss, duplication and holding back; held_ carries at
 * most one held batch to the next pass or to release.
 */
#include "practice/protocol/network_faults.h"

#include <utility>

namespace practice {

std::vector<std::string> NetworkFaults::pass(const std::string &datagram) {
  ++counts_.offered;
  std::vector<std::string> earlier = std::move(held_);
  held_.clear();
  std::vector<std::string> out;
  if (random_.chance(rates_.loss)) {
    ++counts_.lost;
  } else {
    out.push_back(datagram);
    if (random_.chance(rates_.duplicate)) {
      ++counts_.duplicated;
      out.push_back(datagram);
    }
    if (earlier.empty() && random_.chance(rates_.reorder)) {
      ++counts_.reordered;
      held_ = std::move(out);
      out.clear();
    }
  }
  // Held datagrams follow the current ones: with A held, pass(B) yields B then A, or just A when B
  // is lost.
  out.insert(out.end(), earlier.begin(), earlier.end());
  return out;
}

std::vector<std::string> NetworkFaults::release() {
  std::vector<std::string> out = std::move(held_);
  held_.clear();
  return out;
}

} // namespace practice
