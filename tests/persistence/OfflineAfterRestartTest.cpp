// The catch-up at start, measured from the logOutTime the last save
// stamped: closed, the clock moved, started again.
#include <gtest/gtest.h>

#include "game/simulation/GameLoop.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/OfflineCalculations.h"
#include "game/simulation/OfflineReport.h"
#include "game/content/ItemInfo.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

enum : int { kMiner = 901, kBelt, kWarehouse, kHeater, kFeeder };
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
  // Hands ore on from the factory's own stock, one a second.
  auto feeder = std::make_unique<SpawnerSO>();
  feeder->id = kFeeder, feeder->baseName = "Feeder";
  feeder->itemIds = {kOre}, feeder->amountProduced = 1, feeder->secondsToProduce = 1, feeder->isMiner = false;
  BuildingInfo::SetBuilding(std::move(feeder));
  for (auto [id, value] : {std::pair{kOre, 3.0}, std::pair{kCoal, 0.5}}) {
    auto item = std::make_unique<ItemSO>();
    item->id = id, item->value = value, item->recordName = id == kOre ? "Ore" : "Coal";
    ItemInfo::SetItem(std::move(item));
  }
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

// The start keeps what the catch-up credited, factory by factory, for the
// welcome back: the same amounts that reached the main warehouse, whether
// a stream ran in full or was cut short by a stock running out.
TEST_F(OfflineAfterRestart, TheReportHoldsWhatEachFactoryDelivered) {
  enum class Change { kNone, kFeederShortOfOre, kTooLittlePower };
  const struct {
    const char* name;
    Change change;
    double secondsAway;
    double seconds;
    bool capped;
    double coal, ore;  // delivered by factory 0 and 1
  } cases[] = {
      {"both mining ten minutes", Change::kNone, 600, 600, false, 600, 600},
      {"closed three days", Change::kNone, 3 * 86400, 172800, true, 172800, 172800},
      {"ore fed from a stock of 100", Change::kFeederShortOfOre, 600, 600, false, 600, 100},
      {"clock set back", Change::kNone, -3600, 0, false, 0, 0},
      {"too little power", Change::kTooLittlePower, 600, 600, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoMiningFactories();
    if (c.change == Change::kFeederShortOfOre) {
      FactoryData& f = Data().factories.at(1);
      ChainTracker* spot = f.updateData->GetElement(TileKey{0, 0});
      spot->RemoveBuilding();
      spot->AssignBuilding(kFeeder);
      spot->GetData()->SetSaveId(kOre);
      spot->GetData()->SetOutputTile({1, 0}, 1);
      f.inventory.AddToInventory(kOre, 100);
    }
    if (c.change == Change::kTooLittlePower) {
      Data().factories.at(1).updateData->GetElement(TileKey{5, 5})->AssignBuilding(kHeater);
    }
    SaveNow();
    StartAgainAfter(c.secondsAway);
    const OfflineReport& report = session().Get<OfflineReport>();
    EXPECT_EQ(report.seconds, c.seconds);
    EXPECT_EQ(report.capped, c.capped);
    if (c.change == Change::kTooLittlePower) {
      EXPECT_TRUE(report.factories.empty());
      continue;
    }
    ASSERT_EQ(report.factories.size(), 2u);
    const struct {
      int item;
      double amount, value;
    } made[] = {{kCoal, c.coal, 0.5}, {kOre, c.ore, 3.0}};
    for (int k : {0, 1}) {
      const OfflineReport::Factory& line = report.factories[k];
      EXPECT_EQ(line.id, k);
      EXPECT_EQ(line.name, Data().factories.at(k).factoryName);
      EXPECT_EQ(line.seconds, c.seconds);
      EXPECT_EQ(line.capped, c.capped);
      // Only what arrived is listed; nothing at all leaves no entry.
      EXPECT_EQ(line.made.GetAllItems(), made[k].amount > 0 ? std::vector<int>{made[k].item} : std::vector<int>{});
      EXPECT_NEAR(line.made.GetAmount(made[k].item), made[k].amount, 1e-6);
      EXPECT_EQ(line.made.GetAmount(made[k].item), Amount(made[k].item));  // the warehouse started empty
      EXPECT_DOUBLE_EQ(line.value, made[k].value * line.made.GetAmount(made[k].item));
    }
  }
}

}  // namespace
}  // namespace game
