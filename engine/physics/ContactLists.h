#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Volume.h"

namespace engine::physics {

// For each moving volume, the handles of the volumes it overlapped at the
// end of the last step, in increasing order. The first few are kept with
// the volume; the rest in blocks of a shared pool with a free list, so a
// list that grows or shrinks borrows or returns blocks, and nothing
// allocates once the pool is big enough.
class ContactLists {
 public:
  void Resize(std::size_t volumes) { lists_.resize(volumes); }
  void Reserve(std::size_t volumes) { lists_.reserve(volumes); }
  void ReserveBlocks(std::size_t blocks) { blocks_.reserve(blocks); }

  std::uint32_t Count(VolumeHandle v) const { return lists_[v].count; }
  // The list of `v` where it lies when it fits beside the volume, else
  // appended to `scratch`: either way, in order.
  std::span<const VolumeHandle> View(VolumeHandle v, std::vector<VolumeHandle>& scratch) const {
    const List& list = lists_[v];
    if (list.count <= kInline) return {list.handles, list.count};
    AppendTo(v, scratch);
    return scratch;
  }
  // Appends the list of `v` to `out`.
  void AppendTo(VolumeHandle v, std::vector<VolumeHandle>& out) const;
  void Assign(VolumeHandle v, const VolumeHandle* handles, std::uint32_t count);
  void Clear(VolumeHandle v) { Assign(v, nullptr, 0); }

 private:
  static constexpr std::uint32_t kNil = 0xffffffffu;
  static constexpr std::uint32_t kPerBlock = 7;
  struct Block {
    VolumeHandle handles[kPerBlock];
    std::uint32_t next;
  };
  static constexpr std::uint32_t kInline = 6;
  struct List {
    VolumeHandle handles[kInline];
    std::uint32_t count = 0;
    std::uint32_t first = kNil;  // the blocks after the inline handles
  };
  std::uint32_t TakeBlock();

  std::vector<List> lists_;
  std::vector<Block> blocks_;
  std::uint32_t freeBlocks_ = kNil;
};

}  // namespace engine::physics
