#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/RecipeSO.h"
#include "game/content/RecordCatalogue.h"

namespace game {

class RecipeInfo {
 public:
  static const RecipeSO* GetRecipeInfo(int id);  // null if no record has the id
  static const std::vector<const RecipeSO*>& GetAllRecipes();
  // Recipes that make the item, in load order, each listed once.
  static std::vector<const RecipeSO*> GetRecipesForOutputItem(int id);
  // Loading only: the catalogue takes the record and files it under its id.
  static void SetRecipe(std::unique_ptr<const RecipeSO> recipe);
  static const ContentFaults& GetLoadFaults();
};

struct RecipeCatalogue : RecordCatalogue<RecipeSO> {
  const std::unordered_map<int, const RecipeSO*>& allRecipes = Map();
  const std::vector<const RecipeSO*>& recipeSOs = LoadOrder();
};

}  // namespace game
