#ifndef ZANTO_TESTS_WORLD_ALLOCATION_COUNTER_H
#define ZANTO_TESTS_WORLD_ALLOCATION_COUNTER_H

#include <cstddef>

namespace zanto {
namespace test {

/// How many times operator new has run in this test program so far.
std::size_t allocationCount();

} // namespace test
} // namespace zanto

#endif
