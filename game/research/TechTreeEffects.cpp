#include "game/research/TechTreeEffects.h"

#include "game/content/BuildingInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/core/Session.h"

namespace game {

namespace {

// The first question of a run fills in what the catalogues mark as
// unlocked from the start, so it is known before anyone asks.
TechTreeEffectsState& State() {
  auto& state = Session::Current().Get<TechTreeEffectsState>();
  if (!state.defaultsApplied) {
    state.defaultsApplied = true;
    for (const auto& building : BuildingInfo::GetAllBuildings()) {
      if (building->IsUnlocked()) state.unlockedBuildings.insert(building->GetId());
    }
    for (const auto& category : RecipeCategoryInfo::GetAllRecipeCategories()) {
      if (category->IsDefaultUnlocked()) state.unlockedRecipeCategories.insert(category->GetId());
    }
  }
  return state;
}

}  // namespace

void TechTreeEffects::UnlockBuilding(int id) { State().unlockedBuildings.insert(id); }

void TechTreeEffects::UnlockRecipeCategory(int id) { State().unlockedRecipeCategories.insert(id); }

bool TechTreeEffects::IsBuildingUnlocked(int id) {
  return State().unlockedBuildings.count(id) > 0;
}

bool TechTreeEffects::IsRecipeCategoryUnlocked(int id) {
  return State().unlockedRecipeCategories.count(id) > 0;
}

}  // namespace game
