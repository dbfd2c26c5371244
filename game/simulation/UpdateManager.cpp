#include "game/simulation/UpdateManager.h"

#include "game/core/Session.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/ProductionRecording.h"

namespace game {

namespace {

// What one factory's step moved, kept between steps so a steady game
// does not allocate for it.
struct BackgroundStep {
  Inventory delivered, used;
};

}  // namespace

void UpdateManager::HandleOnlineFactoryResources(double seconds) {
  Session& session = Session::Current();
  // Short of power, no factory produces and nothing is queued.
  if (!PowerBudget::Of(session).HasEnoughPower()) return;
  BackgroundStep& step = session.Get<BackgroundStep>();
  DataHandler& data = *DataHandler::Instance();
  const int open = FactoryManager::GetActiveFactory();
  // By index: applying a model never changes the list, and a copy would
  // allocate every step.
  const std::vector<int>& active = FactoryManager::GetAllActiveFactories();
  for (std::size_t k = 0; k < active.size(); ++k) {
    const int id = active[k];
    if (id == open) continue;  // the open factory produces through its animation
    auto it = data.factories.find(id);
    if (it == data.factories.end()) continue;
    FactoryData& factory = it->second;
    step.delivered.ClearInventory();
    step.used.ClearInventory();
    factory.updateData->GetOfflineVariables().HandleFactoryAmountsPerSeconds(
        seconds, factory.inventory, data.warehouseInventory, &step.delivered, &step.used);
    RecordRateModelStep(session, id, step.delivered, step.used);
  }
}

}  // namespace game
