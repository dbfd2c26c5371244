#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Clock.h"
#include "game/animation/BeltWorld.h"
#include "game/animation/BuildingVisualData.h"
#include "game/core/Command.h"
#include "game/editing/PutBuilding.h"
#include "game/grid/GridData.h"
#include "game/scene/MainScene.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/EditingFlag.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerBudget.h"
#include "support/GameFixture.h"

namespace game {

// Buildings and items of the real content.
enum : int {
  kSplitter = 3,
  kBelt = 4,  // tier 1
  kBelt2 = 5,
  kBelt3 = 6,
  kWarehouse = 10,
  kDrill = 20,
  kSmelter = 51,  // 2 x 2
};
enum : int { kIronOre = 2, kCopperOre = 3 };
enum : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

// A new game whose open factory's belts are the game's own: buildings are
// put down through the placing code, items handed out from the pool, and
// the belts stepped one physics step at a time.
class BeltTest : public ::testing::Test {
 public:
  BeltTest() : session_(std::make_unique<Session>(testing_support::TestOptions(dir_.Path()))) {
    EXPECT_EQ(StartGame(*session_), "");
    belts = BeltsOf(*session_);
    // Room for any factory a test builds: buildings keep working.
    PowerBudget::Of(*session_).totalPower = 1e6;
  }
  Session& session() { return *session_; }

  Tile& At(int x, int y) { return *GridData::GetTile({x, y}); }
  BuildingVisualData& Put(int id, int x, int y, int rotation = kRight) {
    EXPECT_EQ(PutBuilding(id, {x, y}, rotation), "") << id << " at " << x << ", " << y;
    return *At(x, y).GetBuildingVisualData();
  }
  // A straight belt of `tiles` tiles from (x, y) heading `facing`.
  void Line(int x, int y, int tiles, int facing = kRight, int belt = kBelt) {
    static constexpr int dx[] = {0, 1, 0, -1}, dy[] = {1, 0, -1, 0};
    for (int i = 0; i < tiles; ++i) Put(belt, x + i * dx[facing], y + i * dy[facing], facing);
  }
  BuildingFunctionSaveData& Wiring(int x, int y) { return *BuildingFunction::GetChainElement(TileKey{x, y})->GetData(); }
  void Choose(int x, int y, int itemOrRecipe) { Wiring(x, y).SetSaveId(itemOrRecipe); }
  void WireOutput(int x, int y, TileKey to) { Wiring(x, y).SetOutputTile(to, 1); }
  void WireInput(int x, int y, TileKey from) { Wiring(x, y).AddInputTile(from, 1); }

  // An item moving along the belts from (x, y), as a centre hands one out.
  MovableItem& Item(int id, float x, float y, int heading = kRight, float speed = 4) {
    MovableItem& item = belts->Pool().GetItemFromPool({x, y, -1}, id, belts->SpriteOfItem(id), true);
    item.SetDirection(heading);
    item.SetSpeed(speed);
    item.SetMoving(true);
    item.EnableBoxCollider();
    return item;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) belts->Step(engine::Clock::kFixedStep);
  }
  // Whole frames of the game: buildings and belts together.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) session().RunFrame(1.0f / 60);
  }
  CommandResult Do(const std::string& name, const nlohmann::json& fields) {
    return session().Get<CommandBook>().Do(session(), name, fields);
  }
  HandleCenterOfTile& Centre(int x, int y) { return *belts->CenterOf(At(x, y)); }
  ConveyorInventory& Slots(int x, int y) { return *At(x, y).GetBuildingVisualData()->GetConveyorInventory(); }
  Inventory& MainWarehouse() { return DataHandler::Instance()->warehouseInventory; }
  Inventory& OwnStock() { return DataHandler::Instance()->factories.at(FactoryManager::GetActiveFactory()).inventory; }
  bool& Editing() { return session().Get<EditingFlag>().isEditing; }

  BeltWorld* belts = nullptr;

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<Session> session_;
};

}  // namespace game
