/*
 * Fills the build menu from the content records and then drives it from presses. InitialSetUp
 * groups each category's buildings into entries, clones the rows and pages and ties their buttons
 * to the handlers, so it has to run before there is anything to open. A category press leads to
 * that category's page with its locks brought up to date; a building press closes the menu and
 * hands the shown building's id to startPlacingBuilding. The handlers find their way from a
 * pressed half to a record through the half's texts, `selectedCategory` and `buildings`.
 */
#include "game/editing/AvailableBuildingsUI.h"

#include <memory>

#include "game/content/BuildingInfo.h"
#include "game/content/CategoryInfo.h"
#include "game/core/Session.h"
#include "game/research/TechTreeEffects.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/UiText.h"

namespace game {

namespace {

// Child 0 is the top half and child 1 the other. Callers test the result for null before they use
// it.
engine::Node* Half(engine::Node& row, bool top) { return row.Child(top ? 0 : 1); }

// Built by appending: gcc 12 warns falsely (-Wrestrict) on a literal plus a
// string once inlined.
std::string TierText(int tier) {
  std::string text = "T";
  // Positions count from 0 but the label counts from 1: position 0 reads "T1" and position 2 reads
  // "T3".
  text += std::to_string(tier + 1);
  return text;
}

}  // namespace

AvailableBuildingsUI::AvailableBuildingsUI(Session& session, engine::Node* buildMenu, MainUIHandler* hud)
    : mainUIHandler(hud), mainHolder(buildMenu), session_(session) {
  if (mainHolder == nullptr) return;
  categoryMenu = mainHolder->FindChild("CategoryMenu");
  categoryMenuScrollerPath = mainHolder->FindPath("CategoryMenu/Scroller");
  menu = mainHolder->FindChild("Menu");
  menuTitle = mainHolder->FindPath("Menu/Header/Title");
  categoryRowTemplate = mainHolder->FindPath("Templates/CategoryRow");
  buildingPageTemplate = mainHolder->FindPath("Templates/BuildingPage");
  buildingRowTemplate = mainHolder->FindPath("Templates/BuildingRow");
}

void AvailableBuildingsUI::InitialSetUp() {
  allBuildings = BuildingInfo::GetAllBuildings();
  allCategories = CategoryInfo::GetAllCategories();
  // With a holder or template missing only the nodes are skipped. The entries are still made, so
  // GetTierIndex and GetHighestUnlockedTierIndex answer without a layout.
  const bool hasRows = categoryMenuScrollerPath && menu && menu->ChildCount() > 0 && categoryRowTemplate &&
                       buildingPageTemplate && buildingRowTemplate;
  // One row and one page for every category the category page lists: the
  // sorted list holds the same records as the load order, and also those
  // made in code.
  for (const CategorySO* category : CategoryInfo::GetSortedCategories()) {
    const int id = category->GetId();
    buildings[id] = MakeFamilyEntries(category->GetBuildingsInCategory());
    if (!hasRows) continue;

    auto made = categoryRowTemplate->Clone();
    made->SetName("Row" + std::to_string(categorySections.size()));
    engine::Node* row = categoryMenuScrollerPath->AddChild(std::move(made));
    row->Show();
    for (bool top : {true, false}) {
      engine::Node* half = Half(*row, top);
      engine::Node* button = half ? half->Child(0) : nullptr;
      // The handler keeps the half's address, so a row must not be destroyed while its button can
      // still be pressed.
      if (button && button->button) button->button->onPress = [this, half] { OnCategoryButtonPress(*half); };
    }
    categorySections.push_back(row);

    auto pageMade = buildingPageTemplate->Clone();
    pageMade->SetName("Page" + std::to_string(id));
    // Child(0) is there because hasRows asked for at least one child.
    engine::Node* page = menu->Child(0)->AddChild(std::move(pageMade));
    buildingScrollers[id] = page;
    page->Hide();

    const FamilyEntries& entries = buildings[id];
    // Each row takes two entries: 5 entries give first = 0, 2 and 4, named Row0 to Row2.
    for (std::size_t first = 0; first < entries.size(); first += 2) {
      auto rowMade = buildingRowTemplate->Clone();
      rowMade->SetName("Row" + std::to_string(first / 2));
      engine::Node* buildingRow = page->AddChild(std::move(rowMade));
      for (bool top : {true, false}) {
        engine::Node* half = Half(*buildingRow, top);
        if (half == nullptr) continue;
        engine::Node* button = half->Child(0);
        engine::Node* lock = half->FindChild("LockedImage");
        if (button && button->button) {
          button->button->onPress = [this, half] { OnMainSectionButtonPress(*half); };
          // The overlay covers the button on screen; a press that reaches
          // the button some other way is refused just the same.
          if (lock) button->button->enabledWhen = [lock] { return !lock->IsActiveSelf(); };
        }
        if (engine::Node* cycle = half->FindChild("CycleTierButton"); cycle && cycle->button) {
          cycle->button->onPress = [this, half] { OnCycleTier(*half); };
        }
      }
      buildingRow->Show();
      HandleSectionSetup(true, id, static_cast<int>(first), *buildingRow);
      // Called even when first + 1 is past the end, since that call is what hides the spare half
      // of the last row.
      HandleSectionSetup(false, id, static_cast<int>(first) + 1, *buildingRow);
    }
  }
}

void AvailableBuildingsUI::OpenCategoryMenu() {
  if (mainUIHandler) mainUIHandler->HideMainButtons();
  SetUpUnlockedCategories();
  Fire("Open");
}

void AvailableBuildingsUI::SetUpUnlockedCategories() {
  // There are as many rows as categories, yet two categories share a row. All rows are hidden
  // first and only those reached below are shown: 5 categories use rows 0 to 2 and leave 3 and 4
  // hidden.
  for (engine::Node* row : categorySections) {
    row->Hide();
    // An earlier call may have hidden this half for an odd count, so it is shown again before the
    // count is looked at anew.
    if (engine::Node* second = Half(*row, false)) second->Show();
  }
  const std::vector<const CategorySO*>& sorted = CategoryInfo::GetSortedCategories();
  for (std::size_t j = 0; j < sorted.size(); ++j) {
    const CategorySlot slot = SlotOfCategory(static_cast<int>(j));
    // No rows were made when the layout is incomplete; stopping here keeps the index below in
    // range.
    if (slot.row >= static_cast<int>(categorySections.size())) break;
    engine::Node& row = *categorySections[slot.row];
    if (slot.half == 0) row.Show();
    HandleCategorySetup(slot.half == 0, sorted[j]->GetId(), row);
  }
  // An odd count leaves the last row half filled: for 5 categories, last = 5 / 2 = 2, and the
  // second half of row 2 is hidden.
  if (sorted.size() % 2 == 1) {
    const std::size_t last = sorted.size() / 2;
    if (last < categorySections.size()) {
      if (engine::Node* second = Half(*categorySections[last], false)) second->Hide();
    }
  }
}

void AvailableBuildingsUI::HandleCategorySetup(bool top, int category, engine::Node& row) {
  engine::Node* half = Half(row, top);
  const CategorySO* record = CategoryInfo::GetCategoryInfo(category);
  // A half needs its three children in this order: the button with the icon, the id text and the
  // name. With fewer it is left as it was.
  if (half == nullptr || record == nullptr || half->ChildCount() < 3) return;
  UiText::SetPicture(half->Child(0)->FindChild("Icon"), record->GetSprite());
  // OnCategoryButtonPress reads this text back to learn which category was pressed.
  half->Child(1)->SetText(std::to_string(category));
  half->Child(2)->SetText(record->GetName());
}

void AvailableBuildingsUI::OnCategoryButtonPress(engine::Node& half) {
  const int id = UiText::ReadId(half.Child(1));
  // An id that is not a key of `buildings` is ignored, and the last selected category stays.
  if (!buildings.count(id)) return;
  // OnCycleTier and OnMainSectionButtonPress look up their entries under this id. OpenMenu does
  // not set it, so a caller that goes straight there must do so itself.
  selectedCategory = id;
  if (menuTitle && half.ChildCount() > 2) menuTitle->SetText(half.Child(2)->GetText());
  OpenMenu(id);
}

void AvailableBuildingsUI::OpenMenu(int id) {
  SetUpMenu(id);
  Fire("MOpen");
}

void AvailableBuildingsUI::SetUpMenu(int id) {
  // All pages hang under one holder, so the rest are hidden before one is shown. Only the locks
  // are refreshed after that: a half keeps the tier it was last cycled to.
  for (auto& [category, page] : buildingScrollers) page->Hide();
  auto found = buildingScrollers.find(id);
  if (found == buildingScrollers.end()) return;
  engine::Node& page = *found->second;
  for (const auto& row : page.Children()) {
    for (const auto& half : row->Children()) ScanSection(*half, id);
  }
  if (page.scroll) page.scroll->scrollY = 0;
  page.Show();
}

const BuildingSO* AvailableBuildingsUI::ShownBuilding(const engine::Node& half, int category) const {
  auto found = buildings.find(category);
  if (found == buildings.end()) return nullptr;
  // "Index" picks the family within the category and "Tier" the position in its ids, which is not
  // the record's tier number: Index 3 with Tier 1 means entries[3].ids[1].
  const int index = UiText::ReadId(half.FindChild("Index"));
  const int tier = UiText::ReadId(half.FindChild("Tier"));
  const FamilyEntries& entries = found->second;
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  const std::vector<int>& ids = entries[index].ids;
  if (tier < 0 || tier >= static_cast<int>(ids.size())) return nullptr;
  return BuildingInfo::GetBuildingInfo(ids[tier]);
}

void AvailableBuildingsUI::ShowLock(engine::Node& half, int buildingId) {
  engine::Node* lock = half.FindChild("LockedImage");
  if (lock == nullptr) return;
  // Research is asked here, on each opening of a page and each change of tier. HandleSectionSetup
  // goes by the record's own flag instead, so the overlay follows research only once this has run.
  if (TechTreeEffects::IsBuildingUnlocked(buildingId)) {
    lock->Hide();
  } else {
    UiText::SetText(lock->FindChild("Text"), "LOCKED");
    lock->Show();
  }
}

void AvailableBuildingsUI::ScanSection(engine::Node& half, int id) {
  const BuildingSO* shown = ShownBuilding(half, id);
  if (shown == nullptr) return;
  ShowLock(half, shown->GetId());
}

void AvailableBuildingsUI::ShowTier(engine::Node& half, const BuildingSO& building, int tier) {
  if (engine::Node* button = half.Child(0)) UiText::SetPicture(button->FindChild("Picture"), building.GetEntireBuildingSprite());
  // A later press picks the building by this position, so it has to change together with the
  // picture and the numbers.
  UiText::SetText(half.FindChild("Tier"), std::to_string(tier));
  UiText::SetText(half.FindChild("TierIndicator"), TierText(tier));
  UiText::SetText(half.FindPath("StatsBG/Power"), "<sprite=1>" + NumberHandler::GetDisplay(building.GetPower(), 1));
  UiText::SetText(half.FindPath("StatsBG/Size"),
          std::to_string(building.GetTileWidth()) + "x" + std::to_string(building.GetTileHeight()));
}

void AvailableBuildingsUI::HandleSectionSetup(bool top, int category, int building, engine::Node& row) {
  const FamilyEntries& entries = buildings[category];
  // Rows start at an entry that exists, so only a second half can be past the end; that is why the
  // second half is hidden whatever `top` says.
  if (building >= static_cast<int>(entries.size())) {
    if (engine::Node* second = Half(row, false)) second->Hide();
    return;
  }
  engine::Node* half = Half(row, top);
  if (half == nullptr) return;
  const int position = GetHighestUnlockedTierIndex(category, building);
  // The position is in range: an entry is made with one id, and the lookup returns 0 or a place
  // inside the run of ids it counted.
  const BuildingSO* record = BuildingInfo::GetBuildingInfo(entries[building].ids[position]);
  if (record == nullptr) return;
  UiText::SetText(half->FindChild("Index"), std::to_string(building));
  ShowTier(*half, *record, position);
  const bool tiered = record->GetTierNum() != 0;
  for (const char* name : {"CycleTierButton", "TierIndicator"}) {
    if (engine::Node* node = half->FindChild(name)) node->SetActive(tiered);
  }
  UiText::SetText(half->FindChild("Name"), record->GetBuildingName());
  if (engine::Node* lock = half->FindChild("LockedImage")) {
    UiText::SetText(lock->FindChild("Text"), "LOCKED");
    lock->SetActive(!record->IsUnlocked());
  }
}

int AvailableBuildingsUI::GetTierIndex(const std::string& name, int category) const {
  auto found = buildings.find(category);
  // The result is the family's place among the category's entries, not a tier, and -1 when the
  // category or the name is not found. The `game::` is needed, as the plain name would find this
  // member instead.
  return found == buildings.end() ? -1 : game::GetTierIndex(found->second, name);
}

int AvailableBuildingsUI::GetHighestUnlockedTierIndex(int category, int building) const {
  auto found = buildings.find(category);
  // An unknown category or entry gives 0, the same answer as a family with nothing unlocked.
  if (found == buildings.end() || building < 0 || building >= static_cast<int>(found->second.size())) return 0;
  return game::GetHighestUnlockedTierIndex(found->second[building]);
}

void AvailableBuildingsUI::OnCycleTier(engine::Node& half) {
  auto found = buildings.find(selectedCategory);
  if (found == buildings.end()) return;
  const int index = UiText::ReadId(half.FindChild("Index"));
  if (index < 0 || index >= static_cast<int>(found->second.size())) return;
  const FamilyEntry& entry = found->second[index];
  // With 3 ids, position 1 goes to 2 and position 2 back to 0. Locked tiers are not skipped;
  // ShowLock covers them below.
  const int position = NextTierPosition(entry, UiText::ReadId(half.FindChild("Tier")));
  const BuildingSO* record = BuildingInfo::GetBuildingInfo(entry.ids[position]);
  if (record == nullptr) return;
  ShowTier(half, *record, position);
  ShowLock(half, record->GetId());
}

void AvailableBuildingsUI::OnMainSectionButtonPress(engine::Node& half) {
  const BuildingSO* picked = ShownBuilding(half, selectedCategory);
  if (picked == nullptr) return;
  // The lock is not looked at here: it is the button's enabledWhen, set in InitialSetUp, that
  // holds back a press on a covered tier.
  CloseForEditing();
  if (startPlacingBuilding) startPlacingBuilding(picked->GetId());
}

void AvailableBuildingsUI::CloseForEditing() {
  // The main buttons are not brought back here, unlike in CloseCategoryMenu.
  Fire("MClose");
  Fire("ForceClose");
}

void AvailableBuildingsUI::CloseMenu() { Fire("MClose"); }

void AvailableBuildingsUI::CloseCategoryMenu() {
  Fire("Close");
  if (mainUIHandler) mainUIHandler->ShowMainButtons();
}

void AvailableBuildingsUI::CloseAndExitMenu() {
  CloseMenu();
  CloseCategoryMenu();
}

void AvailableBuildingsUI::BackToCategories() { Fire("MForceClose"); }

bool AvailableBuildingsUI::IsOpen() const {
  return (categoryMenu && categoryMenu->IsActiveSelf()) || (menu && menu->IsActiveSelf());
}

void AvailableBuildingsUI::Fire(const char* trigger) {
  // Without a menu node the trigger is dropped, so the open and close calls can still be made.
  if (mainHolder) session_.scene.FireTrigger(*mainHolder, trigger);
}

}  // namespace game
