/*
 * Arranges recipes for the recipe book and keeps the trail of items the reader has followed.
 * SortRecipes packs recipes into a flat list of triples, one slot per tier, and GetRecipeSections
 * turns each triple into sections for the buildings that can make it. GetItemMakers runs both for
 * one item and adds the miners of raw ones. Both steps rely on the same triple size and on null
 * marking an empty slot.
 */
#include "game/screens/RecipeBookModel.h"

#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeInfo.h"

namespace game {

namespace {

constexpr std::size_t kTiers = 3;

// The slot a recipe takes in its triple.
std::size_t TierSlot(const RecipeSO& recipe) {
  const int tier = GetRecipeTier(recipe.GetName());
  // Tiers 1 to 3 become slots 0 to 2, and a recipe without a tier takes slot 0, as a first tier
  // does.
  return tier == -1 ? 0 : static_cast<std::size_t>(tier - 1);
}

// The triple a recipe joins: the first one holding its base name with its
// slot still free, else the first one holding nothing (made at the end).
std::size_t TripleFor(std::vector<const RecipeSO*>& slots, const std::string& base, std::size_t slot) {
  for (std::size_t triple = 0;; ++triple) {
    const std::size_t start = triple * kTiers;
    // Growing by a whole empty triple ends the search and keeps the list's length a multiple of
    // three.
    if (start >= slots.size()) {
      slots.resize(start + kTiers, nullptr);
      return triple;
    }
    bool empty = true;
    bool sameBase = false;
    for (std::size_t k = 0; k < kTiers; ++k) {
      if (const RecipeSO* held = slots[start + k]) {
        empty = false;
        sameBase = sameBase || GetRecipeBaseName(held->GetName()) == base;
      }
    }
    // Recipes join either an empty triple or one of their own base, so one matching name speaks
    // for the whole triple. A second "Gear 1" finds its slot taken and goes on to a later triple.
    if (empty || (sameBase && slots[start + slot] == nullptr)) return triple;
  }
}

}  // namespace

int GetRecipeTier(std::string_view recipeName) {
  if (recipeName.empty()) return -1;
  const char last = recipeName.back();
  // Just the last character counts: "Gear 3" gives 3, while "Gear 4" and "Gear" give -1.
  return last >= '1' && last <= '3' ? last - '0' : -1;
}

std::string GetRecipeBaseName(std::string_view recipeName) {
  if (recipeName.size() <= 2) return {};
  // Two characters go, the space and the digit, so "Gear 2" becomes "Gear"; the cut is the same
  // for a name without a tier.
  return std::string(recipeName.substr(0, recipeName.size() - 2));
}

std::vector<const RecipeSO*> SortRecipes(const std::vector<const RecipeSO*>& unsorted) {
  std::vector<const RecipeSO*> slots;
  for (const RecipeSO* recipe : unsorted) {
    if (recipe == nullptr) continue;
    const std::size_t slot = TierSlot(*recipe);
    const std::size_t triple = TripleFor(slots, GetRecipeBaseName(recipe->GetName()), slot);
    // Triples keep the order in which their bases first appear: "Gear 2", "Gear 1", "Bolt 1" gives
    // Gear 1, Gear 2, null, Bolt 1, null, null.
    slots[triple * kTiers + slot] = recipe;
  }
  return slots;
}

std::vector<RecipeSection> GetRecipeSections(const std::vector<const RecipeSO*>& sorted) {
  std::vector<RecipeSection> sections;
  for (std::size_t start = 0; start < sorted.size(); start += kTiers) {
    RecipeSection section;
    const RecipeSO* first = nullptr;
    // The second bound allows a list whose last triple is cut short.
    for (std::size_t k = 0; k < kTiers && start + k < sorted.size(); ++k) {
      section.tiers[k] = sorted[start + k];
      if (first == nullptr) first = sorted[start + k];
    }
    // A triple whose first tier is missing is offered where its next one is.
    if (first == nullptr) continue;
    // The first recipe present decides the categories for all tiers of its triple. Each pairing of
    // category and building gives a section, so two categories with three buildings each give six.
    for (const RecipeCategorySO* category : RecipeCategoryInfo::GetCategoriesForRecipe(first->GetId())) {
      for (const BuildingSO* building : BuildingInfo::GetBuildingsThatContainCategory(category->GetId())) {
        section.building = building;
        sections.push_back(section);
      }
    }
  }
  return sections;
}

ItemMakers GetItemMakers(int item) {
  ItemMakers makers;
  const ItemSO* record = ItemInfo::GetItemInfo(item);
  // An unknown item gives no miners and no sections.
  if (record == nullptr) return makers;
  // Being raw does not rule out recipes, so both parts may be filled.
  if (record->GetItemType() == ItemType::Raw) makers.miners = BuildingInfo::GetCreatorsThatSpawnItem(item);
  makers.sections = GetRecipeSections(SortRecipes(RecipeInfo::GetRecipesForOutputItem(item)));
  return makers;
}

void RecipeBookStack::Open(int item) {
  // Opening the book on an item starts a new trail, so Back cannot lead into an earlier visit.
  items_.clear();
  items_.push_back(item);
}

bool RecipeBookStack::Follow(int item) {
  // -1 stands for no item; following the item already shown would add a Back step that changes
  // nothing.
  if (item == -1 || item == Current()) return false;
  items_.push_back(item);
  return true;
}

bool RecipeBookStack::Back() {
  if (!CanGoBack()) return false;
  items_.pop_back();
  return true;
}

}  // namespace game
