/*
 * Turns researched tech nodes into unlocked buildings and recipe categories, at load by replaying
 * the whole researched list through the same per-node handler.
 */
#include "game/content/TechNodeInfo.h"
#include "game/content/ResearchEffectTable.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/DataHandler.h"

namespace game {

void TechTreeEffects::HandleResearchEffects(int id) {
  for (const ResearchUnlock& u : GetResearchUnlocks(id)) {
    if (u.kind == ResearchUnlock::Kind::Building) UnlockBuilding(u.id);
    else UnlockRecipeCategory(u.id);
  }
}

void TechTreeEffects::LoadEffects() {
  DataHandler& data = *DataHandler::Instance();
  for (const auto& node : TechNodeInfo::GetAllNodes()) {
    if (node->IsDefaultUnlocked()) data.unlockedTechNodes.Add(node->GetId());
  }
  // The list is taken after the default nodes are added, so their unlocks are applied in the loop
  // below too.
  const std::vector<int> researched = data.unlockedTechNodes.Values();
  for (int id : researched) HandleResearchEffects(id);
}

}  // namespace game
