#ifndef REPLAY_PAGE_DATA_H
#define REPLAY_PAGE_DATA_H

#include "replay/match_record.h"
#include "replay/page_output.h"

#include <cstddef>
#include <string>

namespace replay {

/// The parts of a match as the replay page's data holds them: the steps'
/// columns, the timeline's events, the formations and the logos. A whole
/// page writes them all at once; a live page gets them in pieces as the
/// match goes on, each piece a range of them.
class PageData {
public:
  static std::string number(double value);
  /// The scale of each quantity the columns hold.
  static std::string scales();
  /// ,"steps":{...},"players":[...] of steps [from, to).
  static void appendSteps(PageOutput &out, const StepStore &steps, std::size_t from,
                          std::size_t to);
  static void appendEstimates(PageOutput &out, const EstimateOverlay &estimates);
  /// ,"events":[...]: each entry on its step, the last one when beyond `steps`.
  static void appendEvents(PageOutput &out, const TimelineEntry *begin, const TimelineEntry *end,
                           std::size_t steps);
  static std::string logo(const TeamLogo &logo);
  /// "name":[...]: each snapshot on the first step of its cycle.
  static void appendFormations(PageOutput &out, const char *name, const FormationSnapshot *begin,
                               const FormationSnapshot *end, const StepStore &steps);
};

} // namespace replay

#endif
