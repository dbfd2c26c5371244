#include "game/simulation/LoadedState.h"

#include <memory>

#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerBudget.h"

namespace game {

std::string RepairOpenFactory(DataHandler& data) {
  // A factory without a graph cannot be loaded onto the grid or produce.
  for (auto& [id, factory] : data.factories) {
    if (!factory.updateData) factory.updateData = std::make_shared<UpdateData>(id);
  }
  if (data.factories.empty()) {
    FactoryData& made = data.factories.emplace(0, FactoryData(0)).first->second;
    made.isActiveFactory = true;  // as at a first launch; the active list follows the flag
    data.lastOpenFactory = 0;
    return "Your save held no factory: " + made.factoryName + " was made and opened.";
  }
  if (data.factories.contains(data.lastOpenFactory)) return {};
  const FactoryData& first = data.factories.begin()->second;
  data.lastOpenFactory = data.factories.begin()->first;
  return "The factory that was open is missing from your save: " + first.factoryName + " was opened.";
}

std::string SetUpLoadedState(Session& session) {
  DataHandler* data = session.Find<DataHandler>();
  if (data == nullptr) return {};
  std::string repair = RepairOpenFactory(*data);
  FactoryManager::LoadOnGameStart();
  FactoryManager::OnNormalLaunch();
  LoadPowerOnStart(session);
  return repair;
}

}  // namespace game
