#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/RecipeCategorySO.h"

namespace game {

using RecipeCategoryRef = std::shared_ptr<const RecipeCategorySO>;

// Recipe categories; loading registers the ones unlocked from the start
// with the research effects.
class RecipeCategoryInfo {
 public:
  static RecipeCategoryRef GetRecipeCategoryInfo(int id);  // null if none
  static const std::vector<RecipeCategoryRef>& GetAllRecipeCategories();
  // Categories that hold the recipe, in load order, each listed once.
  static std::vector<RecipeCategoryRef> GetCategoriesForRecipe(int recipe);
  static const ContentFaults& GetLoadFaults();
};

struct RecipeCategoryCatalogue {
  bool loaded = false;
  std::unordered_map<int, RecipeCategoryRef> allRecipeCategories;
  std::vector<RecipeCategoryRef> recipeCategories;
  ContentFaults faults;
};

}  // namespace game
