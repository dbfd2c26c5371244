/*
 * Runs the merge at a tile's centre: straight items pass, while turning or building-made ones wait
 * in `queue` until SpawnInItem creates a fresh item at the centre. Entered and Exited keep
 * `inCenter` current, and Exited passes the turn on, so a missed exit leaves the centre busy and
 * the queue waiting. `stopPriority` marks that the queue goes next; `priority` is the latest
 * straight item. AskForInput lets a building take items out through the same exit path.
 */
#include "game/animation/HandleCenterOfTile.h"

#include <algorithm>
#include <array>

#include "game/animation/BeltWorld.h"
#include "game/animation/BuildingVisualData.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/Inventory.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

namespace physics = engine::physics;

namespace {

bool Contains(const std::vector<MovableItem*>& set, const MovableItem* item) {
  return std::find(set.begin(), set.end(), item) != set.end();
}

void Erase(std::vector<MovableItem*>& set, const MovableItem* item) {
  auto it = std::find(set.begin(), set.end(), item);
  if (it != set.end()) set.erase(it);
}

// The speed of the conveyor on `tile` (its pictures glide at it).
float ConveyorSpeed(const Tile& tile) {
  const BuildingVisualData* record = tile.GetBuildingVisualData();
  return record ? record->GetConveyorSpeed() : 4;
}

// The open factory's own stock, or null.
Inventory* OwnStock() {
  FactoryData* open = FactoryManager::GetOpenFactoryData();
  return open ? &open->inventory : nullptr;
}

}  // namespace

HandleCenterOfTile::HandleCenterOfTile(BeltWorld& world, Tile* tile) : world_(&world), tile(tile) {
  // Room for a busy centre up front: items pass without allocating.
  queue.reserve(4);
  inCenter.reserve(4);
  activated.reserve(4);
}

bool HandleCenterOfTile::InCenter(const MovableItem& item) const { return Contains(inCenter, &item); }

void HandleCenterOfTile::Entered(MovableItem& item) {
  if (Contains(activated, &item)) return;  // made here: its own entry does not count
  inCenter.push_back(&item);
  if (item.GetDirection() != tile->GetRotation()) {
    // Turning in or joining from the side: it waits where it is, still
    // listed on this conveyor, to be re-created heading this tile's way.
    item.SetMoving(false);
    // Off the list before queuing: AddToQueue tries to serve at once, and this item would make the
    // centre look busy. If served, it is already back in the pool when the call returns.
    Erase(inCenter, &item);
    BuildingVisualData* record = tile->GetBuildingVisualData();
    ConveyorInventory* slots = record ? record->GetConveyorInventory() : nullptr;
    if (slots != nullptr) AddToQueue(*slots, item.GetCurrentPosition(), item.GetId(), &item, nullptr);
    return;
  }
  priority = &item;
  if (stopPriority) {
    if (queue.empty()) {
      stopPriority = false;
      item.SetMoving(true);
    } else {
      item.SetMoving(false);  // the queue's turn first
    }
  }
}

void HandleCenterOfTile::Exited(MovableItem& exited) {
  Erase(activated, &exited);
  // A turned-in item left the list in Entered, and one taken by a building in
  // HandleRemoveForInput, so a later exit stops here instead of serving the queue again.
  if (!Contains(inCenter, &exited)) return;
  Erase(inCenter, &exited);
  if (priority == &exited) priority = nullptr;
  // With A and B queued when a straight item leaves an otherwise empty centre, this turns true and
  // A is placed. A straight item entering next is held. When A leaves, SpawnInItem restarts the
  // held item, clears the flag and places B.
  stopPriority = !queue.empty();
  SpawnInItem();
}

void HandleCenterOfTile::ManualTriggerEnter(MovableItem& item) {
  inCenter.push_back(&item);
  // Listed here too, so that Entered ignores the item's own volume entry instead of listing it
  // twice. SpawnInItem therefore calls this before it switches the volume on.
  activated.push_back(&item);
}

void HandleCenterOfTile::AddToQueue(ConveyorInventory& inventory, WorldPoint spawnPos, int id, MovableItem* current,
                                    BuildingVisualData* spawnedFrom) {
  queue.push_back({&inventory, spawnPos, id, current, spawnedFrom});
  SpawnInItem();
}

