#pragma once
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/RecipeCategorySO.h"
#include "game/content/RecordCatalogue.h"

namespace game {

// Recipe categories; loading registers the ones unlocked from the start
// with the research effects.
class RecipeCategoryInfo {
 public:
  static const RecipeCategorySO* GetRecipeCategoryInfo(int id);  // null if none
  static const std::vector<const RecipeCategorySO*>& GetAllRecipeCategories();
  // Categories that hold the recipe, in load order, each listed once.
  static std::vector<const RecipeCategorySO*> GetCategoriesForRecipe(int recipe);
  static const ContentFaults& GetLoadFaults();
};

struct RecipeCategoryCatalogue : RecordCatalogue<RecipeCategorySO> {
  const std::unordered_map<int, const RecipeCategorySO*>& allRecipeCategories = Map();
  const std::vector<const RecipeCategorySO*>& recipeCategories = LoadOrder();
};

}  // namespace game
