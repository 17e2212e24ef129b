#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t allocations = 0;

// Kept out of line so the compiler does not pair the replaced operator new
// with a bare free() and warn about a mismatch that is not there.
__attribute__((noinline)) void releaseMemory(void *memory) noexcept {
  std::free(memory);
}

} // namespace

namespace zanto {
namespace test {

std::size_t allocationCount() {
  return allocations;
}

} // namespace test
} // namespace zanto

void *operator new(std::size_t size) {
  ++allocations;
  if (void *memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void *memory) noexcept {
  releaseMemory(memory);
}

void operator delete(void *memory, std::size_t) noexcept {
  releaseMemory(memory);
}
