/*
 * Follows each scheduled substitution from Pending to Made or Refused. `recordStep` matches each
 * substitution made or refused in a step to the first pending entry with the same unum and type
 * whose scheduled cycle has come. Entries keep schedule order, and `report` writes one line per
 * entry in that order.
 */
#include "practice/recording/substitution_tracker.h"

namespace practice {

SubstitutionTracker::SubstitutionTracker(const std::vector<ScheduledSub> &subs) {
  for (const ScheduledSub &sub : subs) {
    Entry entry;
    entry.sub = sub;
    entries_.push_back(entry);
  }
}

// Scans in schedule order and requires the scheduled cycle to have come. For example, with the
// same unum and type due at 100 and 500, a change at 600 settles the one due at 100.
SubstitutionTracker::Entry *SubstitutionTracker::firstPending(int unum, int type, long cycle) {
  for (Entry &entry : entries_) {
    if (entry.fate == Fate::Pending && entry.sub.unum == unum && entry.sub.type == type &&
        entry.sub.cycle <= cycle) {
      return &entry;
    }
  }
  return nullptr;
}

void SubstitutionTracker::recordStep(long cycle, const std::string &play_mode,
                                     const StepEvents &events) {
  for (const TypeChange &change : events.substitutions) {
    // A change that matches no pending entry is ignored.
    if (Entry *entry = firstPending(change.unum, change.type, cycle)) {
      entry->fate = Fate::Made;
      entry->cycle = cycle;
      entry->play_mode = play_mode;
    }
  }
  // A refusal settles an entry the same way and keeps the server's answer for the report.
  for (const auto &[sub, refusal] : events.refused_substitutions) {
    if (Entry *entry = firstPending(sub.unum, sub.type, cycle)) {
      entry->fate = Fate::Refused;
      entry->cycle = cycle;
      entry->play_mode = play_mode;
      entry->refusal = refusal;
    }
  }
}

std::vector<std::string> SubstitutionTracker::report(long last_cycle) const {
  std::vector<std::string> lines;
  for (const Entry &entry : entries_) {
    const ScheduledSub &sub = entry.sub;
    std::string line = "--sub " + std::to_string(sub.cycle) + "," + std::to_string(sub.unum) + "," +
                       std::to_string(sub.type) + ": ";
    switch (entry.fate) {
    case Fate::Made:
      line += "player " + std::to_string(sub.unum) + " became type " + std::to_string(sub.type) +
              " at cycle " + std::to_string(entry.cycle) + " (" + entry.play_mode + ")";
      break;
    case Fate::Refused:
      line += "refused at cycle " + std::to_string(entry.cycle) + " (" + entry.play_mode +
              "): " + entry.refusal;
      break;
    case Fate::Pending:
      line += "never happened: ";
      // A due entry lacked a stop of play. Otherwise the game ended first: a sub due at 3000 in a
      // game ended at 2500 reads "the game ended at cycle 2500, before cycle 3000".
      line += sub.cycle <= last_cycle
                  ? "no stop of play came from cycle " + std::to_string(sub.cycle) +
                        " on before the game ended at cycle " + std::to_string(last_cycle)
                  : "the game ended at cycle " + std::to_string(last_cycle) + ", before cycle " +
                        std::to_string(sub.cycle);
      break;
    }
    lines.push_back(line);
  }
  return lines;
}

} // namespace practice
