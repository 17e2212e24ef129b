#ifndef PRACTICE_RECORDING_SUBSTITUTION_TRACKER_H
#define PRACTICE_RECORDING_SUBSTITUTION_TRACKER_H

#include "practice/simulation/match.h"

#include <string>
#include <vector>

namespace practice {

/// Follows each scheduled substitution of the other team to its end: made at
/// some cycle, refused by the type rules, or never made because no stop of
/// play came after its cycle before the game ended.
class SubstitutionTracker {
public:
  enum class Fate { Pending, Made, Refused };

  struct Entry {
    ScheduledSub sub;
    Fate fate = Fate::Pending;
    long cycle = -1;       // when it was made or refused
    std::string play_mode; // the play mode then
    std::string refusal;   // the server's answer to a refused one
  };

  explicit SubstitutionTracker(const std::vector<ScheduledSub> &subs);

  /// After a step at this cycle and play mode (a log play mode name).
  void recordStep(long cycle, const std::string &play_mode, const StepEvents &events);

  const std::vector<Entry> &entries() const { return entries_; }
  /// One line per scheduled substitution, for a game that ended at last_cycle.
  std::vector<std::string> report(long last_cycle) const;

private:
  Entry *firstPending(int unum, int type, long cycle);

  std::vector<Entry> entries_;
};

} // namespace practice

#endif
