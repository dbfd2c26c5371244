#include <algorithm>

#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/research/TechTreeEffects.h"
#include "game/screens/ContractGenerator.h"

// Which final products contracts may ask for: those the player can make
// with the recipe categories research has opened.

namespace game {

namespace {

// `asking` holds the items whose question is still open further up: a
// recipe that needs one of them cannot be how that item is first made, so
// it is passed over. Without that, two recipes making each other's input
// would ask each other for ever.
bool CanMake(int id, std::vector<int>& asking) {
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  if (item == nullptr) return false;
  if (item->GetItemType() == ItemType::Raw) return true;
  if (ContractGenerator::ContainsId(asking, id)) return false;
  asking.push_back(id);
  bool made = false;
  for (const RecipeCategorySO* category : RecipeCategoryInfo::GetAllRecipeCategories()) {
    if (!TechTreeEffects::IsRecipeCategoryUnlocked(category->GetId())) continue;
    for (int recipeId : category->GetRecipes()) {
      const RecipeSO* recipe = RecipeInfo::GetRecipeInfo(recipeId);
      if (recipe == nullptr || !ContractGenerator::ContainsId(recipe->GetOutputItemIds(), id)) continue;
      const std::vector<int>& inputs = recipe->GetInputItemIds();
      made = std::all_of(inputs.begin(), inputs.end(), [&asking](int input) { return CanMake(input, asking); });
      if (made) break;
    }
    if (made) break;
  }
  asking.pop_back();
  return made;
}

}  // namespace

std::vector<int> ContractGenerator::GetUnlockedFinalProducts() {
  std::vector<int> products;
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    if (item->GetItemType() == ItemType::Final && IsUnlocked(item->GetId())) products.push_back(item->GetId());
  }
  return products;
}

bool ContractGenerator::IsUnlocked(int id) {
  std::vector<int> asking;
  return CanMake(id, asking);
}

bool ContractGenerator::ContainsId(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace game
