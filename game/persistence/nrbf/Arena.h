#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game::nrbf {

// Bump allocation in blocks that are freed only all together: a graph's
// objects and values are made in bulk and dropped in bulk, and one heap
// block each made reading and dropping a save mostly malloc and free.
// Requests are aligned to at most 16 bytes.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* Allocate(std::size_t size, std::size_t align) {
    assert(align <= kMaxAlign && (align & (align - 1)) == 0);
    const std::size_t at = (used_ + align - 1) & ~(align - 1);
    if (at + size > capacity_) return AllocateInNewBlock(size);
    used_ = at + size;
    return current_ + at;
  }

 private:
  static constexpr std::size_t kMaxAlign = 16;
  // Blocks double up to a size past any of the allocator's reuse
  // thresholds, so that a big graph's blocks are fresh pages of their own
  // instead of a heap the save's other buffers then keep trimming and
  // faulting in again (measured: a 4 MB cap made the writer 60 % slower).
  static constexpr std::size_t kFirstBlock = 16 * 1024, kLargestBlock = 32 * 1024 * 1024;

  void* AllocateInNewBlock(std::size_t size) {
    // A request too big for a block of its own size class gets a block to
    // itself, and the current block stays in use.
    if (size > nextBlock_ / 4) {
      blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
      return blocks_.back().get();
    }
    blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[nextBlock_]));
    current_ = blocks_.back().get();
    capacity_ = nextBlock_;
    used_ = size;
    if (nextBlock_ < kLargestBlock) nextBlock_ *= 2;
    return current_;
  }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* current_ = nullptr;
  std::size_t used_ = 0, capacity_ = 0, nextBlock_ = kFirstBlock;
};

// Lets a standard container keep its elements in an arena; what it frees
// stays in the arena until the arena goes.
template <typename T>
struct ArenaAllocator {
  using value_type = T;
  explicit ArenaAllocator(Arena* a) : arena(a) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}

  T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, std::size_t) {}
  template <typename U>
  bool operator==(const ArenaAllocator<U>& other) const { return arena == other.arena; }

  Arena* arena;
};

}  // namespace game::nrbf
