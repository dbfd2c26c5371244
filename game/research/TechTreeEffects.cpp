#include "game/research/TechTreeEffects.h"

#include "game/content/BuildingInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/core/Session.h"

namespace game {

namespace {
TechTreeEffectsState& State() { return Session::Current().Get<TechTreeEffectsState>(); }
}  // namespace

void TechTreeEffects::UnlockBuilding(int id) { State().unlockedBuildings.insert(id); }

void TechTreeEffects::UnlockRecipeCategory(int id) { State().unlockedRecipeCategories.insert(id); }

bool TechTreeEffects::IsBuildingUnlocked(int id) {
  (void)BuildingInfo::GetAllBuildings();
  return State().unlockedBuildings.count(id) > 0;
}

bool TechTreeEffects::IsRecipeCategoryUnlocked(int id) {
  (void)RecipeCategoryInfo::GetAllRecipeCategories();
  return State().unlockedRecipeCategories.count(id) > 0;
}

}  // namespace game
