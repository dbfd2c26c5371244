// The catch-up at start, measured from the logOutTime the last save
// stamped: closed, the clock moved, started again.
#include <gtest/gtest.h>

#include "game/simulation/GameLoop.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/OfflineCalculations.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

enum : int { kMiner = 901, kBelt, kWarehouse, kHeater };
enum : int { kOre = 10, kCoal = 20 };

void Define() {
  auto miner = std::make_unique<SpawnerSO>();
  miner->id = kMiner, miner->baseName = "Miner", miner->power = 1;
  miner->itemIds = {kOre, kCoal}, miner->amountProduced = 1, miner->secondsToProduce = 1, miner->isMiner = true;
  auto belt = std::make_unique<ConveyorSO>();
  belt->id = kBelt, belt->baseName = "Conveyor", belt->itemsPerSecond = 10;
  auto warehouse = std::make_unique<WarehouseSO>();
  warehouse->id = kWarehouse, warehouse->baseName = "Warehouse";
  auto heater = std::make_unique<WarehouseSO>();
  heater->id = kHeater, heater->baseName = "Heater", heater->power = 1e6;
  BuildingInfo::SetBuilding(std::move(miner));
  BuildingInfo::SetBuilding(std::move(belt));
  BuildingInfo::SetBuilding(std::move(warehouse));
  BuildingInfo::SetBuilding(std::move(heater));
}

class OfflineAfterRestart : public testing_support::SaveTest {
 protected:
  OfflineAfterRestart() { Define(); }

  // Factory 0 mines coal, factory 1 ore, one item a second each; both active.
  void TwoMiningFactories() {
    DataHandler& data = Data();
    data.logins = 5;  // a normal launch, not a first one
    data.factories.clear();
    data.warehouseInventory.ClearInventory();
    for (int id : {0, 1}) {
      FactoryData& f = data.factories.insert_or_assign(id, FactoryData(id)).first->second;
      f.isActiveFactory = true;
      UpdateData& g = *f.updateData;
      ChainTracker* miner = g.GetElement(TileKey{0, 0});
      miner->AssignBuilding(kMiner);
      miner->GetData()->SetSaveId(id == 0 ? kCoal : kOre);
      g.GetElement(TileKey{1, 0})->AssignBuilding(kBelt);
      g.GetElement(TileKey{2, 0})->AssignBuilding(kWarehouse);
      miner->GetData()->SetOutputTile({1, 0}, 1);
      g.GetElement(TileKey{2, 0})->GetData()->AddInputTile({1, 0}, 1);
    }
  }

  // Quits, and starts again `seconds` after the last save (made at Now()): the start
  // sequence's steps up to the catch-up, then its save.
  void StartAgainAfter(double seconds) {
    SetNow(Now() + static_cast<std::int64_t>(seconds * kTicksPerSecond));
    Restart();
    Define();
    FactoryManager::LoadOnGameStart();
    FactoryManager::OnNormalLaunch();
    LoadPowerOnStart(session());
    HandleOffline(session());
    SaveNow();
  }
  double Amount(int item) { return Data().warehouseInventory.GetAmount(item); }
};

TEST_F(OfflineAfterRestart, TheTimeAwayIsCreditedOnceUpToTwoDays) {
  const struct {
    const char* name;
    double secondsAway;
    double credited;
  } cases[] = {
      {"closed ten minutes", 600, 600},
      {"closed three days", 3 * 86400, 172800},
      {"closed exactly two days", 172800, 172800},
      {"clock set back an hour", -3600, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoMiningFactories();
    SaveNow();
    StartAgainAfter(c.secondsAway);
    EXPECT_NEAR(Amount(kCoal), c.credited, 1e-6);
    EXPECT_NEAR(Amount(kOre), c.credited, 1e-6);
    for (const auto& [id, f] : Data().factories) EXPECT_FALSE(f.updateData->HasChanged());
  }
}

TEST_F(OfflineAfterRestart, FactoriesAreCreditedInTheOrderOfTheActiveList) {
  TwoMiningFactories();
  SaveNow();
  StartAgainAfter(600);
  // Factory 0's coal reached the warehouse before factory 1's ore.
  EXPECT_EQ(Data().warehouseInventory.GetAllItems(), (std::vector<int>{kCoal, kOre}));
}

TEST_F(OfflineAfterRestart, TooLittlePowerLosesTheTimeAndTheNextSaveStartsAFreshSpan) {
  TwoMiningFactories();
  Data().factories.at(1).updateData->GetElement(TileKey{5, 5})->AssignBuilding(kHeater);
  SaveNow();
  StartAgainAfter(3600);
  EXPECT_EQ(Amount(kCoal), 0);
  EXPECT_EQ(Amount(kOre), 0);

  // The heater goes; the next start counts only from the save after the lost launch.
  Data().factories.at(1).updateData->GetElement(TileKey{5, 5})->RemoveBuilding();
  SaveNow();
  StartAgainAfter(600);
  EXPECT_NEAR(Amount(kCoal), 600, 1e-6);
}

}  // namespace
}  // namespace game
