#include <gtest/gtest.h>

#include "game/scene/MainScene.h"
#include "game/grid/GridData.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/scene/ReplaceGameState.h"
#include "game/simulation/LoadedState.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/scene/GameManager.h"
#include "game/simulation/OfflineCalculations.h"
#include "support/ProductionFixture.h"

namespace game {
namespace {

// Definitions of their own, beside whatever the real content holds.
enum : int { kMiner = 901, kBelt, kWarehouse, kHeater };
constexpr int kOre = 1;

// A factory in the background: miner -> two belts -> warehouse, active,
// while factory 0 is the one on screen.
class BackgroundProduction : public testing_support::GameTest {
 protected:
  BackgroundProduction() {
    EXPECT_EQ(StartGame(session()), "");
    auto miner = std::make_unique<SpawnerSO>();
    miner->id = kMiner, miner->baseName = "Miner", miner->power = 10;
    miner->itemIds = {kOre}, miner->amountProduced = 1, miner->secondsToProduce = 2, miner->isMiner = true;
    auto belt = std::make_unique<ConveyorSO>();
    belt->id = kBelt, belt->baseName = "Conveyor", belt->itemsPerSecond = 2;
    auto warehouse = std::make_unique<WarehouseSO>();
    warehouse->id = kWarehouse, warehouse->baseName = "Warehouse", warehouse->power = 5;
    auto heater = std::make_unique<WarehouseSO>();
    heater->id = kHeater, heater->baseName = "Heater", heater->power = 1000;
    BuildingInfo::SetBuilding(std::move(miner));
    BuildingInfo::SetBuilding(std::move(belt));
    BuildingInfo::SetBuilding(std::move(warehouse));
    BuildingInfo::SetBuilding(std::move(heater));

    DataHandler& data = *DataHandler::Instance();
    FactoryData& f = data.factories.emplace(1, FactoryData(1)).first->second;
    f.SetActiveFactory(true);
    UpdateData& g = *f.updateData;
    g.GetElement(TileKey{0, 0})->AssignBuilding(kMiner);
    g.GetElement(TileKey{0, 0})->GetData()->SetSaveId(kOre);
    g.GetElement(TileKey{1, 0})->AssignBuilding(kBelt);
    g.GetElement(TileKey{2, 0})->AssignBuilding(kBelt);
    g.GetElement(TileKey{3, 0})->AssignBuilding(kWarehouse);
    g.GetElement(TileKey{0, 0})->GetData()->SetOutputTile({1, 0}, 1);
    g.GetElement(TileKey{1, 0})->AddDependor({2, 0});
    g.GetElement(TileKey{3, 0})->GetData()->AddInputTile({2, 0}, 1);
    // What the factory screen does when it activates a factory.
    OfflineCalculations::UpdateFactoryValues(f);
    PowerMenuHandler::HandlePowerDisplay(0, 1);
  }
  double Ore() { return DataHandler::Instance()->warehouseInventory.GetAmount(kOre); }
  FactoryData& Background() { return DataHandler::Instance()->factories.at(1); }
};

TEST_F(BackgroundProduction, DeliversItsStreamEveryFiveSeconds) {
  EXPECT_EQ(Background().power, 15);
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPowerConsumed, 15);
  session().RunFrame(4.9f);
  EXPECT_EQ(Ore(), 0);
  session().RunFrame(0.1f);
  EXPECT_DOUBLE_EQ(Ore(), 2.5);  // 0.5 a second for 5 seconds
  for (int i = 0; i < 60; ++i) session().RunFrame(0.25f);
  EXPECT_DOUBLE_EQ(Ore(), 10);
}

TEST_F(BackgroundProduction, ProducesNothingWithTooLittlePower) {
  UpdateData& g = *Background().updateData;
  g.GetElement(TileKey{10, 10})->AssignBuilding(kHeater);
  EXPECT_FALSE(PowerMenuHandler::HasEnoughPower());
  for (int i = 0; i < 4; ++i) session().RunFrame(5);
  EXPECT_EQ(Ore(), 0);
}

TEST_F(BackgroundProduction, TheOpenFactoryIsLeftToItsAnimation) {
  FactoryManager::SetActiveFactory(1);
  session().RunFrame(5);
  EXPECT_EQ(Ore(), 0);
}

TEST_F(BackgroundProduction, PowerIsRecomputedFromTheGraphAtStart) {
  Background().power = 999;  // a stale stored figure
  PowerMenuHandler::powerMenuHandler()->LoadPowerOnStart();
  EXPECT_EQ(Background().power, 15);
}

// Later features (the cloud copy, signing in) replace the state while the
// game runs: the background factory must go on as if nothing happened.
TEST_F(BackgroundProduction, AStateLoadedWhileTheGameRunsKeepsItsActiveFactoriesProducing) {
  const SavedData saved = TakeSnapshot(*DataHandler::Instance());
  // Restoring the factories alone leaves the running game's lists alone.
  DataHandler::Instance()->SetLoaded(saved);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0, 1}));

  EXPECT_EQ(ReplaceGameState(session(), saved), "");
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0, 1}));
  EXPECT_EQ(FactoryManager::GetActiveFactory(), 0);
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPowerConsumed, 15);  // counted once
  session().RunFrame(5);
  EXPECT_DOUBLE_EQ(Ore(), 2.5);

  // A state whose factory 1 is off: it stops, and its power is freed.
  SavedData off = saved;
  off.factories[1].isActiveFactory = false;
  ReplaceGameState(session(), off);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0}));
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPowerConsumed, 0);
  session().RunFrame(5);
  EXPECT_EQ(Ore(), 0);  // the state's own warehouse, and nothing added
}

