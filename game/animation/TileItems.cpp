#include "game/animation/TileItems.h"

#include "game/animation/BuildingVisualData.h"

namespace game {

bool RemoveItemFromConveyorInventory(Tile& tile, MovableItem& item) {
  BuildingVisualData* record = tile.GetBuildingVisualData();
  if (record == nullptr) return false;
  if (ConveyorInventory* slots = record->GetConveyorInventory()) slots->RemoveItemFromInventory(&item);
  return true;
}

bool IsNextConveyor(const Tile& tile) {
  const BuildingVisualData* record = tile.GetBuildingVisualData();
  return record != nullptr && record->NextIsConveyor();
}

bool IsSplitter(const Tile& tile) {
  const BuildingVisualData* record = tile.GetBuildingVisualData();
  return record != nullptr && record->IsSplitter();
}

std::vector<TileKey> GetSplitterOutputConveyors(const Tile& tile) {
  const BuildingVisualData* record = tile.GetBuildingVisualData();
  return record ? record->GetSplitterOutputConveyors() : std::vector<TileKey>{};
}

}  // namespace game
