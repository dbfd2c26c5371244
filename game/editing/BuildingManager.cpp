/*
 * Keeps the editing flag in the current session and loads a factory's stored layout onto the grid.
 */
#include "game/editing/BuildingManager.h"

#include "game/core/Session.h"
#include "game/editing/LoadBuildings.h"
#include "game/grid/GridData.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/EditingFlag.h"

namespace game {

bool BuildingManager::IsEditing() { return Session::Current().Get<EditingFlag>().isEditing; }
void BuildingManager::SetEditing(bool editing) { Session::Current().Get<EditingFlag>().isEditing = editing; }

void BuildingManager::LoadLastOpen(int factoryId) {
  DataHandler* data = DataHandler::Instance();
  // Without the data, a grid or a factory of this id nothing is loaded.
  if (data == nullptr || !GridData::Exists()) return;
  auto it = data->factories.find(factoryId);
  if (it != data->factories.end()) LoadBuildings::Load(it->second.buildingData);
}

}  // namespace game
