#ifndef ZANTO_GAME_SIM_TIME_H
#define ZANTO_GAME_SIM_TIME_H

#include <iosfwd>
#include <string>

namespace zanto {

/// Simulation time: the server's cycle and how often the coach advanced the
/// time while that cycle stood still.
struct SimTime {
  long cycle = 0;
  long stopped = 0;

  SimTime() = default;
  SimTime(long cycle_, long stopped_) : cycle(cycle_), stopped(stopped_) {}

  bool operator==(const SimTime &other) const {
    return cycle == other.cycle && stopped == other.stopped;
  }
  bool operator!=(const SimTime &other) const { return !(*this == other); }
  bool operator<(const SimTime &other) const {
    return cycle != other.cycle ? cycle < other.cycle : stopped < other.stopped;
  }

  /// "[cycle, stopped]", the prefix of coach diagnostics.
  std::string toString() const;
};

std::ostream &operator<<(std::ostream &os, const SimTime &time);

} // namespace zanto

#endif
