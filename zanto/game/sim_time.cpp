/*
 * Writes a simulation time as "[cycle, stopped]", the same text whether built as a string or
 * streamed.
 */
#include "zanto/game/sim_time.h"

#include <ostream>

namespace zanto {

std::string SimTime::toString() const {
  return "[" + std::to_string(cycle) + ", " + std::to_string(stopped) + "]";
}

std::ostream &operator<<(std::ostream &os, const SimTime &time) {
  return os << '[' << time.cycle << ", " << time.stopped << ']';
}

} // namespace zanto
