#pragma once
#include <vector>

#include "game/grid/Tile.h"

namespace game {

class BuildingVisualData;
class Inventory;
class MovableItem;

// The items on one conveyor or splitter tile of the open factory, in the
// order they arrived: those moving across it and those stopped at its
// centre waiting to merge. Items are the pool's; the list only names them.
class ConveyorInventory {
 public:
  // Room for a full tile up front: items pass without allocating.
  explicit ConveyorInventory(BuildingVisualData* owner) : visualData(owner) { itemsInSlots.reserve(4); }

  // An item entered this tile (no check for one already listed).
  void AddItemToInventory(MovableItem* item) { itemsInSlots.push_back(item); }
  void RemoveItemFromInventory(MovableItem* item);
  // A building made an item for this conveyor: it waits at this tile's
  // centre to be placed on the belt.
  void AddItemFromBuilding(WorldPoint spawnPos, int itemId, BuildingVisualData* spawnedFrom);
  // The ids of the listed items, in list order.
  std::vector<int> GetItemIds() const;
  BuildingVisualData* GetVisualData() const { return visualData; }
  // The conveyor was turned or handed to a new tile: each item goes into the
  // open factory's own stock and back to the pool, and the centre forgets.
  void ConveyorRotated();
  // Empties the list without touching the items (they were returned).
  void ClearInventory() { itemsInSlots.clear(); }

  std::vector<MovableItem*> itemsInSlots;
  BuildingVisualData* visualData;
};

// Adds 1 of each listed item's id to `inventory`, in list order, and returns
// the item to the pool; the list itself is left for the caller to empty.
void AddToInventory(Inventory& inventory, const ConveyorInventory& conveyor);

}  // namespace game
