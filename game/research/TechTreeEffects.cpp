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
  if (State().unlockedBuildings.count(id) > 0) return true;
  // A record made after the defaults were read (in code) counts by its own flag.
  const BuildingSO* building = BuildingInfo::GetBuildingInfo(id);
  return building != nullptr && building->IsUnlocked();
}

bool TechTreeEffects::IsRecipeCategoryUnlocked(int id) {
  if (State().unlockedRecipeCategories.count(id) > 0) return true;
  const RecipeCategorySO* category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
  return category != nullptr && category->IsDefaultUnlocked();
}

}  // namespace game
