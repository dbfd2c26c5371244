/*
 * Implements the commands that choose a spawner's item or the recipe of a crafter or power plant.
 * FromFields turns raw fields into a typed command, CheckCommand answers whether it is allowed,
 * and ApplyCommand carries it out. Check and apply share one plan function per command, so both
 * judge by the same rules and find the same record. Apply takes the plan's result without looking
 * at its error, so a command must have passed the check against the same state first.
 */
#include "game/editing/SettingCommands.h"

#include <algorithm>

#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeCategorySO.h"
#include "game/editing/EditCommands.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

using namespace SettingRefusal;

using Chosen = PlacedBuilding;

bool Lists(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The crafter's category that offers `recipe` and is unlocked (or unlocked
// from the start), or null; `locked` tells whether a locked one offers it.
const RecipeCategorySO* OfferingCategory(const CrafterSO& crafter, int recipe, bool& locked) {
  // May end up true even when a category is returned: if a locked one lists the recipe before an
  // unlocked one, both happen. It is meaningful only on a null answer.
  locked = false;
  for (int id : crafter.GetCategoryIds()) {
    const RecipeCategorySO* category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
    if (category == nullptr || !Lists(category->GetRecipes(), recipe)) continue;
    if (TechTreeEffects::IsRecipeCategoryUnlocked(id) || category->IsDefaultUnlocked()) return category;
    locked = true;
  }
  return nullptr;
}

// Tests run from general to specific, so the refusal names the first thing wrong: no building,
// then not a spawner, then an item it does not list.
Result<Chosen> PlanItem(const SetItemCommand& c) {
  Result<Chosen> found = FindPlacedBuilding(c.at);
  if (!found) return found;
  const SpawnerSO* spawner = found->building->As<SpawnerSO>();
  if (spawner == nullptr) return Result<Chosen>::Fail(kMakesNoItems);
  if (!Lists(spawner->GetItemIds(), c.item)) return Result<Chosen>::Fail(kCannotMakeItem);
  return found;
}

Result<Chosen> PlanRecipe(const SetRecipeCommand& c) {
  Result<Chosen> found = FindPlacedBuilding(c.at);
  if (!found) return found;
  if (const CrafterSO* crafter = found->building->As<CrafterSO>()) {
    bool locked = false;
    if (OfferingCategory(*crafter, c.recipe, locked) == nullptr) {
      // Locked means some category of this crafter lists the recipe; otherwise none does.
      return Result<Chosen>::Fail(locked ? kRecipeLocked : kNotOffered);
    }
    return found;
  }
  if (const PowerPlantSO* plant = found->building->As<PowerPlantSO>()) {
    if (!Lists(plant->GetRecipeIds(), c.recipe)) return Result<Chosen>::Fail(kNotOffered);
    return found;
  }
  return Result<Chosen>::Fail(kRunsNoRecipes);
}

}  // namespace

// The tile is read first, so when both tile and item are bad the tile's error is returned.
Result<SetItemCommand> SetItemCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<SetItemCommand>::Fail(at.error());
  Result<int> item = IntField(fields, "item");
  if (!item) return Result<SetItemCommand>::Fail(item.error());
  return SetItemCommand{*at, *item};
}

Result<SetRecipeCommand> SetRecipeCommand::FromFields(const CommandFields& fields) {
  Result<TileKey> at = TileFields(fields, "x", "y");
  if (!at) return Result<SetRecipeCommand>::Fail(at.error());
  Result<int> recipe = IntField(fields, "recipe");
  if (!recipe) return Result<SetRecipeCommand>::Fail(recipe.error());
  return SetRecipeCommand{*at, *recipe};
}

CommandResult CheckCommand(Session&, const SetItemCommand& c) { return CommandResult::Of(PlanItem(c)); }

void ApplyCommand(Session& session, const SetItemCommand& c) {
  const Chosen chosen = *PlanItem(c);
  // The lambda captures locals by reference, so it has to run before this function returns.
  RecordSettingsEdit(session, chosen, [&] { chosen.record->SetSaveId(c.item); });
}

CommandResult CheckCommand(Session&, const SetRecipeCommand& c) { return CommandResult::Of(PlanRecipe(c)); }

void ApplyCommand(Session& session, const SetRecipeCommand& c) {
  const Chosen chosen = *PlanRecipe(c);
  // A category unlocked from the start is registered the first time a
  // crafter offers it.
  if (const CrafterSO* crafter = chosen.building->As<CrafterSO>()) {
    bool locked = false;
    const RecipeCategorySO* category = OfferingCategory(*crafter, c.recipe, locked);
    // OfferingCategory returned it though it is not registered, so it is one unlocked from the
    // start.
    if (category != nullptr && !TechTreeEffects::IsRecipeCategoryUnlocked(category->id)) {
      TechTreeEffects::UnlockRecipeCategory(category->id);
    }
  }
  RecordSettingsEdit(session, chosen, [&] { chosen.record->SetSaveId(c.recipe); });
}

void AddSettingCommands(CommandBook& book) {
  book.Add<SetItemCommand>();
  book.Add<SetRecipeCommand>();
}

}  // namespace game
