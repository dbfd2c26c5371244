#pragma once
// Counts the allocations of a test program while `countingAllocations` is
// set: it replaces the global operator new and delete in all their forms
// (a form left out would pair the library's new with this free), so
// include it in exactly one file of the program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
inline std::atomic<bool> countingAllocations{false};
inline std::atomic<int> allocationsCounted{0};

inline void* CountedAlloc(std::size_t size, std::size_t alignment = 0) {
  if (countingAllocations) ++allocationsCounted;
  if (size == 0) size = 1;
  if (alignment > alignof(std::max_align_t)) {
    size = (size + alignment - 1) / alignment * alignment;  // aligned_alloc wants a multiple
    return std::aligned_alloc(alignment, size);
  }
  return std::malloc(size);
}
}  // namespace testing_support

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = testing_support::CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = testing_support::CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a) {
  if (void* p = testing_support::CountedAlloc(size, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
  if (void* p = testing_support::CountedAlloc(size, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testing_support::CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testing_support::CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