void HandleCenterOfTile::SpawnInItem() {
  if (queue.empty()) return;
  if (!inCenter.empty() || !activated.empty()) {
    // Busy, unless the only item here is the straight item held back for
    // the queue's turn.
    const bool onlyPriority = priority != nullptr && inCenter.size() == 1 && inCenter.front() == priority &&
                              activated.empty();
    if (!onlyPriority) return;
    if (!stopPriority) {
      if (!priority->IsMoving()) priority->SetMoving(true);
      return;
    }
    if (priority->IsMoving()) return;
    // The held item restarts in the same call that places the queue's item. Left for later, it
    // could stay stopped once the queue ran empty, since the empty check above returns first.
    priority->SetMoving(true);
    stopPriority = false;
  }

  const MergeQueueEntry entry = queue.front();
  queue.erase(queue.begin());
  ItemPoolHandler& pool = world_->Pool();
  MovableItem& item = pool.GetItemFromPool(tile->center, entry.id, nullptr, true);
  ManualTriggerEnter(item);
  item.EnableBoxCollider();
  const BuildingVisualData* owner = entry.inventory ? entry.inventory->GetVisualData() : nullptr;
  item.SetSpeed(owner ? owner->GetConveyorSpeed() : ConveyorSpeed(*tile));
  item.SetMoving(true);
  item.SetDirection(tile->GetRotation());
  // The item shows once its picture reaches it.
  pool.GetTransferItemFromPool(entry.spawnPos, world_->SpriteOfItem(entry.id), item, ConveyorSpeed(*tile), world_->Now());
  // A made item leaves its producer's count only now, so time in the queue still counts against
  // the producer. A turned-in item is swapped: the new one carries its id, the old one leaves the
  // slots and returns to the pool.
  if (entry.spawnedFrom != nullptr) {
    entry.spawnedFrom->RemovedFromInventory(entry.id);
  } else if (entry.current != nullptr) {
    if (entry.inventory != nullptr) entry.inventory->RemoveItemFromInventory(entry.current);
    pool.ReturnItemToPool(*entry.current);
  }
}

// The second value is a direction only for Split. On a splitter, asking also moves the rotation
// on, even when the answer is WaitForOutput.
std::pair<int, int> HandleCenterOfTile::ItemReachedCenter(MovableItem& item) {
  const BuildingVisualData* record = tile->GetBuildingVisualData();
  if (record == nullptr || !record->NextIsConveyor()) return {EndOfLine, 0};
  if (!record->IsSplitter()) return {Straight, 0};
  const int direction = GetSplitterDirection(item);
  return direction == -1 ? std::pair{WaitForOutput, 0} : std::pair{Split, direction};
}

// Tries the outputs in turn from `splitterSplit`, which outlives the call. With three outputs and
// the index at 1, a blocked output 1 moves it to 2; if output 2 is clear, the index becomes 3 and
// the next call wraps it to 0. With all three blocked it comes round to the same output.
int HandleCenterOfTile::GetSplitterDirection(MovableItem& item) {
  const BuildingVisualData* record = tile->GetBuildingVisualData();
  if (record == nullptr) return -1;
  std::array<TileKey, 3> outputs{};
  const int count = static_cast<int>(std::min(record->GetSplitterOutputConveyors(outputs), outputs.size()));
  const TileKey here = tile->GetTilePosition();
  for (int attempt = 0; attempt < count; ++attempt) {
    if (splitterSplit >= count) splitterSplit = 0;
    const TileKey out = outputs[static_cast<std::size_t>(splitterSplit)];
    int direction;
    // From (5,5), the output (5,6) gives 0, (6,5) gives 1, (5,4) gives 2 and (4,5) gives 3.
    if (out.first == here.first) direction = here.second > out.second ? 2 : 0;
    else direction = here.first > out.first ? 3 : 1;
    ++splitterSplit;  // a blocked output loses its turn
    if (PositionClear(PositionOnTileRelativeToRotation(direction), &item)) return direction;
  }
  return -1;
}

