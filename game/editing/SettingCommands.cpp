/*
 * Sets which item or recipe a placed building makes. The check and apply steps of a command run
 * the same plan, which finds the building at the tile, tests its kind and asks SettingRefusalFor
 * about the id. The check only reports the plan's refusal, while applying takes the building and
 * record out of it and makes the change through RecordSettingsEdit. Applying does not test the
 * plan again, so a command must have passed its check on the same state of the factory first.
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
  locked = false;
  for (int id : crafter.GetCategoryIds()) {
    const RecipeCategorySO* category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
    if (category == nullptr || !Lists(category->GetRecipes(), recipe)) continue;
    if (TechTreeEffects::IsRecipeCategoryUnlocked(id) || category->IsDefaultUnlocked()) return category;
    // The search goes on after a locked match, because a later category may offer the same recipe
    // and be open. In that case the category is returned with `locked` still true, so callers must
    // look at the pointer before the flag.
    locked = true;
  }
  return nullptr;
}

Result<Chosen> PlanItem(const SetItemCommand& c) {
  Result<Chosen> found = FindPlacedBuilding(c.at);
  if (!found) return found;
  // The kind is tested before the id, since SettingRefusalFor would read the item id of a crafter
  // or power plant as a recipe id and could accept a number that happens to match.
  if (found->building->As<SpawnerSO>() == nullptr) return Result<Chosen>::Fail(kMakesNoItems);
  if (const char* refusal = SettingRefusalFor(*found->building, c.item)) return Result<Chosen>::Fail(refusal);
  return found;
}

Result<Chosen> PlanRecipe(const SetRecipeCommand& c) {
  Result<Chosen> found = FindPlacedBuilding(c.at);
  if (!found) return found;
  // Keeps a spawner out for the same reason: its recipe number would be looked up among item ids.
  if (found->building->As<CrafterSO>() == nullptr && found->building->As<PowerPlantSO>() == nullptr) {
    return Result<Chosen>::Fail(kRunsNoRecipes);
  }
  if (const char* refusal = SettingRefusalFor(*found->building, c.recipe)) return Result<Chosen>::Fail(refusal);
  return found;
}

}  // namespace

// The building's kind decides how `setting` is read: as an item id for a spawner, as a recipe id
// for a crafter or power plant.
const char* SettingRefusalFor(const BuildingSO& building, int setting) {
  if (const SpawnerSO* spawner = building.As<SpawnerSO>()) {
    return Lists(spawner->GetItemIds(), setting) ? nullptr : kCannotMakeItem;
  }
  if (const CrafterSO* crafter = building.As<CrafterSO>()) {
    bool locked = false;
    if (OfferingCategory(*crafter, setting, locked) != nullptr) return nullptr;
    return locked ? kRecipeLocked : kNotOffered;
  }
  if (const PowerPlantSO* plant = building.As<PowerPlantSO>()) {
    return Lists(plant->GetRecipeIds(), setting) ? nullptr : kNotOffered;
  }
  return kMakesNoItems;
}

void ApplySetting(const BuildingSO& building, BuildingFunctionSaveData& record, int setting) {
  // A category unlocked from the start is registered the first time a
  // crafter offers it.
  if (const CrafterSO* crafter = building.As<CrafterSO>()) {
    bool locked = false;
    const RecipeCategorySO* category = OfferingCategory(*crafter, setting, locked);
    // OfferingCategory returns only open categories, so one that is not registered here must be
    // unlocked from the start; a locked category is not opened by this.
    if (category != nullptr && !TechTreeEffects::IsRecipeCategoryUnlocked(category->id)) {
      TechTreeEffects::UnlockRecipeCategory(category->id);
    }
  }
  record.SetSaveId(setting);
}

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
  // The lambda holds `chosen` by reference, so it has to run before this function returns.
  RecordSettingsEdit(session, chosen, [&] { chosen.record->SetSaveId(c.item); });
}

CommandResult CheckCommand(Session&, const SetRecipeCommand& c) { return CommandResult::Of(PlanRecipe(c)); }

void ApplyCommand(Session& session, const SetRecipeCommand& c) {
  const Chosen chosen = *PlanRecipe(c);
  // Goes through ApplySetting instead of writing the id directly, because a crafter's choice may
  // also have to register its category.
  RecordSettingsEdit(session, chosen, [&] { ApplySetting(*chosen.building, *chosen.record, c.recipe); });
}

void AddSettingCommands(CommandBook& book) {
  book.Add<SetItemCommand>();
  book.Add<SetRecipeCommand>();
}

}  // namespace game
