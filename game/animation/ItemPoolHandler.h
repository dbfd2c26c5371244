#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/Sprite.h"
#include "game/animation/MovableItem.h"
#include "game/animation/TransferItem.h"

namespace game {

class BeltWorld;

// Objects in blocks of 4,096 that never move: a pool grows a block at a
// time, and its objects sit side by side for the walks over them.
template <typename T>
class BlockList {
 public:
  static constexpr std::size_t kBlock = 4096;
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return *At(i); }
  const T& operator[](std::size_t i) const { return *At(i); }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<Slot[]>(kBlock));
    T* made = new (blocks_[size_ / kBlock][size_ % kBlock].bytes) T(std::forward<Args>(args)...);
    ++size_;
    return *made;
  }
  ~BlockList() {
    for (std::size_t i = 0; i < size_; ++i) (*this)[i].~T();
  }

 private:
  // Raw room for one object: made in place when the pool grows.
  struct alignas(T) Slot {
    unsigned char bytes[sizeof(T)];
  };
  T* At(std::size_t i) const { return std::launder(reinterpret_cast<T*>(blocks_[i / kBlock][i % kBlock].bytes)); }
  std::vector<std::unique_ptr<Slot[]>> blocks_;
  std::size_t size_ = 0;
};

// Which of a pool's objects are handed out, a bit each: the first free one
// is found a word at a time, and the ones in use are walked in pool order.
class InUseSet {
 public:
  void Grow(std::size_t size) { words_.resize(size / 64 + 1, 0); }
  bool Test(std::size_t i) const { return (words_[i >> 6] >> (i & 63)) & 1; }
  void Set(std::size_t i);
  void Reset(std::size_t i);
  void Clear();
  // The lowest index not in use below `size`, or `size` when all are.
  std::size_t FirstFree(std::size_t size) const;
  std::size_t Count() const { return count_; }
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) visit(w * 64 + std::countr_zero(bits));
    }
  }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t count_ = 0;
};

// The items and fly-in pictures of the open factory, made once when the
// main screen is made: each request hands out the first free one in
// creation order, and when all are in use one more is made. The pools only
// grow; nothing is made or destroyed in steady play. Items keep their
// address for their whole life (belts and centres point at them).
class ItemPoolHandler {
 public:
  static constexpr int kPoolSize = 12288;
  static constexpr int kTransferPoolSize = 4096;

  explicit ItemPoolHandler(BeltWorld* world, int poolSize = kPoolSize, int transferPoolSize = kTransferPoolSize);
  ItemPoolHandler(const ItemPoolHandler&) = delete;
  ItemPoolHandler& operator=(const ItemPoolHandler&) = delete;

  MovableItem& GetItemFromPool(WorldPoint pos, int id, engine::SpriteRef sprite, bool disableBoxCollider);
  // A picture following `target`, or flying to a fixed point.
  TransferItem& GetTransferItemFromPool(WorldPoint pos, engine::SpriteRef sprite, MovableItem& target, float speed,
                                        double now);
  TransferItem& GetTransferItemFromPool(WorldPoint pos, engine::SpriteRef sprite, WorldPoint target, float speed,
                                        double now);
  void ReturnItemToPool(MovableItem& item);
  void ReturnTransferItemToPool(TransferItem& item);
  // Every item and picture back, as when another factory opens.
  void ResetPool();

  std::size_t ItemsMade() const { return itemPool.size(); }
  std::size_t PicturesMade() const { return transferItemPool.size(); }
  std::size_t ItemsInUse() const { return activated.Count(); }
  std::size_t PicturesInUse() const { return activatedTransfer.Count(); }
  MovableItem& Item(std::size_t index) { return itemPool[index]; }
  template <class Visit>
  void ForEachActiveItem(Visit&& visit) {
    activated.ForEach([&](std::size_t i) { visit(itemPool[i]); });
  }
  template <class Visit>
  void ForEachActivePicture(Visit&& visit) {
    activatedTransfer.ForEach([&](std::size_t i) { visit(transferItemPool[i]); });
  }

  BlockList<MovableItem> itemPool;
  BlockList<TransferItem> transferItemPool;
  InUseSet activated, activatedTransfer;

 private:
  void InstantiateNewItem();
  void InstantiateNewTransferItem();
  TransferItem& FreePicture();

  BeltWorld* world_;
};

}  // namespace game
