#pragma once
#include <set>

namespace game {

// What research has made available: buildings the player may build and
// recipe categories crafters may run. Not saved; rebuilt every start from
// the catalogues' defaults and the researched nodes.
class TechTreeEffects {
 public:
  static void UnlockBuilding(int id);        // an id already present stays
  static void UnlockRecipeCategory(int id);  // likewise
  // The buildings and categories unlocked from the start count from the
  // first question or unlock of a run on.
  static bool IsBuildingUnlocked(int id);
  static bool IsRecipeCategoryUnlocked(int id);
  // Applies what a researched node unlocks.
  static void HandleResearchEffects(int id);
  // At start: default nodes count as researched, then every researched
  // node's effect is applied again.
  static void LoadEffects();
};

struct TechTreeEffectsState {
  std::set<int> unlockedBuildings;
  std::set<int> unlockedRecipeCategories;
  bool defaultsApplied = false;
};

}  // namespace game
