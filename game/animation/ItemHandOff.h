#pragma once
#include <memory>

#include "game/grid/Tile.h"

namespace game {

class BuildingVisualData;
class CappedInventory;
class ConveyorInventory;
class Inventory;
class MovableItem;
class Session;

// How items pass between the open factory's buildings and its belts. The
// tile centres implement it: a made item waits in the merge queue of its
// conveyor tile's centre until the centre is free, a building pulls items
// that wait at the centre of its input tile, and a turned or moved conveyor
// makes its centre forget its queue. Items leaving the belts go back to the
// item pool through here too.
//
// Without one installed (a grid whose belts do not move items yet), made
// items stay counted by their producer, which stops when its count reaches
// the cap, and no building receives anything.
class ItemHandOff {
 public:
  virtual ~ItemHandOff() = default;

  // A building made an item for the conveyor whose slots are `slots`: it
  // waits at that tile's centre and flies in from `spawnPos`. When the
  // centre places it on the belt, `spawnedFrom` loses 1 of the id
  // (BuildingVisualData::RemovedFromInventory).
  virtual void AddToQueue(ConveyorInventory& slots, WorldPoint spawnPos, int itemId,
                          BuildingVisualData* spawnedFrom) = 0;
  // A building takes items waiting at the centre of `tile`, whose conveyor
  // slots are `current`: every item when `id` is -1, otherwise one item of
  // that id. Each item taken leaves `current`, adds 1 to `transferTo` when
  // it is given or else to `alternateTransferTo`, and flies to `targetPos`.
  virtual void AskForInput(Tile& tile, int id, ConveyorInventory& current, Inventory* transferTo,
                           CappedInventory* alternateTransferTo, WorldPoint targetPos) = 0;
  // The conveyor on `tile` was turned, moved or cleared away: its centre
  // forgets its queue (made items in it are dropped and their producers'
  // counts drop with them).
  virtual void Cleared(Tile& tile) = 0;
  // An item is off the belts for good.
  virtual void ReturnItemToPool(MovableItem& item) = 0;
  // The record of a building is going away: no centre may keep its made
  // items (they are in the stock it hands back).
  virtual void ForgetProducer(BuildingVisualData&) {}
  // Another factory opens: every item goes back to the pool (after the
  // tiles handed theirs to the old factory's stock).
  virtual void NewFactory() {}

  // The session's hand-off, or null.
  static ItemHandOff* Of(Session& session);
  static void Install(Session& session, std::unique_ptr<ItemHandOff> handOff);
};

}  // namespace game
