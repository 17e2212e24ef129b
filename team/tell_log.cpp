#include "team/tell_log.h"

bool TellLog::open(const std::string &path) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    out_.close();
    return false;
  }
  out_ << "cycle,items,chars,budget_left\n" << std::flush;
  return static_cast<bool>(out_);
}

void TellLog::row(long cycle, const std::string &items, std::size_t chars, int budget_left) {
  if (!out_.is_open()) {
    return;
  }
  // Each row is flushed: the log must be whole however the coach ends.
  out_ << cycle << ',' << items << ',' << chars << ',' << budget_left << '\n' << std::flush;
}
