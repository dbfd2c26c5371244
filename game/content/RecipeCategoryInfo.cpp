/*
 * Answers questions about recipe categories from the catalogue that belongs to the current
 * session. Every query goes through one accessor, which names the record folder and the parser, so
 * nothing is stored here.
 */
#include "game/content/RecipeCategoryInfo.h"

#include <algorithm>

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

RecipeCategoryCatalogue& Catalogue() {
  return LoadedCatalogue<RecipeCategoryCatalogue>(Session::Current(), RecordFolders::RecipeCategories,
                                                  ParseRecipeCategory);
}

}  // namespace

const RecipeCategorySO* RecipeCategoryInfo::GetRecipeCategoryInfo(int id) { return Catalogue().Get(id); }

const std::vector<const RecipeCategorySO*>& RecipeCategoryInfo::GetAllRecipeCategories() {
  return Catalogue().recipeCategories;
}

std::vector<const RecipeCategorySO*> RecipeCategoryInfo::GetCategoriesForRecipe(int recipe) {
  return Catalogue().Where([&](const RecipeCategorySO& category) {
    // The search runs once per category and stops at the first match, so a recipe listed twice in
    // a category still gives that category once.
    const auto& recipes = category.GetRecipes();
    return std::find(recipes.begin(), recipes.end(), recipe) != recipes.end();
  });
}

const ContentFaults& RecipeCategoryInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
