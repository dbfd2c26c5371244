// The inspector's menus: the recipe groups a crafter offers, the recipes
// of a group, and the items a spawner can make. Their entries are made
// from templates the first time they are needed and kept; each carries its
// id in a hidden text that the press reads back.
#include <string>

#include "game/content/BuildingSO.h"
#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeCategorySO.h"
#include "game/content/RecipeInfo.h"
#include "game/content/RecipeSO.h"
#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/services/UiText.h"
#include "game/editing/SettingCommands.h"
#include "game/editing/TapBuilding.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

// Makes entries from `templ` under `holder` until there are `count`, each
// pressing `onPress` with itself.
template <typename OnPress>
void EnsureEntries(std::vector<engine::Node*>& entries, std::size_t count, engine::Node* templ, engine::Node* holder,
                   OnPress onPress) {
  if (templ == nullptr || holder == nullptr) return;
  // Only the shortfall is made: with 3 entries kept and 5 needed, Entry3 and Entry4 are added.
  // Entries beyond the count stay in the list, so callers hide them all before filling the ones
  // they use.
  while (entries.size() < count) {
    auto made = templ->Clone();
    made->SetName("Entry" + std::to_string(entries.size()));
    engine::Node* entry = holder->AddChild(std::move(made));
    // The press captures the entry's pointer and not an id, because the same entry is filled with
    // different ids over time; the id is read at the moment of the press.
    if (entry->button) entry->button->onPress = [onPress, entry] { onPress(*entry); };
    entries.push_back(entry);
  }
}

void HideAll(const std::vector<engine::Node*>& entries) {
  for (engine::Node* entry : entries) entry->Hide();
}

void ScrollToTop(engine::Node* scroller) {
  if (scroller && scroller->scroll) scroller->scroll->scrollY = 0;
}

}  // namespace

// Picks the shortest way to a recipe list. A power plant goes straight to its recipes, a crafter
// whose second group is on show gets the group menu, and one with just its first group open skips
// that menu. A crafter whose first group is still locked gets the group menu too.
void TapBuilding::RecipeButton() {
  // A power plant has no recipe groups: its own recipes are offered at once.
  if (const PowerPlantSO* plant = building ? building->As<PowerPlantSO>() : nullptr) {
    if (plant->GetRecipeIds().empty()) return;  // it runs on nothing
    ShowRecipes(plant->GetRecipeIds());
    Fire(inspector, "RSOpen");
    return;
  }
  // This must run before the next line, which reads the visibility it sets.
  const bool second = SetUpBuildingCategories();
  const bool firstShown = !recipeCategorySections.empty() && recipeCategorySections[0]->IsActiveSelf();
  if (second || !firstShown) {
    ScrollToTop(recipeCategoryContentHolder);
    Fire(inspector, "RCOpen");
  } else {
    // The id comes from the entry's hidden text, so this takes the overload that opens the recipe
    // menu without closing a group menu, which was not opened here.
    SelectCategory(UiText::ReadId(recipeCategorySections[0]->FindChild("Id")));
  }
}

// Fills one entry for each group of the crafter and tells whether the second one ended up shown.
// False also covers a building that is no crafter or lists no groups, and then the entries are
// left as they were.
bool TapBuilding::SetUpBuildingCategories() {
  const CrafterSO* crafter = building ? building->As<CrafterSO>() : nullptr;
  if (crafter == nullptr || crafter->GetCategoryIds().empty()) return false;
  const std::vector<int>& ids = crafter->GetCategoryIds();
  EnsureEntries(recipeCategorySections, ids.size(), categoryTemplate, recipeCategoryContentHolder,
                [this](const engine::Node& entry) { SelectCategory(entry); });
  // Everything is hidden first because a locked or unknown group returns early without touching
  // its entry, which would otherwise still show an earlier building's group.
  HideAll(recipeCategorySections);
  for (std::size_t i = 0; i < ids.size(); ++i) SetUpRecipeCategorySection(ids[i], static_cast<int>(i));
  return recipeCategorySections.size() > 1 && recipeCategorySections[1]->IsActiveSelf();
}

// The entry's place follows the group's place in the crafter's list, so a locked group leaves its
// own entry hidden and the later ones do not move up.
void TapBuilding::SetUpRecipeCategorySection(int id, int index) {
  const RecipeCategorySO* category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
  if (category == nullptr || index < 0 || index >= static_cast<int>(recipeCategorySections.size())) return;
  // A group open from the start is registered the first time a crafter lists it.
  if (!TechTreeEffects::IsRecipeCategoryUnlocked(id) && category->IsDefaultUnlocked()) {
    TechTreeEffects::UnlockRecipeCategory(id);
  }
  // Asked a second time because the step above may just have unlocked the group.
  if (!TechTreeEffects::IsRecipeCategoryUnlocked(id)) return;
  engine::Node& entry = *recipeCategorySections[index];
  UiText::SetPicture(entry.FindChild("Icon"), category->GetSprite());
  UiText::SetText(entry.FindChild("Name"), category->GetCategoryName());
  UiText::SetText(entry.FindChild("Id"), std::to_string(id));
  entry.Show();
}

