#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "game/animation/BuildingVisualData.h"
#include "game/animation/ItemHandOff.h"
#include "game/animation/MovableItem.h"
#include "game/animation/RenderLoop.h"
#include "game/animation/VisualDataHandler.h"
#include "game/content/BuildingInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/editing/PutBuilding.h"
#include "game/grid/GridData.h"
#include "game/scene/MainScene.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/EditingFlag.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerBudget.h"
#include "support/GameFixture.h"

namespace game {

// A hand-off between buildings and belts that stands in for the tile
// centres: every item listed on a conveyor counts as waiting at its centre,
// and made items wait in one queue until the test places them on their
// belts. Each request is written down.
class QueueHandOff final : public ItemHandOff {
 public:
  struct Queued {
    ConveyorInventory* slots;
    int id;
    BuildingVisualData* producer;
  };
  struct Ask {
    TileKey tile;
    int id;
    bool toInventory;  // an Inventory receives, not a building's own
    WorldPoint target;
  };

  void AddToQueue(ConveyorInventory& slots, WorldPoint, int itemId, BuildingVisualData* spawnedFrom) override {
    queue.push_back({&slots, itemId, spawnedFrom});
  }
  void AskForInput(Tile& tile, int id, ConveyorInventory& current, Inventory* transferTo,
                   CappedInventory* alternateTransferTo, WorldPoint targetPos) override {
    asks.push_back({tile.GetTilePosition(), id, transferTo != nullptr, targetPos});
    const std::vector<MovableItem*> waiting = current.itemsInSlots;
    for (MovableItem* item : waiting) {
      if (id != -1 && item->GetId() != id) continue;
      current.RemoveItemFromInventory(item);
      if (transferTo) transferTo->AddToInventory(item->GetId(), 1);
      else alternateTransferTo->AddToInventory(item->GetId(), 1);
      ReturnItemToPool(*item);
      if (id != -1) return;  // one item of an id a request
    }
  }
  void Cleared(Tile& tile) override { cleared.push_back(tile.GetTilePosition()); }
  void ReturnItemToPool(MovableItem& item) override {
    returned.push_back(item.GetId());
    item.id = -1;
  }

  // An item of `id` on a conveyor, as if it had travelled there.
  MovableItem* NewItem(int id) { return &items.emplace_back(id); }
  // The first `count` made items go onto their belts, as a free centre
  // places them.
  void Place(std::size_t count = SIZE_MAX) {
    while (count-- > 0 && !queue.empty()) {
      Queued q = queue.front();
      queue.pop_front();
      q.slots->AddItemToInventory(NewItem(q.id));
      if (q.producer) q.producer->RemovedFromInventory(q.id);
    }
  }

  std::deque<Queued> queue;
  std::vector<Ask> asks;
  std::vector<TileKey> cleared;
  std::vector<int> returned;
  std::deque<MovableItem> items;  // the pool: items stay put
};

// Ids of the buildings and recipes made for these tests.
enum : int {
  kBelt = 4,          // tier 1, with belt frames
  kBelt2 = 5,
  kBelt3 = 6,
  kSplitter = 3,
  kSolarArray = 9,    // a power plant, 3 x 3
  kWarehouse = 10,
  kSmelter = 51,      // a 2 x 2 crafter with a picture per state
  kAssembler = 36,    // 3 x 3
  kDrill = 20,        // a miner with a picture per state
  kMiner = 901,       // 2 items every 3 seconds
  kHatch,             // not a miner: 1 item a second from the factory's stock
  kOven,              // a one-tile crafter
  kSlowMiner,         // 1 item every second
};
enum : int { kOre = 1, kBar = 2, kCoal = 3 };
enum : int { kOneAndAHalfOreToBar = 901, kOreToBar, kCoalToBar };

// A new game on the real content, an animation whose belts are stood in for
// by QueueHandOff, and a few buildings and recipes with round numbers.
class AnimationTest : public ::testing::Test {
 public:
  AnimationTest() { NewGame(); }
  Session& session() { return *session_; }

