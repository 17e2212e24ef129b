#ifndef PRACTICE_PROTOCOL_NETWORK_FAULTS_H
#define PRACTICE_PROTOCOL_NETWORK_FAULTS_H

#include "practice/parameters/net_fault_rates.h"
#include "practice/simulation/random_source.h"

#include <string>
#include <vector>

namespace practice {

/// What the faults did to one client's datagrams.
struct NetFaultCounts {
  long offered = 0;    // datagrams the server meant to send
  long lost = 0;       // never sent
  long duplicated = 0; // sent twice
  long reordered = 0;  // held back and sent behind the next one
};

/// Disturbs the datagrams to one client as a lossy network would, from a
/// seeded stream of chances so that a run repeats: a datagram is lost, or
/// sent twice, and may be held back (with its copy) until the next one has
/// gone out. A held-back datagram goes out right behind the next one, also
/// when that one is lost; only one is held back at a time.
class NetworkFaults {
public:
  NetworkFaults(const NetFaultRates &rates, unsigned seed) : rates_(rates), random_(seed) {}

  /// The datagrams to put on the wire now, in order, for one the server sends.
  std::vector<std::string> pass(const std::string &datagram);
  /// The datagram still held back, if any: the link closes.
  std::vector<std::string> release();

  const NetFaultCounts &counts() const { return counts_; }

private:
  NetFaultRates rates_;
  RandomSource random_;
  std::vector<std::string> held_; // a held-back datagram and its copy, if any
  NetFaultCounts counts_;
};

} // namespace practice

#endif
