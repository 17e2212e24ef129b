#ifndef PRACTICE_PARAMETERS_SCHEDULED_SUB_H
#define PRACTICE_PARAMETERS_SCHEDULED_SUB_H

namespace practice {

/// A substitution of the simulated other team, made at the first moment
/// outside play on from the given cycle on.
struct ScheduledSub {
  long cycle = 0;
  int unum = 0;
  int type = 0;
};

} // namespace practice

#endif
