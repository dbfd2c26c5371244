#include "game/simulation/FactoryManager.h"

#include <algorithm>

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"

namespace game {

FactoryManager::State& FactoryManager::GetState() { return Session::Current().Get<State>(); }

void FactoryManager::LoadOnGameStart() { LoadActiveFactories(); }

void FactoryManager::LoadActiveFactories() {
  DataHandler& data = *DataHandler::Instance();
  GetState().activeFactory = data.lastOpenFactory;
  // Rebuilt, not added to: a state replaced while the game runs brings
  // its own flags.
  GetState().allActiveFactories.clear();
  const int count = static_cast<int>(data.factories.size());
  for (int k = 0; k < count; ++k) {
    auto it = data.factories.find(k);
    if (it != data.factories.end() && it->second.isActiveFactory) AddActiveFactory(k);
  }
}

void FactoryManager::OnFirstLaunch() {
  DataHandler& data = *DataHandler::Instance();
  auto it = data.factories.find(0);
  if (it == data.factories.end()) {
    it = data.factories.emplace(0, FactoryData(0)).first;
  }
  // A launch the counter calls a first one may find a factory 0 already
  // (a launch the sign-in step did not count): it is kept as it is, with
  // its layout, stock and graph, and only switched on and opened.
  it->second.SetActiveFactory(true);
  SetActiveFactory(0);
}

void FactoryManager::OnNormalLaunch() { SetActiveFactory(DataHandler::Instance()->lastOpenFactory); }

void FactoryManager::SetActiveFactory(int id) {
  DataHandler& data = *DataHandler::Instance();
  GetState().activeFactory = id;
  data.lastOpenFactory = id;
}

int FactoryManager::GetActiveFactory() { return GetState().activeFactory; }

const std::vector<int>& FactoryManager::GetAllActiveFactories() { return GetState().allActiveFactories; }

void FactoryManager::AddActiveFactory(int id) {
  auto& list = GetState().allActiveFactories;
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void FactoryManager::RemoveActiveFactory(int id) { std::erase(GetState().allActiveFactories, id); }

FactoryData* FactoryManager::GetOpenFactoryData() {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return nullptr;
  auto it = data->factories.find(GetActiveFactory());
  return it == data->factories.end() ? nullptr : &it->second;
}

}  // namespace game