bool HandleCenterOfTile::PositionClear(WorldPoint origin, const MovableItem* centerItem) const {
  std::array<physics::VolumeHandle, 8> found;
  const physics::Bounds square =
      physics::Bounds::Around(origin.x, origin.y, MovableItem::kSize, MovableItem::kSize);
  const std::size_t count =
      world_->Physics().OverlapBox(square, physics::MaskOf(physics::Layer::Item), physics::kNoVolume, found);
  for (std::size_t i = 0; i < count; ++i) {
    if (i >= found.size()) return false;  // more items than fit: one of them is another
    const MovableItem* other = world_->ItemOfVolume(found[i]);
    if (other != nullptr && other != centerItem) return false;
  }
  return true;
}

WorldPoint HandleCenterOfTile::PositionOnTileRelativeToRotation(int direction) const {
  return tile->GetItemPos(direction + 1);
}

void HandleCenterOfTile::AskForInput(int id, ConveyorInventory& current, Inventory* transferTo,
                                     CappedInventory* alternateTransferTo, WorldPoint targetPos) {
  if (inCenter.empty()) return;
  if (id == -1) {
    // Taken one by one from a copy: each leaves the set as it goes.
    std::array<MovableItem*, 16> waiting;
    // At most 16 items are taken in a call; others stay in `inCenter`. Items the queue places
    // meanwhile are not in the copy.
    const std::size_t count = std::min(inCenter.size(), waiting.size());
    std::copy_n(inCenter.begin(), count, waiting.begin());
    for (std::size_t i = 0; i < count; ++i) {
      HandleRemoveForInput(*waiting[i], current, transferTo, alternateTransferTo, targetPos);
    }
    return;
  }
  for (MovableItem* item : inCenter) {
    if (item->GetId() == id) {
      HandleRemoveForInput(*item, current, transferTo, alternateTransferTo, targetPos);
      // Stops at once: the removal has changed `inCenter`, so the loop's iterators are no longer
      // valid.
      return;
    }
  }
}

void HandleCenterOfTile::HandleRemoveForInput(MovableItem& item, ConveyorInventory& current, Inventory* transferTo,
                                              CappedInventory* alternateTransferTo, WorldPoint targetPos) {
  current.RemoveItemFromInventory(&item);
  if (transferTo != nullptr) {
    transferTo->AddToInventory(item.GetId(), 1);
    const DataHandler* data = DataHandler::Instance();
    if (data != nullptr && transferTo == &data->warehouseInventory) {
      ProductionStatistics::Of(world_->GetSession()).Record(kMainWarehouse, item.GetId(), Figure::Made, 1);
    }
  } else if (alternateTransferTo != nullptr) alternateTransferTo->AddToInventory(item.GetId(), 1);
  ItemPoolHandler& pool = world_->Pool();
  pool.GetTransferItemFromPool(item.GetCurrentPosition(), world_->SpriteOfItem(item.GetId()), targetPos, ConveyorSpeed(*tile),
                               world_->Now());
  // Exited runs while the item is still handed out, so the queued item it may place is a different
  // object and the return below affects only this one.
  Exited(item);
  pool.ReturnItemToPool(item);
}

void HandleCenterOfTile::Cleared() {
  priority = nullptr;
  inCenter.clear();
  activated.clear();
  stopPriority = false;
  splitterSplit = 0;
  Inventory* stock = OwnStock();
  for (const MergeQueueEntry& entry : queue) {
    // Turned-in items are skipped: they are still listed in the conveyor's slots, and
    // ConveyorRotated puts those into the stock, so adding them here would count them twice.
    if (entry.spawnedFrom == nullptr) continue;
    // The made item leaves its maker, so the maker is not held up, and
    // goes into the factory's stock with the belt's items rather than
    // being lost.
    entry.spawnedFrom->RemovedFromInventory(entry.id);
    if (stock != nullptr) stock->AddToInventory(entry.id, 1);
  }
  queue.clear();
}

void HandleCenterOfTile::ForgetProducer(const BuildingVisualData& producer) {
  std::erase_if(queue, [&producer](const MergeQueueEntry& e) { return e.spawnedFrom == &producer; });
}

}  // namespace game
