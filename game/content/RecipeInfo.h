#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/RecipeSO.h"

namespace game {

using RecipeRef = std::shared_ptr<const RecipeSO>;

class RecipeInfo {
 public:
  static RecipeRef GetRecipeInfo(int id);  // null if no record has the id
  static const std::vector<RecipeRef>& GetAllRecipes();
  // Recipes that make the item, in load order, each listed once.
  static std::vector<RecipeRef> GetRecipesForOutputItem(int id);
  static void SetRecipe(const RecipeRef& recipe);  // loading only
  static const ContentFaults& GetLoadFaults();
};

struct RecipeCatalogue {
  bool loaded = false;
  std::unordered_map<int, RecipeRef> allRecipes;
  std::vector<RecipeRef> recipeSOs;
  ContentFaults faults;
};

}  // namespace game
