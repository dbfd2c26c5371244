// The economy's hot paths on a full 64 x 64 factory: computing the rate
// model from the chain graph, and applying it for one background step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/content/BuildingInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/OfflineCalculations.h"

namespace {

using namespace game;

enum : int { kMiner = 1, kSpawner, kBelt, kSplitter, kSmelter, kWarehouse };
enum : int { kOre = 1, kCoal, kIngot };

// A factory filled edge to edge: 32 lanes, each a miner or spawner feeding
// a belt line that a splitter divides, one half to a warehouse and the
// other through a smelter to a second warehouse.
class FullFactory {
 public:
  FullFactory() : session_(Options()) {
    DataHandler& data = DataHandler::Create();
    data.factories.emplace(0, FactoryData(0));
    Define();
    Build(*data.factories.at(0).updateData);
    factory_ = &data.factories.at(0);
  }
  FactoryData& Factory() { return *factory_; }
  std::size_t Buildings() const { return factory_->updateData->GetActiveLinks().size(); }

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.assetsDir = std::filesystem::temp_directory_path() / "qs-bench-no-content";
    options.dataDir = std::filesystem::temp_directory_path() / "qs-bench-data";
    options.seed = 1;
    return options;
  }

  static void Define() {
    auto miner = std::make_shared<SpawnerSO>();
    miner->id = kMiner, miner->baseName = "Miner", miner->power = 2;
    miner->itemIds = {kOre}, miner->amountProduced = 1, miner->secondsToProduce = 1, miner->isMiner = true;
    auto spawner = std::make_shared<SpawnerSO>();
    spawner->id = kSpawner, spawner->baseName = "Spawner", spawner->power = 2;
    spawner->itemIds = {kCoal}, spawner->amountProduced = 1, spawner->secondsToProduce = 2;
    auto belt = std::make_shared<ConveyorSO>();
    belt->id = kBelt, belt->baseName = "Conveyor", belt->itemsPerSecond = 2;
    auto splitter = std::make_shared<ConveyorSO>();
    splitter->id = kSplitter, splitter->baseName = "Splitter", splitter->itemsPerSecond = 4;
    auto smelter = std::make_shared<CrafterSO>();
    smelter->id = kSmelter, smelter->baseName = "Smelter", smelter->power = 5, smelter->categoryIds = {1};
    auto warehouse = std::make_shared<WarehouseSO>();
    warehouse->id = kWarehouse, warehouse->baseName = "Warehouse";
    for (BuildingRef b : std::initializer_list<BuildingRef>{miner, spawner, belt, splitter, smelter, warehouse}) {
      BuildingInfo::SetBuilding(b);
    }
    auto recipe = std::make_shared<RecipeSO>();
    recipe->id = 1, recipe->recordName = "Ingot 1";
    recipe->inputItemIds = {kOre, kCoal}, recipe->inputItemAmounts = {2, 1};
    recipe->outputItemIds = {kIngot}, recipe->outputItemAmounts = {1}, recipe->seconds = 2;
    RecipeInfo::SetRecipe(recipe);
  }

  static void Build(UpdateData& g) {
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

  Session session_;
  FactoryData* factory_ = nullptr;
};

void BM_HandleFactory(benchmark::State& state) {
  FullFactory full;
  for (auto _ : state) {
    OfflineCalculations::HandleFactory(full.Factory());
    benchmark::DoNotOptimize(full.Factory().updateData->GetOfflineVariables().inputsToOutputs.data());
  }
  state.counters["buildings"] = static_cast<double>(full.Buildings());
  state.counters["streams"] =
      static_cast<double>(full.Factory().updateData->GetOfflineVariables().inputsToOutputs.size());
}
BENCHMARK(BM_HandleFactory)->Unit(benchmark::kMicrosecond);

// One background step; `range(0)` 1 stocks the factory fully, 0 leaves it
// short so that reduction rounds run.
void BM_HandleFactoryAmountsPerSeconds(benchmark::State& state) {
  FullFactory full;
  OfflineCalculations::HandleFactory(full.Factory());
  const FactoryChainData& model = full.Factory().updateData->GetOfflineVariables();
  Inventory stock, warehouse;
  for (auto _ : state) {
    state.PauseTiming();
    stock.ClearInventory();
    stock.AddToInventory(kCoal, state.range(0) ? 1e9 : 3);
    warehouse.ClearInventory();
    state.ResumeTiming();
    model.HandleFactoryAmountsPerSeconds(5, stock, warehouse);
    benchmark::DoNotOptimize(warehouse);
  }
}
BENCHMARK(BM_HandleFactoryAmountsPerSeconds)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
