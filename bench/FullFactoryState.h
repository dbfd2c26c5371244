#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "game/content/BuildingInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/OfflineCalculations.h"

// Full 64 x 64 factories over a few definitions made in code, for the
// benchmarks and the save tests: every tile a node, about two thousand
// buildings with their wiring, links along every belt, a rate model.
namespace full_factory {

using namespace game;

enum : int { kMiner = 1, kSpawner, kBelt, kSplitter, kSmelter, kWarehouse };
enum : int { kOre = 1, kCoal, kIngot };

inline void DefineContent() {
  auto miner = std::make_unique<SpawnerSO>();
  miner->id = kMiner, miner->baseName = "Miner", miner->power = 2;
  miner->itemIds = {kOre}, miner->amountProduced = 1, miner->secondsToProduce = 1, miner->isMiner = true;
  auto spawner = std::make_unique<SpawnerSO>();
  spawner->id = kSpawner, spawner->baseName = "Spawner", spawner->power = 2;
  spawner->itemIds = {kCoal}, spawner->amountProduced = 1, spawner->secondsToProduce = 2;
  auto belt = std::make_unique<ConveyorSO>();
  belt->id = kBelt, belt->baseName = "Conveyor", belt->itemsPerSecond = 2;
  auto splitter = std::make_unique<ConveyorSO>();
  splitter->id = kSplitter, splitter->baseName = "Splitter", splitter->itemsPerSecond = 4;
  auto smelter = std::make_unique<CrafterSO>();
  smelter->id = kSmelter, smelter->baseName = "Smelter", smelter->power = 5, smelter->categoryIds = {1};
  auto warehouse = std::make_unique<WarehouseSO>();
  warehouse->id = kWarehouse, warehouse->baseName = "Warehouse";
  BuildingInfo::SetBuilding(std::move(miner));
  BuildingInfo::SetBuilding(std::move(spawner));
  BuildingInfo::SetBuilding(std::move(belt));
  BuildingInfo::SetBuilding(std::move(splitter));
  BuildingInfo::SetBuilding(std::move(smelter));
  BuildingInfo::SetBuilding(std::move(warehouse));
  auto recipe = std::make_unique<RecipeSO>();
  recipe->id = 1, recipe->recordName = "Ingot 1";
  recipe->inputItemIds = {kOre, kCoal}, recipe->inputItemAmounts = {2, 1};
  recipe->outputItemIds = {kIngot}, recipe->outputItemAmounts = {1}, recipe->seconds = 2;
  RecipeInfo::SetRecipe(std::move(recipe));
}

// 32 lanes, each a miner or spawner feeding a belt line that a splitter
// divides, one half to a warehouse and the other through a smelter to a
// second warehouse.
inline void Build(UpdateData& g) {
  auto put = [&g](int id, int x, int y, int choice = -1) {
    ChainTracker* n = g.GetElement(TileKey{x, y});
    n->AssignBuilding(id);
    if (choice != -1) n->GetData()->SetSaveId(choice);
    return n;
  };
  for (int y = 0; y < 64; y += 2) {
    bool ore = (y / 2) % 2 == 0;
    put(ore ? kMiner : kSpawner, 0, y, ore ? kOre : kCoal)->GetData()->SetOutputTile({1, y}, 1);
    for (int x = 1; x <= 58; ++x) put(x == 20 ? kSplitter : kBelt, x, y);
    for (int x = 1; x < 58; ++x) g.GetElement(TileKey{x, y})->AddDependor({x + 1, y});
    put(kWarehouse, 59, y)->GetData()->AddInputTile({58, y}, 1);
    // The splitter's second output: a belt line above, to a smelter.
    for (int x = 20; x <= 57; ++x) put(kBelt, x, y + 1);
    g.GetElement(TileKey{20, y})->AddDependor({20, y + 1});
    for (int x = 20; x < 57; ++x) g.GetElement(TileKey{x, y + 1})->AddDependor({x + 1, y + 1});
    ChainTracker* smelter = put(kSmelter, 58, y + 1, 1);
    smelter->GetData()->AddInputTile({57, y + 1}, 1);
    if (y >= 2) smelter->GetData()->AddInputTile({57, y - 1}, 3);  // the lane below brings the other input
    put(kBelt, 60, y + 1);
    smelter->GetData()->SetOutputTile({60, y + 1}, 2);
    put(kWarehouse, 61, y + 1)->GetData()->AddInputTile({60, y + 1}, 1);
  }
}

// Factory `id` built full, with its layout stored for every tile, a stock
// of its own and its rate model computed.
inline FactoryData& AddFullFactory(DataHandler& data, int id, bool active) {
  FactoryData& f = data.factories.insert_or_assign(id, FactoryData(id)).first->second;
  f.SetActiveFactory(active);
  f.factoryName = "Plant " + std::to_string(id);
  f.iconPath = "Icons/Ingot";
  Build(*f.updateData);
  for (const auto& node : f.updateData->AllLinks()) {
    const TileKey p = node->GetPosition();
    f.buildingData.SetTileBuilding(p, {node->HasBuilding() ? node->GetData()->GetBuildingID() : -1, 0}, (p.first + p.second) % 4);
  }
  f.inventory.AddToInventory(kCoal, 1000 + id);
  f.inventory.AddToInventory(kOre, 0.5);
  OfflineCalculations::HandleFactory(f);
  return f;
}

// A whole game state: `factories` full factories (the first two active),
// a warehouse, contracts, research and counters.
inline void FillState(DataHandler& data, int factories) {
  for (int id = 0; id < factories; ++id) AddFullFactory(data, id, id < 2);
  data.contractStars = 12345.625;
  data.warehouseInventory.AddToInventory(kIngot, 77.25);
  data.warehouseInventory.AddToInventory(kOre, 1e-3);
  data.lastOpenFactory = factories > 1 ? 1 : 0;
  data.contractData = {ContractData({{kIngot, 40}, {kOre, 2.5}}, 300, 120), ContractData({{kCoal, 10}}, 50, 20)};
  data.contractData[1].SetCompleted();
  data.allContractCompletionBonus = 99.5;
  data.contractValueCompleted = 4321;
  data.completedContracts = 17;
  data.powerUpgradesBought = 3;
  data.factoriesBought = factories - 1;
  data.activeSlotsBought = 1;
  data.canCloudSave = true;
  data.userId = "player-7";
  data.logins = 5;
  data.logOutTime = 638000000000000000;
  for (int node : {4, 1, 9}) data.unlockedTechNodes.Add(node);
}

}  // namespace full_factory
