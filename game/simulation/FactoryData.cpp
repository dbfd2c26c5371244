/*
 * Builds factories and keeps their active flag in step with FactoryManager's list of active ids;
 * both ways of making one share the Quiet constructor, which leaves that list untouched.
 */
#include "game/simulation/FactoryData.h"

#include "game/content/TileSpriteLoader.h"
#include "game/simulation/FactoryManager.h"

namespace game {

FactoryData::FactoryData(int id, Quiet)
    : id(id), factoryName("Factory: " + std::to_string(id + 1)), updateData(std::make_shared<UpdateData>(id)) {}

// Switching off here also takes an entry left under the same id off the list.
FactoryData::FactoryData(int id) : FactoryData(id, Quiet{}) { SetActiveFactory(false); }

FactoryData FactoryData::Restored(int id) { return FactoryData(id, Quiet{}); }

void FactoryData::SetActiveFactory(bool active) {
  isActiveFactory = active;
  if (active) {
    FactoryManager::AddActiveFactory(id);
  } else {
    FactoryManager::RemoveActiveFactory(id);
  }
}

engine::SpriteRef FactoryData::GetIcon() const { return TileSpriteLoader::GetIcon(iconPath); }

}  // namespace game
