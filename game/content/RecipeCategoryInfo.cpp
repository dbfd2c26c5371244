#include "game/content/RecipeCategoryInfo.h"

#include <algorithm>

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"
#include "game/research/TechTreeEffects.h"

namespace game {

namespace {

void FileRecipeCategory(RecipeCategoryCatalogue& catalogue, const RecipeCategorySO* category) {
  catalogue.File(category);
  if (category->IsDefaultUnlocked()) TechTreeEffects::UnlockRecipeCategory(category->GetId());
}

RecipeCategoryCatalogue& Catalogue() {
  return LoadedCatalogue<RecipeCategoryCatalogue>(Session::Current(), RecordFolders::RecipeCategories,
                                                  ParseRecipeCategory, FileRecipeCategory);
}

}  // namespace

const RecipeCategorySO* RecipeCategoryInfo::GetRecipeCategoryInfo(int id) { return Catalogue().Get(id); }

const std::vector<const RecipeCategorySO*>& RecipeCategoryInfo::GetAllRecipeCategories() {
  return Catalogue().recipeCategories;
}

std::vector<const RecipeCategorySO*> RecipeCategoryInfo::GetCategoriesForRecipe(int recipe) {
  return Catalogue().Where([&](const RecipeCategorySO& category) {
    const auto& recipes = category.GetRecipes();
    return std::find(recipes.begin(), recipes.end(), recipe) != recipes.end();
  });
}

const ContentFaults& RecipeCategoryInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
