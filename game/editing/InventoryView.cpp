// The inspector's live view of what a building holds: the items on a belt
// as they pass, or a crafter's ingredients and products and a spawner's
// item with the amounts it has in hand. It refreshes while the panel is
// open and is laid out anew when the building's recipe or item changes.
#include <algorithm>
#include <string>

#include "game/animation/BuildingVisualData.h"
#include "game/animation/CappedInventory.h"
#include "game/animation/ConveyorInventory.h"
#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/content/RecipeInfo.h"
#include "game/content/RecipeSO.h"
#include "game/services/UiText.h"
#include "game/editing/TapBuilding.h"
#include "game/grid/GridData.h"
#include "game/grid/Tile.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

// The view fills at most this many slots, fewer when the layout has fewer; items past that are not
// shown.
constexpr std::size_t kSlots = 6;

// Null when there is no grid, no such tile or no visual record there, so callers treat all three
// as a building holding nothing.
BuildingVisualData* VisualDataAt(TileKey tile) {
  const Tile* t = GridData::Exists() ? GridData::GetTile(tile) : nullptr;
  return t ? t->GetBuildingVisualData() : nullptr;
}

// What the building at `tile` was set to make, or -1.
int SaveIdAt(TileKey tile) {
  const BuildingFunctionSaveData* data = BuildingFunction::GetData(tile);
  return data ? data->GetSaveId() : -1;
}

// An unknown item still takes its slot, with no picture and an empty name, so the slots stay in
// step with the list of ids.
void ShowItem(engine::Node& slot, int itemId) {
  const ItemSO* item = ItemInfo::GetItemInfo(itemId);
  slot.Show();
  UiText::SetPicture(slot.FindChild("BG"), item ? item->GetSprite() : nullptr);
  if (engine::Node* name = slot.Child(2)) UiText::SetText(name->Child(0), item ? item->GetName() : "");
}

}  // namespace

// Starts the live view afresh for one building. Kind 0 is a belt, kind 2 a spawner, and any other
// kind is read as a building with a recipe.
void TapBuilding::HandleInventorySection(int kind, TileKey tile) {
  updateInventory = true;
  inventoryKind = kind;
  sinceRefresh_ = 0;
  InitialInventorySectionText(kind, tile);
  // A belt has no fixed list of items, so the first pass leaves its slots hidden and they are
  // filled at once here.
  if (kind == 0) SetInventorySectionText(0, tile);
}

void TapBuilding::InitialInventorySectionText(int kind, TileKey tile) {
  itemIdsInBuilding.clear();
  if (inventoryItems == nullptr) return;
  for (std::size_t i = 0; i < inventoryItems->ChildCount(); ++i) {
    engine::Node& slot = *inventoryItems->Child(i);
    slot.Hide();
    // The second child holds the amount, which a belt does not show.
    UiText::SetActive(slot.Child(1), kind != 0);
  }
  if (kind == 0) return;
  // Remembered so that a later refresh can tell when the setting has changed.
  lastSaveId = SaveIdAt(tile);
  if (lastSaveId < 0) return;
  // For a spawner the saved id is the item itself; otherwise it is a recipe id to be looked up.
  if (kind == 2) {
    itemIdsInBuilding.push_back(lastSaveId);
  } else if (const RecipeSO* recipe = RecipeInfo::GetRecipeInfo(lastSaveId)) {
    itemIdsInBuilding = recipe->GetInputItemIds();
    // Ingredients come first, then products: inputs 3 and 5 with output 9 give the slots 3, 5, 9.
    // The refresh relies on this order to match amounts to slots.
    for (int id : recipe->GetOutputItemIds()) itemIdsInBuilding.push_back(id);
  }
  for (std::size_t i = 0; i < itemIdsInBuilding.size() && i < std::min(kSlots, inventoryItems->ChildCount()); ++i) {
    ShowItem(*inventoryItems->Child(i), itemIdsInBuilding[i]);
  }
}

// Brings the view up to date. A belt's slots are rebuilt each time from what is on it; for the
// other kinds the slots stay, and just the amounts change unless the setting did.
void TapBuilding::SetInventorySectionText(int kind, TileKey tile) {
  if (inventoryItems == nullptr) return;
  BuildingVisualData* visual = VisualDataAt(tile);
  engine::Node* empty = inventorySection ? inventorySection->FindChild("Empty") : nullptr;
  if (kind == 0) {
    const ConveyorInventory* belt = visual ? visual->GetConveyorInventory() : nullptr;
    const std::vector<int> ids = belt ? belt->GetItemIds() : std::vector<int>{};
    // The smallest of the three wins: 8 items on a belt with 6 slots in the layout show the first
    // 6.
    const std::size_t shown = std::min({ids.size(), kSlots, inventoryItems->ChildCount()});
    for (std::size_t i = 0; i < inventoryItems->ChildCount(); ++i) inventoryItems->Child(i)->Hide();
    for (std::size_t i = 0; i < shown; ++i) ShowItem(*inventoryItems->Child(i), ids[i]);
    UiText::SetText(empty, "Nothing on it right now");
    UiText::SetActive(empty, shown == 0);
    return;
  }
  // This lays the slots out anew and updates lastSaveId, so the checks below already see the new
  // setting.
  if (SaveIdAt(tile) != lastSaveId) InitialInventorySectionText(kind, tile);
  UiText::SetText(empty, kind == 2 ? "Choose what it makes" : "Choose a recipe");
  UiText::SetActive(empty, lastSaveId < 0);
  // With nothing chosen there are no ids to count, and the prompt above stands alone.
  if (lastSaveId < 0) return;
  const CappedInventory* held = visual ? visual->GetBuildingInventory() : nullptr;
  for (std::size_t i = 0; i < itemIdsInBuilding.size() && i < std::min(kSlots, inventoryItems->ChildCount()); ++i) {
    // Without an inventory the amount reads 0, so the slots still show what the building needs and
    // makes.
    const double amount = held ? held->GetAmount(itemIdsInBuilding[i]) : 0;
    engine::Node* box = inventoryItems->Child(i)->Child(1);
    if (box) UiText::SetText(box->Child(0), UiText::General(amount));
  }
}

}  // namespace game
