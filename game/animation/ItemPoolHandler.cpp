/*
 * Hands out items and pictures from two growing pools and takes them back. Each pool is paired
 * with an InUseSet in which bit i stands for object i: a request takes the lowest free index, sets
 * its bit and activates the object, and a return undoes both. A pool and its set must grow
 * together, which the Instantiate methods see to.
 */
#include "game/animation/ItemPoolHandler.h"

namespace game {

void InUseSet::Set(std::size_t i) {
  std::uint64_t& word = words_[i >> 6];
  // Index 70 is bit 6 of word 1.
  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
  if ((word & bit) == 0) ++count_;
  word |= bit;
}

void InUseSet::Reset(std::size_t i) {
  std::uint64_t& word = words_[i >> 6];
  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
  // Returning the same object twice finds the bit clear and must not lower the count again.
  if ((word & bit) != 0) --count_;
  word &= ~bit;
}

void InUseSet::Clear() {
  std::fill(words_.begin(), words_.end(), 0);
  count_ = 0;
}

std::size_t InUseSet::FirstFree(std::size_t size) const {
  for (std::size_t w = 0; w < words_.size() && w * 64 < size; ++w) {
    if (words_[w] == ~std::uint64_t{0}) continue;
    // Counting the low ones gives the lowest clear bit. With 70 objects all in use, word 1 has
    // bits 0 to 5 set, so i is 70, which is not below size and means full.
    const std::size_t i = w * 64 + std::countr_one(words_[w]);
    return i < size ? i : size;
  }
  return size;
}

ItemPoolHandler::ItemPoolHandler(BeltWorld* world, int poolSize, int transferPoolSize) : world_(world) {
  for (int i = 0; i < poolSize; ++i) InstantiateNewItem();
  for (int i = 0; i < transferPoolSize; ++i) InstantiateNewTransferItem();
}

void ItemPoolHandler::InstantiateNewItem() {
  // The size before the item is added becomes its index, by which ReturnItemToPool finds its bit.
  itemPool.emplace_back(world_, static_cast<std::uint32_t>(itemPool.size())).MakeVolume();
  activated.Grow(itemPool.size());
}

void ItemPoolHandler::InstantiateNewTransferItem() {
  const auto index = static_cast<std::uint32_t>(transferItemPool.size());
  transferItemPool.emplace_back().poolIndex = index;
  activatedTransfer.Grow(transferItemPool.size());
}

MovableItem& ItemPoolHandler::GetItemFromPool(WorldPoint pos, int id, engine::SpriteRef sprite,
                                              bool disableBoxCollider) {
  std::size_t i = activated.FirstFree(itemPool.size());
  // When the pool is full, i equals its size, which is the index of the item made here.
  if (i == itemPool.size()) InstantiateNewItem();
  activated.Set(i);
  MovableItem& item = itemPool[i];
  item.Activate(!disableBoxCollider, id, pos, sprite);
  return item;
}

TransferItem& ItemPoolHandler::FreePicture() {
  std::size_t i = activatedTransfer.FirstFree(transferItemPool.size());
  if (i == transferItemPool.size()) InstantiateNewTransferItem();
  activatedTransfer.Set(i);
  return transferItemPool[i];
}

TransferItem& ItemPoolHandler::GetTransferItemFromPool(WorldPoint pos, engine::SpriteRef sprite, MovableItem& target,
                                                       float speed, double now) {
  TransferItem& picture = FreePicture();
  picture.Activate(pos, sprite, target, speed, now);
  return picture;
}

TransferItem& ItemPoolHandler::GetTransferItemFromPool(WorldPoint pos, engine::SpriteRef sprite, WorldPoint target,
                                                       float speed, double now) {
  TransferItem& picture = FreePicture();
  picture.Activate(pos, sprite, target, speed, now);
  return picture;
}

void ItemPoolHandler::ReturnItemToPool(MovableItem& item) {
  item.DeActivate();
  // The address check keeps an item from outside this pool from clearing another item's bit.
  if (item.Index() < itemPool.size() && &itemPool[item.Index()] == &item) activated.Reset(item.Index());
}

void ItemPoolHandler::ReturnTransferItemToPool(TransferItem& item) {
  item.DeActivate();
  if (item.poolIndex < transferItemPool.size() && &transferItemPool[item.poolIndex] == &item) {
    activatedTransfer.Reset(item.poolIndex);
  }
}

void ItemPoolHandler::ResetPool() {
  activated.ForEach([this](std::size_t i) { itemPool[i].DeActivate(); });
  activatedTransfer.ForEach([this](std::size_t i) { transferItemPool[i].DeActivate(); });
  // Cleared last, as the walks above read these bits.
  activated.Clear();
  activatedTransfer.Clear();
}

}  // namespace game
