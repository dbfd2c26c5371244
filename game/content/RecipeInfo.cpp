/*
 * Serves recipes by id, by output item or as a whole list, from the catalogue of the current
 * session.
 */
#include "game/content/RecipeInfo.h"

#include <algorithm>

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"

namespace game {

namespace {

RecipeCatalogue& Catalogue() {
  return LoadedCatalogue<RecipeCatalogue>(Session::Current(), RecordFolders::Recipes, ParseRecipe);
}

}  // namespace

const RecipeSO* RecipeInfo::GetRecipeInfo(int id) { return Catalogue().Get(id); }

const std::vector<const RecipeSO*>& RecipeInfo::GetAllRecipes() { return Catalogue().recipeSOs; }

std::vector<const RecipeSO*> RecipeInfo::GetRecipesForOutputItem(int id) {
  return Catalogue().Where([&](const RecipeSO& recipe) {
    const auto& outputs = recipe.GetOutputItemIds();
    return std::find(outputs.begin(), outputs.end(), id) != outputs.end();
  });
}

void RecipeInfo::SetRecipe(std::unique_ptr<const RecipeSO> recipe) {
  // Set files the recipe in the id map but not in the load order, so GetRecipeInfo finds it while
  // GetAllRecipes and GetRecipesForOutputItem do not.
  Catalogue().Set(std::move(recipe));
}

const ContentFaults& RecipeInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
