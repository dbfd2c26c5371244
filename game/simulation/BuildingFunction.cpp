/*
 * Resolves a tile to its chain node and wiring record by going from the factory id to that
 * factory's graph and then to the node. A failed step yields null, which the later steps pass on.
 */
#include "game/simulation/BuildingFunction.h"

#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/UpdateData.h"

namespace game {

// The factory keeps ownership of the graph; callers only borrow the pointer.
UpdateData* BuildingFunction::GetUpdateDataForFactory(int factoryId) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return nullptr;
  auto it = data->factories.find(factoryId);
  return it == data->factories.end() ? nullptr : it->second.updateData.get();
}

ChainTracker* BuildingFunction::GetChainElement(TileKey pos, int factoryId) {
  UpdateData* graph = GetUpdateDataForFactory(factoryId);
  return graph ? graph->GetElement(pos) : nullptr;
}

// Without an id, the lookup uses whichever factory is active at the time of the call.
ChainTracker* BuildingFunction::GetChainElement(TileKey pos) {
  return GetChainElement(pos, FactoryManager::GetActiveFactory());
}

BuildingFunctionSaveData* BuildingFunction::GetData(TileKey pos) {
  ChainTracker* node = GetChainElement(pos);
  return node ? node->GetData() : nullptr;
}

const std::vector<int>* BuildingFunction::GetCategoryIds(const BuildingSO& building) {
  // This check is what makes the cast to CrafterSO below valid.
  if (building.GetBuildingType() != BuildingKind::Crafter) return nullptr;
  return &static_cast<const CrafterSO&>(building).GetCategoryIds();
}

}  // namespace game
