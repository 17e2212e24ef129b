#ifndef ZANTO_TESTS_SUPPORT_COUNTING_ALLOCATION_COUNTER_H
#define ZANTO_TESTS_SUPPORT_COUNTING_ALLOCATION_COUNTER_H

#include <cstddef>

namespace zanto {
namespace test {

/// How many times operator new has run in this program so far, so that a
/// test or a benchmark can show that a stage allocates nothing once warmed
/// up. The program that compiles this file in counts with its own operator
/// new; it stays out of the shared test support, which would put it into
/// every test program.
std::size_t allocationCount();

} // namespace test
} // namespace zanto

#endif
