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
#include "game/simulation/ProductionRecording.h"
#include "bench/FullFactoryState.h"

namespace {

using namespace game;

using namespace full_factory;

// A session whose data handler holds one built factory, number 0. The class keeps a raw pointer
// into the handler's factories, so that entry must stay in place for as long as a benchmark uses
// the object.
class FullFactory {
 public:
  FullFactory() : session_(Options()) {
    DataHandler& data = DataHandler::Create();
    data.factories.emplace(0, FactoryData(0));
    DefineContent();
    Build(*data.factories.at(0).updateData);
    factory_ = &data.factories.at(0);
  }
  FactoryData& Factory() { return *factory_; }
  std::size_t Buildings() const { return factory_->updateData->GetActiveLinks().size(); }

 private:
  // Static, because it is called from the initializer list, before any member exists. The fixed
  // seed gives each run the same starting point.
  static SessionOptions Options() {
    SessionOptions options;
    options.assetsDir = std::filesystem::temp_directory_path() / "qs-bench-no-content";
    options.dataDir = std::filesystem::temp_directory_path() / "qs-bench-data";
    options.seed = 1;
    return options;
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
  // Read after the loop, so the stream count is that of the model computed last.
  state.counters["buildings"] = static_cast<double>(full.Buildings());
  state.counters["streams"] =
      static_cast<double>(full.Factory().updateData->GetOfflineVariables().inputsToOutputs.size());
}
BENCHMARK(BM_HandleFactory)->Unit(benchmark::kMicrosecond);

// One background step; `range(0)` 1 stocks the factory fully, 0 leaves it
// short so that reduction rounds run.
void BM_HandleFactoryAmountsPerSeconds(benchmark::State& state) {
  FullFactory full;
  // The rate model has to be computed once before it can be applied. The reference below points
  // into the factory's own data, so `full` must outlive it.
  OfflineCalculations::HandleFactory(full.Factory());
  const FactoryChainData& model = full.Factory().updateData->GetOfflineVariables();
  Inventory stock, warehouse;
  for (auto _ : state) {
    // Restocking is kept out of the timing. Both inventories are reset in each iteration, so that
    // what one step used or produced does not carry over and change the work of the next.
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

// The step as the game runs it in the background: what it moved gathered
// and recorded in the production statistics (beside the bare step above).
void BM_BackgroundStepRecorded(benchmark::State& state) {
  FullFactory full;
  OfflineCalculations::HandleFactory(full.Factory());
  const FactoryChainData& model = full.Factory().updateData->GetOfflineVariables();
  Inventory stock, warehouse, delivered, used;
  for (auto _ : state) {
    state.PauseTiming();
    stock.ClearInventory();
    stock.AddToInventory(kCoal, state.range(0) ? 1e9 : 3);
    warehouse.ClearInventory();
    delivered.ClearInventory();
    used.ClearInventory();
    state.ResumeTiming();
    model.HandleFactoryAmountsPerSeconds(5, stock, warehouse, &delivered, &used);
    RecordRateModelStep(Session::Current(), 0, delivered, used);
    benchmark::DoNotOptimize(warehouse);
  }
}
BENCHMARK(BM_BackgroundStepRecorded)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
