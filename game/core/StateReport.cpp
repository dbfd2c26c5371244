/*
 * Gathers a snapshot of the running game as one JSON object. ReportState reads the saved data
 * through DataHandler first, then adds what the factory, power, timer, camera and clock holders
 * say at that moment. It needs a current session, since Session::Current throws without one. Some
 * keys depend on the state, so a reader must check "started" before it relies on the rest.
 */
#include "game/core/StateReport.h"

#include "game/core/Session.h"
#include "game/grid/CameraView.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/GameManager.h"
#include "game/simulation/StartNotice.h"

namespace game {

namespace {

nlohmann::json InventoryJson(const Inventory& inventory) {
  // Starting from an explicit array makes an empty inventory come out as [] and not as null.
  nlohmann::json items = nlohmann::json::array();
  inventory.ForEach([&items](int id, double amount) { items.push_back({{"id", id}, {"amount", amount}}); });
  return items;
}

}  // namespace

nlohmann::json ReportState() {
  nlohmann::json out;
  DataHandler* data = DataHandler::Instance();
  // Before the data exists the report is just {"started": false}, and none of the data pointer's
  // uses below are reached.
  if (data == nullptr) return {{"started", false}};
  out["started"] = true;
  out["stars"] = data->contractStars;
  out["warehouse"] = InventoryJson(data->warehouseInventory);
  nlohmann::json factories = nlohmann::json::array();
  for (const auto& [id, f] : data->factories) {
    factories.push_back({{"id", f.id},
                         {"name", f.factoryName},
                         {"active", f.isActiveFactory},
                         {"power", f.power},
                         {"icon", f.iconPath},
                         {"inventory", InventoryJson(f.inventory)}});
  }
  out["factories"] = factories;
  out["activeFactories"] = FactoryManager::GetAllActiveFactories();
  out["openFactory"] = FactoryManager::GetActiveFactory();
  out["lastOpenFactory"] = data->lastOpenFactory;
  out["unlockedTechNodes"] = data->unlockedTechNodes.Values();
  out["counters"] = {{"allContractCompletionBonus", data->allContractCompletionBonus},
                     {"contractValueCompleted", data->contractValueCompleted},
                     {"completedContracts", data->completedContracts},
                     {"powerUpgradesBought", data->powerUpgradesBought},
                     {"factoriesBought", data->factoriesBought},
                     {"activeSlotsBought", data->activeSlotsBought},
                     {"logins", data->logins},
                     {"logOutTime", data->logOutTime},
                     {"canCloudSave", data->canCloudSave}};
  out["userId"] = data->userId ? nlohmann::json(*data->userId) : nlohmann::json(nullptr);
  // Only the number of contracts is reported, not their contents.
  out["contracts"] = data->contractData.size();
  // Get makes the StartNotice on first use, so this works even if nothing has asked for it yet; an
  // empty text is reported as null.
  const std::string notice = Session::Current().Get<StartNotice>().Text();
  out["startNotice"] = notice.empty() ? nlohmann::json(nullptr) : nlohmann::json(notice);
  // Without a GameManager the "timers" key is absent, not null.
  if (GameManager* manager = GameManager::Instance()) {
    out["timers"] = {{"save", manager->time}, {"resource", manager->resourceLoop}};
  }
  const auto& budget = PowerMenuHandler::GetBudget();
  out["power"] = {{"total", budget.totalPower},
                  {"consumed", budget.totalPowerConsumed},
                  {"enough", PowerMenuHandler::HasEnoughPower()}};
  const auto& camera = Session::Current().Get<CameraView>().camera;
  out["camera"] = {{"x", camera.x}, {"y", camera.y}, {"size", camera.orthographicSize}};
  out["gameTime"] = Session::Current().clock.Now();
  out["frames"] = Session::Current().clock.FrameCount();
  return out;
}

}  // namespace game
