#ifndef ZANTO_BENCH_ALLOCATION_COUNT_H
#define ZANTO_BENCH_ALLOCATION_COUNT_H

#include <cstddef>

namespace zanto_bench {

/// Calls of operator new in this benchmark program so far, so that a
/// benchmark can show that a stage allocates nothing once warmed up.
std::size_t allocationCount();

} // namespace zanto_bench

#endif