// The press on a group entry: the recipes are filled in before the recipe menu opens, and the
// group menu is then closed behind it.
void TapBuilding::SelectCategory(const engine::Node& entry) {
  SetUpRecipeMenu(UiText::ReadId(entry.FindChild("Id")));
  Fire(inspector, "RSOpen");
  Fire(inspector, "RCForceClose");
}

void TapBuilding::SelectCategory(int id) {
  // With -1 the recipe menu still opens, but keeps whatever entries it had.
  if (id != -1) SetUpRecipeMenu(id);
  Fire(inspector, "RSOpen");
}

void TapBuilding::SetUpRecipeMenu(int id) {
  const RecipeCategorySO* category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
  if (category != nullptr) ShowRecipes(category->GetRecipes());
}

// Shared by a power plant's own recipes and a crafter's group, so both use the same kept entries.
// An empty list changes nothing, not even the scroll position.
void TapBuilding::ShowRecipes(const std::vector<int>& recipes) {
  if (recipes.empty()) return;
  EnsureEntries(recipeSections, recipes.size(), recipeTemplate, recipeSelectScroller,
                [this](const engine::Node& entry) { RecipePressed(entry); });
  HideAll(recipeSections);
  // The second bound matters when the template or holder is absent: no entries are made then, and
  // the list can be shorter than the recipes.
  for (std::size_t i = 0; i < recipes.size() && i < recipeSections.size(); ++i) {
    const RecipeSO* recipe = RecipeInfo::GetRecipeInfo(recipes[i]);
    // An unknown recipe leaves its entry hidden, since all were hidden above.
    if (recipe == nullptr) continue;
    engine::Node& entry = *recipeSections[i];
    SetUpRecipeSection(entry, *recipe);
    UiText::SetText(entry.FindChild("Name"), recipe->GetName());
    UiText::SetText(entry.FindChild("Id"), std::to_string(recipe->GetId()));
    entry.Show();
  }
  ScrollToTop(recipeSelectScroller);
}

// The command goes first, and the panel's recipe section changes after it was done. On a refusal
// the menu stays open with the old recipe still on the panel, so another can be picked.
void TapBuilding::RecipePressed(const engine::Node& entry) {
  const int id = UiText::ReadId(entry.FindChild("Id"));
  if (!EditPanel::Post(session_, SetRecipeCommand{centralTile, id})) return;
  if (const RecipeSO* recipe = RecipeInfo::GetRecipeInfo(id); recipe && recipeSection) {
    SetUpRecipeSection(*recipeSection, *recipe);
  }
  // The section that stands in while no recipe is set gives way now that one is.
  UiText::SetActive(defaultRecipeSection, false);
  Fire(inspector, "RSClose");
}

void TapBuilding::RecipeBackButton() {
  Fire(inspector, "RCOpen");
  Fire(inspector, "RSForceClose");
}

void TapBuilding::CloseRecipeMenu() { Fire(inspector, "RSClose"); }

void TapBuilding::CloseRecipeCategoryMenu() { Fire(inspector, "RCClose"); }

void TapBuilding::SpawnSectionButton() {
  SetUpItemMenu();
  Fire(inspector, "ISOpen");
}

// A spawner offers single items, so there is no group step. A building that is no spawner, or one
// with no items, leaves the menu as it was.
void TapBuilding::SetUpItemMenu() {
  const SpawnerSO* spawner = building ? building->As<SpawnerSO>() : nullptr;
  if (spawner == nullptr || spawner->GetItemIds().empty()) return;
  const std::vector<int>& items = spawner->GetItemIds();
  EnsureEntries(itemSections, items.size(), itemTemplate, itemSelectScoller,
                [this](const engine::Node& entry) { ItemPressed(entry); });
  HideAll(itemSections);
  for (std::size_t i = 0; i < items.size() && i < itemSections.size(); ++i) {
    const ItemSO* item = ItemInfo::GetItemInfo(items[i]);
    if (item == nullptr) continue;
    engine::Node& entry = *itemSections[i];
    UiText::SetPicture(entry.FindChild("Picture"), item->GetSprite());
    // The id sits in the entry's first child here, not in a child named Id as in the recipe menus;
    // ItemPressed reads it from the same place, so the two must change together.
    UiText::SetText(entry.Child(0), std::to_string(item->GetId()));
    // The name text is one level down, inside the entry's second child, which a template may lack.
    if (engine::Node* name = entry.Child(1)) UiText::SetText(name->Child(0), item->GetName());
    entry.Show();
  }
  ScrollToTop(itemSelectScoller);
}

// As with recipes, a refused command leaves the menu open; after a done one the spawn section is
// shown anew before the menu closes.
void TapBuilding::ItemPressed(const engine::Node& entry) {
  if (!EditPanel::Post(session_, SetItemCommand{centralTile, UiText::ReadId(entry.Child(0))})) return;
  ShowSpawnSection();
  Fire(inspector, "ISClose");
}

void TapBuilding::CloseItemMenu() { Fire(inspector, "ISClose"); }

}  // namespace game
