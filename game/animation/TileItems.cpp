/*
 * Frees an item's conveyor slot on a tile; true means the tile has a record, even one without
 * slots.
 */
#include "game/animation/TileItems.h"

#include "game/animation/BuildingVisualData.h"

namespace game {

bool RemoveItemFromConveyorInventory(Tile& tile, MovableItem& item) {
  BuildingVisualData* record = tile.GetBuildingVisualData();
  if (record == nullptr) return false;
  if (ConveyorInventory* slots = record->GetConveyorInventory()) slots->RemoveItemFromInventory(&item);
  return true;
}

}  // namespace game
