/*
 * Stores one handle list per volume, the first 6 in place and the rest in chained blocks of 7 from
 * a shared pool. Assign rewrites a list over its old chain, and TakeBlock supplies blocks, freed
 * ones first.
 */
#include "engine/physics/ContactLists.h"

namespace engine::physics {

void ContactLists::AppendTo(VolumeHandle v, std::vector<VolumeHandle>& out) const {
  const List& list = lists_[v];
  out.insert(out.end(), list.handles, list.handles + (list.count < kInline ? list.count : kInline));
  if (list.count <= kInline) return;
  // Fifteen handles lie as 6 inline, 7 in the first block and 2 in the second.
  std::uint32_t left = list.count - kInline;
  for (std::uint32_t b = lists_[v].first; left > 0; b = blocks_[b].next) {
    const std::uint32_t n = left < kPerBlock ? left : kPerBlock;
    out.insert(out.end(), blocks_[b].handles, blocks_[b].handles + n);
    left -= n;
  }
}

std::uint32_t ContactLists::TakeBlock() {
  if (freeBlocks_ != kNil) {
    const std::uint32_t b = freeBlocks_;
    freeBlocks_ = blocks_[b].next;
    // Without this, Assign would take the rest of the free list for part of the chain.
    blocks_[b].next = kNil;
    return b;
  }
  blocks_.push_back({{}, kNil});
  return static_cast<std::uint32_t>(blocks_.size() - 1);
}

void ContactLists::Assign(VolumeHandle v, const VolumeHandle* handles, std::uint32_t count) {
  // Walk the chain, writing as we go; borrow blocks at its end, return
  // what is left over. The link is named by block index, not pointer:
  // borrowing a block may move the pool.
  std::uint32_t previous = kNil;
  auto linkOf = [&]() -> std::uint32_t& { return previous == kNil ? lists_[v].first : blocks_[previous].next; };
  const std::uint32_t inlined = count < kInline ? count : kInline;
  for (std::uint32_t i = 0; i < inlined; ++i) lists_[v].handles[i] = handles[i];
  std::uint32_t written = inlined;
  while (written < count) {
    if (linkOf() == kNil) {
      const std::uint32_t b = TakeBlock();
      linkOf() = b;
    }
    const std::uint32_t current = linkOf();
    Block& block = blocks_[current];
    const std::uint32_t n = count - written < kPerBlock ? count - written : kPerBlock;
    for (std::uint32_t i = 0; i < n; ++i) block.handles[i] = handles[written + i];
    written += n;
    previous = current;
  }
  // With 6 handles or fewer, previous is still kNil and the whole chain goes back. The link is cut
  // before the blocks join the free list, so no block is in both.
  std::uint32_t spare = linkOf();
  linkOf() = kNil;
  while (spare != kNil) {
    const std::uint32_t next = blocks_[spare].next;
    blocks_[spare].next = freeBlocks_;
    freeBlocks_ = spare;
    spare = next;
  }
  lists_[v].count = count;
}

}  // namespace engine::physics
