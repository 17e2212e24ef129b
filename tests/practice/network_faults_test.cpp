#include "practice/protocol/network_faults.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace practice {
namespace {

// What each pass put on the wire, passes separated by commas.
std::string passAll(NetworkFaults &faults, const std::vector<std::string> &datagrams) {
  std::string wire;
  for (std::size_t i = 0; i < datagrams.size(); ++i) {
    wire += i > 0 ? "," : "";
    for (const std::string &sent : faults.pass(datagrams[i])) {
      wire += sent;
    }
  }
  return wire;
}

TEST(NetworkFaults, CertainFaultsActTheSameWhateverTheSeed) {
  const struct {
    NetFaultRates rates;
    const char *wire;
    const char *released;
    NetFaultCounts counts;
  } cases[] = {
      {{0, 0, 0}, "a,b,c,d,e", "", {5, 0, 0, 0}},
      {{1, 0, 0}, ",,,,", "", {5, 5, 0, 0}},
      {{0, 1, 0}, "aa,bb,cc,dd,ee", "", {5, 0, 5, 0}},
      // Only one waits at a time: the one behind it goes out, then it.
      {{0, 0, 1}, ",ba,,dc,", "e", {5, 0, 0, 3}},
      // A held datagram keeps its copy.
      {{0, 1, 1}, ",bbaa,,ddcc,", "ee", {5, 0, 5, 3}},
      // A lost datagram is never held.
      {{1, 1, 1}, ",,,,", "", {5, 5, 0, 0}},
  };
  for (unsigned seed : {1u, 77u}) {
    for (const auto &c : cases) {
      NetworkFaults faults(c.rates, seed);
      EXPECT_EQ(passAll(faults, {"a", "b", "c", "d", "e"}), c.wire) << c.wire;
      std::string released;
      for (const std::string &sent : faults.release()) {
        released += sent;
      }
      EXPECT_EQ(released, c.released) << c.wire;
      EXPECT_TRUE(faults.release().empty());
      EXPECT_EQ(faults.counts().offered, c.counts.offered) << c.wire;
      EXPECT_EQ(faults.counts().lost, c.counts.lost) << c.wire;
      EXPECT_EQ(faults.counts().duplicated, c.counts.duplicated) << c.wire;
      EXPECT_EQ(faults.counts().reordered, c.counts.reordered) << c.wire;
    }
  }
}

// The rates of a lossy competition network: the counts follow them, and
// what arrives is exactly what the counts say, each datagram at most one
// place late.
TEST(NetworkFaults, MixedFaultsFollowTheirRatesAndTheSeed) {
  const NetFaultRates rates{0.10, 0.03, 0.05};
  const int DATAGRAMS = 20000;
  std::vector<std::string> datagrams;
  for (int i = 0; i < DATAGRAMS; ++i) {
    datagrams.push_back(std::to_string(i));
  }
  auto deliver = [&](unsigned seed, NetFaultCounts &counts) {
    NetworkFaults faults(rates, seed);
    std::vector<int> arrived;
    for (const std::string &datagram : datagrams) {
      for (const std::string &sent : faults.pass(datagram)) {
        arrived.push_back(std::stoi(sent));
      }
    }
    for (const std::string &sent : faults.release()) {
      arrived.push_back(std::stoi(sent));
    }
    counts = faults.counts();
    return arrived;
  };
  NetFaultCounts counts;
  const std::vector<int> arrived = deliver(5, counts);
  EXPECT_EQ(counts.offered, DATAGRAMS);
  EXPECT_NEAR(counts.lost, 0.10 * DATAGRAMS, 0.01 * DATAGRAMS);
  EXPECT_NEAR(counts.duplicated, 0.03 * 0.9 * DATAGRAMS, 0.006 * DATAGRAMS);
  EXPECT_NEAR(counts.reordered, 0.05 * 0.9 * DATAGRAMS, 0.008 * DATAGRAMS);

  std::map<int, int> copies;
  int late = 0;
  for (std::size_t k = 0; k < arrived.size(); ++k) {
    ++copies[arrived[k]];
    if (k > 0 && arrived[k] < arrived[k - 1]) {
      ++late;
      EXPECT_EQ(arrived[k - 1] - arrived[k], 1) << "at " << k;
    }
  }
  int twice = 0;
  for (const auto &[datagram, count] : copies) {
    EXPECT_LE(count, 2) << datagram;
    twice += count == 2 ? 1 : 0;
  }
  EXPECT_EQ(DATAGRAMS - static_cast<long>(copies.size()), counts.lost);
  EXPECT_EQ(twice, counts.duplicated);
  // A datagram held behind a lost one arrives in order, so not every hold shows.
  EXPECT_LE(late, counts.reordered);
  EXPECT_GT(late, counts.reordered / 2);

  NetFaultCounts again;
  EXPECT_EQ(deliver(5, again), arrived);
  EXPECT_NE(deliver(6, again), arrived);
}

} // namespace
} // namespace practice
