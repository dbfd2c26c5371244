#pragma once
// Counts the allocations of a test program while `countingAllocations` is
// set: it replaces the global operator new, so include it in exactly one
// file of the program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
inline std::atomic<bool> countingAllocations{false};
inline std::atomic<int> allocationsCounted{0};
}  // namespace testing_support

// These replace the library's own, so malloc and free pair up here even
// where the compiler sees "new" on one side and "free" on the other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (testing_support::countingAllocations) ++testing_support::allocationsCounted;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
