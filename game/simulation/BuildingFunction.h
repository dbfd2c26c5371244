#pragma once
#include <vector>

#include "game/content/BuildingSO.h"
#include "game/core/GridSize.h"

namespace game {

class ChainTracker;
class BuildingFunctionSaveData;
class UpdateData;

// Look-ups of a tile's chain-graph node or wiring record, in the open
// factory or a given one.
class BuildingFunction {
 public:
  static ChainTracker* GetChainElement(TileKey pos);
  static ChainTracker* GetChainElement(float x, float y) { return GetChainElement(ToTileKey(x, y)); }
  static ChainTracker* GetChainElement(TileKey pos, int factoryId);
  static BuildingFunctionSaveData* GetData(TileKey pos);
  static UpdateData* GetUpdateDataForFactory(int factoryId);
  static const std::vector<int>& GetItemIds(const SpawnerSO& spawner) { return spawner.GetItemIds(); }
  static float GetAmountPerTime(const SpawnerSO& spawner) { return spawner.GetAmountProduced(); }
  static float GetTime(const SpawnerSO& spawner) { return spawner.GetSecondsToProduce(); }
  // A crafter's recipe categories; null for any other building.
  static const std::vector<int>* GetCategoryIds(const BuildingSO& building);
};

}  // namespace game
