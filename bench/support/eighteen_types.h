#ifndef ZANTO_BENCH_SUPPORT_EIGHTEEN_TYPES_H
#define ZANTO_BENCH_SUPPORT_EIGHTEEN_TYPES_H

namespace zanto_bench {

/// Announces 18 player types and describes ids 1 to 17 to the program's type
/// set. They differ in speed and recovery but share one decay, so the decay
/// alone names none of them. The set keeps the first description of an id,
/// so every benchmark that calls this meets the same types whichever runs
/// first.
void installEighteenTypes();

} // namespace zanto_bench

#endif
