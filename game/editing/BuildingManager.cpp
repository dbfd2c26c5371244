#include "game/editing/BuildingManager.h"

#include "game/core/Session.h"

namespace game {

namespace {
struct EditingState {
  bool isEditing = false;
};
}  // namespace

bool BuildingManager::IsEditing() { return Session::Current().Get<EditingState>().isEditing; }
void BuildingManager::SetEditing(bool editing) { Session::Current().Get<EditingState>().isEditing = editing; }

void BuildingManager::LoadLastOpen(int /*factoryId*/) {
  // The grid and the layout store arrive with the game's screen.
}

}  // namespace game
