#include "game/content/RecipeInfo.h"

#include <algorithm>

#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

RecipeCatalogue& Catalogue() {
  auto& catalogue = Session::Current().Get<RecipeCatalogue>();
  if (!catalogue.loaded) {
    catalogue.loaded = true;
    catalogue.faults = ReadRecordFolder(Session::Current().content, RecordFolders::Recipes,
                                        [&](const nlohmann::json& object, const std::string& name) {
                                          catalogue.recipeSOs.push_back(ParseRecipe(object, name));
                                        });
    for (const auto& recipe : catalogue.recipeSOs) RecipeInfo::SetRecipe(recipe);
  }
  return catalogue;
}

}  // namespace

RecipeRef RecipeInfo::GetRecipeInfo(int id) {
  auto& map = Catalogue().allRecipes;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<RecipeRef>& RecipeInfo::GetAllRecipes() { return Catalogue().recipeSOs; }

std::vector<RecipeRef> RecipeInfo::GetRecipesForOutputItem(int id) {
  std::vector<RecipeRef> found;
  for (const auto& recipe : GetAllRecipes()) {
    const auto& outputs = recipe->GetOutputItemIds();
    if (std::find(outputs.begin(), outputs.end(), id) != outputs.end()) found.push_back(recipe);
  }
  return found;
}

void RecipeInfo::SetRecipe(const RecipeRef& recipe) {
  Session::Current().Get<RecipeCatalogue>().allRecipes[recipe->GetId()] = recipe;
}

const ContentFaults& RecipeInfo::GetLoadFaults() { return Catalogue().faults; }

}  // namespace game
