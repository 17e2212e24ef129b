#ifndef ZANTO_WORLD_VIEW_FILTER_H
#define ZANTO_WORLD_VIEW_FILTER_H

#include "zanto/game/sim_time.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/visual/seen_ball.h"
#include "zanto/visual/seen_player.h"

#include <list>

namespace zanto {

/// Sorts each global view handed to the world model against the last one:
/// a view of a new step; one of an earlier cycle, which a datagram held back
/// on the way brought late; the last view again, from a datagram sent twice;
/// or another view of the same time, which is a step of a clock that stands
/// while the play mode says it runs. Counts the views passed over, for the
/// debug log.
class ViewFilter {
public:
  enum class Verdict { NewStep, Older, Repeated, SameTime };

  /// `ball` and `players` are what the last view showed.
  Verdict sort(const SimTime &current, const SimTime &last, const CoachVisualSensor &view,
               const SeenBall &ball, const std::list<SeenPlayer> &players) const;
  /// Counts an older or repeated view and logs it at the WORLD level.
  void passOver(Verdict verdict, const SimTime &current, const SimTime &last);

  long olderViews() const { return older_; }
  long repeatedViews() const { return repeated_; }

private:
  long older_ = 0;
  long repeated_ = 0;
};

} // namespace zanto

#endif
