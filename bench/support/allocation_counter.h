#ifndef ZANTO_BENCH_SUPPORT_ALLOCATION_COUNTER_H
#define ZANTO_BENCH_SUPPORT_ALLOCATION_COUNTER_H

#include <cstddef>

namespace bench {

/// How many times the program has allocated with operator new so far: a
/// stage that keeps memory flat allocates nothing once it has grown.
std::size_t allocationCount();

} // namespace bench

#endif
