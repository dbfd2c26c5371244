#include "game/content/RecipeCategoryInfo.h"

#include <algorithm>

#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

RecipeCategoryCatalogue& Catalogue() {
  auto& catalogue = Session::Current().Get<RecipeCategoryCatalogue>();
  if (!catalogue.loaded) {
    catalogue.loaded = true;
    catalogue.faults = ReadRecordFolder(Session::Current().content, RecordFolders::RecipeCategories,
                                        [&](const nlohmann::json& object, const std::string& name) {
                                          catalogue.recipeCategories.push_back(ParseRecipeCategory(object, name));
                                        });
    for (const auto& category : catalogue.recipeCategories) {
      catalogue.allRecipeCategories[category->GetId()] = category;
    }
  }
  return catalogue;
}

}  // namespace

RecipeCategoryRef RecipeCategoryInfo::GetRecipeCategoryInfo(int id) {
  auto& map = Catalogue().allRecipeCategories;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<RecipeCategoryRef>& RecipeCategoryInfo::GetAllRecipeCategories() { return Catalogue().recipeCategories; }

std::vector<RecipeCategoryRef> RecipeCategoryInfo::GetCategoriesForRecipe(int recipe) {
  std::vector<RecipeCategoryRef> found;
  for (const auto& category : GetAllRecipeCategories()) {
    const auto& recipes = category->GetRecipes();
    if (std::find(recipes.begin(), recipes.end(), recipe) != recipes.end()) found.push_back(category);
  }
  return found;
}

const ContentFaults& RecipeCategoryInfo::GetLoadFaults() { return Catalogue().faults; }

}  // namespace game
