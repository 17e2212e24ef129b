#ifndef REPLAY_STAMINA_ESTIMATE_H
#define REPLAY_STAMINA_ESTIMATE_H

namespace replay {

/// One row of a coach's stamina log: what it estimated for one player after
/// one global view.
struct StaminaEstimate {
  long cycle = 0;
  int stopped = 0; // global views before this one at the same cycle
  char side = 'l';
  int unum = 1;
  int type = 0;
  double stamina = 0.0;
  double effort = 0.0;
  double recovery = 0.0;
  double capacity = 0.0;
};

} // namespace replay

#endif