TEST_F(BackgroundProduction, AStateLoadedWhileTheGameRunsPutsTheOpenFactoryOnTheGrid) {
  SavedData saved = TakeSnapshot(*DataHandler::Instance());
  saved.factories[1].buildingData.push_back({{5, 6}, {{kBelt, -1}, 0}});
  saved.lastOpenFactory = 1;
  ReplaceGameState(session(), saved);
  EXPECT_EQ(FactoryManager::GetActiveFactory(), 1);
  EXPECT_EQ(GridData::GetTile({5, 6})->GetBuildingID().id, kBelt);
  EXPECT_EQ(session().scene.Root().FindPath("Main/HUD/TopBar/FactoryName")->GetText(), "Factory: 2");
}

constexpr std::int64_t kTicksPerSecond = 10000000;

TEST_F(BackgroundProduction, CatchUpCreditsTheTimeAwayUpToTwoDays) {
  const struct {
    const char* name;
    double secondsAway;
    double credited;
  } cases[] = {{"ten minutes", 600, 600},           {"three days", 3 * 86400, 172800},
               {"exactly two days", 172800, 172800}, {"clock set back", -3600, 0},
               {"no time", 0, 0}};
  const std::int64_t now = 639000000000000000LL;
  for (auto c : cases) {
    DataHandler& data = *DataHandler::Instance();
    data.warehouseInventory.ClearInventory();
    data.logOutTime = now - static_cast<std::int64_t>(c.secondsAway * kTicksPerSecond);
    session().utcNowTicks = [now] { return now; };
    GameManager::Instance()->HandleOffline();
    // Factory 0 has no buildings; factory 1 makes 0.5 ore a second.
    EXPECT_NEAR(Ore(), 0.5 * c.credited, 1e-6) << c.name;
    EXPECT_TRUE(data.warehouseInventory.GetAmount(kOre) >= 0) << c.name;
  }
}

TEST_F(BackgroundProduction, CatchUpNeedsPowerAndRefreshesAChangedModel) {
  const std::int64_t now = 639000000000000000LL;
  session().utcNowTicks = [now] { return now; };
  DataHandler::Instance()->logOutTime = now - 600 * kTicksPerSecond;
  // A changed graph gets a new model first: a second belt line doubles it.
  UpdateData& g = *Background().updateData;
  g.GetElement(TileKey{0, 5})->AssignBuilding(kMiner);
  g.GetElement(TileKey{0, 5})->GetData()->SetSaveId(kOre);
  g.GetElement(TileKey{0, 5})->GetData()->SetOutputTile({2, 0}, 3);
  EXPECT_TRUE(g.HasChanged());
  GameManager::Instance()->HandleOffline();
  EXPECT_DOUBLE_EQ(Ore(), 600);
  EXPECT_FALSE(g.HasChanged());

  g.GetElement(TileKey{10, 10})->AssignBuilding(kHeater);
  GameManager::Instance()->HandleOffline();
  EXPECT_DOUBLE_EQ(Ore(), 600);  // short of power: the time is lost
}

}  // namespace
}  // namespace game
