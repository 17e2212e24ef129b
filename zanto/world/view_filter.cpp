/*
 * Sorts a global view by its time and, only when that equals the last time, compares its ball and
 * players with the last view; passOver counts and logs the views the caller skips.
 */
#include "zanto/world/view_filter.h"

#include "zanto/diagnostics/debug_logger.h"

#include <algorithm>
#include <sstream>

namespace zanto {

namespace {

// Every field must match, so one changed player makes the view differ.
bool sameRecord(const SeenPlayer &seen, const SeenPlayer &kept) {
  return kept.side == seen.side && kept.unum == seen.unum && kept.goalie == seen.goalie &&
         kept.pos == seen.pos && kept.vel == seen.vel && kept.body == seen.body &&
         kept.face == seen.face;
}

} // namespace

ViewFilter::Verdict ViewFilter::sort(const SimTime &current, const SimTime &last,
                                     const CoachVisualSensor &view, const SeenBall &ball,
                                     const std::list<SeenPlayer> &players) const {
  if (current.cycle < last.cycle) {
    return Verdict::Older;
  }
  // Reached only when the cycle is not earlier, so any other difference in time means a newer
  // step.
  if (current != last) {
    return Verdict::NewStep;
  }
  const std::vector<SeenPlayer> &seen = view.players();
  // Players are compared pairwise in list order; the size check first keeps std::equal from
  // reading past the kept list.
  const bool same = view.ball().pos == ball.pos && view.ball().vel == ball.vel &&
                    seen.size() == players.size() &&
                    std::equal(seen.begin(), seen.end(), players.begin(), sameRecord);
  return same ? Verdict::Repeated : Verdict::SameTime;
}

void ViewFilter::passOver(Verdict verdict, const SimTime &current, const SimTime &last) {
  const bool older = verdict == Verdict::Older;
  // Any verdict other than Older counts as repeated.
  const long count = older ? ++older_ : ++repeated_;
  std::ostringstream line;
  line << "view " << current << (older ? " is older than the last one " : " came again ") << last
       << ": ignored, " << count << " so far";
  debug_logger.logText(DebugLogger::WORLD, "%s", line.str().c_str());
}

} // namespace zanto