  // A new game in a data folder of its own (a table's next case).
  void NewGame() {
    session_.reset();
    dir_ = std::make_unique<testing_support::TempDir>();
    session_ = std::make_unique<Session>(testing_support::TestOptions(dir_->Path()));
    EXPECT_EQ(StartGame(*session_), "");
    auto handOff = std::make_unique<QueueHandOff>();
    belts = handOff.get();
    ItemHandOff::Install(session(), std::move(handOff));
    Spawner(kMiner, 2, 3, true);
    Spawner(kHatch, 1, 1, false);
    Spawner(kSlowMiner, 1, 1, true);
    auto oven = std::make_unique<CrafterSO>();
    oven->id = kOven, oven->baseName = oven->recordName = "Oven", oven->unlocked = true;
    BuildingInfo::SetBuilding(std::move(oven));
    Recipe(kOneAndAHalfOreToBar, {kOre}, {1.5f}, {kBar}, {1}, 2);
    Recipe(kOreToBar, {kOre}, {1}, {kBar}, {1}, 1);
    Recipe(kCoalToBar, {kCoal}, {1}, {kBar}, {2}, 1);
  }

  static void Spawner(int id, float amount, float seconds, bool miner) {
    auto s = std::make_unique<SpawnerSO>();
    s->id = id, s->baseName = s->recordName = miner ? "Miner" : "Hatch", s->unlocked = true;
    s->itemIds = {kOre, kBar, kCoal};
    s->amountProduced = amount, s->secondsToProduce = seconds, s->isMiner = miner;
    BuildingInfo::SetBuilding(std::move(s));
  }
  static void Recipe(int id, std::vector<int> in, std::vector<float> inAmounts, std::vector<int> out,
                     std::vector<float> outAmounts, float seconds) {
    auto r = std::make_unique<RecipeSO>();
    r->id = id, r->recordName = "Recipe", r->seconds = seconds;
    r->inputItemIds = std::move(in), r->inputItemAmounts = std::move(inAmounts);
    r->outputItemIds = std::move(out), r->outputItemAmounts = std::move(outAmounts);
    RecipeInfo::SetRecipe(std::move(r));
  }

  Tile& At(int x, int y) { return *GridData::GetTile({x, y}); }
  BuildingVisualData& Put(int id, int x, int y, int rotation = 1) {
    EXPECT_EQ(PutBuilding(id, {x, y}, rotation), "");
    return *At(x, y).GetBuildingVisualData();
  }
  BuildingFunctionSaveData& Wiring(int x, int y) { return *BuildingFunction::GetChainElement(TileKey{x, y})->GetData(); }
  void Choose(int x, int y, int itemOrRecipe) { Wiring(x, y).SetSaveId(itemOrRecipe); }
  void WireOutput(int x, int y, TileKey to) { Wiring(x, y).SetOutputTile(to, 1); }
  void WireInput(int x, int y, TileKey from) { Wiring(x, y).AddInputTile(from, 1); }
  ConveyorInventory& Slots(int x, int y) { return *At(x, y).GetBuildingVisualData()->GetConveyorInventory(); }
  // Items registered on a conveyor as if they had arrived there.
  void OnBelt(int x, int y, int id, int count = 1) {
    for (int i = 0; i < count; ++i) Slots(x, y).AddItemToInventory(belts->NewItem(id));
  }
  Inventory& OwnStock() { return DataHandler::Instance()->factories.at(FactoryManager::GetActiveFactory()).inventory; }
  Inventory& MainWarehouse() { return DataHandler::Instance()->warehouseInventory; }
  void Frame(float seconds) { RenderLoop::Render(seconds); }

  QueueHandOff* belts = nullptr;

 private:
  // The session goes before its folder.
  std::unique_ptr<testing_support::TempDir> dir_;
  std::unique_ptr<Session> session_;
};

}  // namespace game
