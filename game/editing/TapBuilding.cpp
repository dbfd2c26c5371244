/*
 * Runs the inspector for a tapped building: it fills the panel by the building's kind, keeps the
 * inventory view fresh and hands map taps to the wiring or copy screen when one of those is open.
 * TileTapped sets `building` and `centralTile`, and the other methods work from these two, looking
 * the record and chain element up anew from the tile. Opening the panel hides the main buttons,
 * stops map taps and may slide the camera; ConfirmButton reverses all three. Update first closes
 * everything if the building no longer stands, so the later steps do not work on one that is gone.
 */
#include "game/editing/TapBuilding.h"

#include <cmath>
#include <string>

#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/content/RecipeInfo.h"
#include "game/content/RecipeSO.h"
#include "game/core/Session.h"
#include "game/editing/BottleneckView.h"
#include "game/editing/BuildingManager.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditPanel.h"
#include "game/editing/LimitText.h"
#include "game/editing/WiringScan.h"
#include "game/grid/CameraView.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/services/MainUIHandler.h"
#include "game/services/UiText.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/ChainTracker.h"

namespace game {

namespace {

constexpr const char* kArrowSprite = "Icons/Glyphs/3";
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kClear{255, 255, 255, 0};

// One slot of a recipe display: an item with its amount and name, or the
// arrow with the recipe's time.
void ShowItemSlot(engine::Node& slot, int itemId, float amount) {
  const ItemSO* item = ItemInfo::GetItemInfo(itemId);
  slot.Show();
  // The background is made visible again because the same slot may have held the arrow before: it
  // is slot 1 after one input, but slot 2 after two.
  if (slot.image) slot.image->color = kWhite;
  UiText::SetPicture(slot.Child(0), item ? item->GetSprite() : nullptr);
  UiText::ShowBox(slot.Child(1), UiText::General(amount));
  UiText::ShowBox(slot.Child(2), item ? item->GetName() : std::string());
  if (engine::Node* time = slot.Child(3)) time->Hide();
}

void ShowArrowSlot(engine::Node& slot, float seconds) {
  slot.Show();
  // Only the slot's own background turns transparent; the arrow is drawn by its first child.
  if (slot.image) slot.image->color = kClear;
  UiText::SetPicture(slot.Child(0), kArrowSprite);
  for (std::size_t i : {1u, 2u}) {
    if (engine::Node* box = slot.Child(i)) box->Hide();
  }
  UiText::ShowBox(slot.Child(3), UiText::General(seconds) + "s");
}

const char* KindName(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::Conveyor: return "Belt";
    case BuildingKind::Crafter: return "Crafter";
    case BuildingKind::Spawner: return "Producer";
    case BuildingKind::Warehouse: return "Warehouse";
    case BuildingKind::PowerPlant: return "Power plant";
    default: return "";
  }
}

}  // namespace

TapBuilding::TapBuilding(Session& session, MainUIHandler* mainUIHandler, const InspectorScreens& screens)
    : session_(session), mainUIHandler_(mainUIHandler) {
  // The condition stores the root and tests it in one go, as do the two below. When a screen is
  // null, its node members keep their null defaults, so code using them must allow for that.
  if ((inspector = screens.inspector)) {
    engine::Node* panel = inspector->FindChild("Panel");
    title = inspector->FindPath("Panel/Title");
    kindText = inspector->FindPath("Panel/Kind");
    icon = inspector->FindPath("Panel/Icon");
    recipeSection = inspector->FindPath("Panel/RecipeSection");
    defaultRecipeSection = inspector->FindPath("Panel/RecipeSection/DefaultRecipeSection");
    description = inspector->FindPath("Panel/Description");
    limitBox = inspector->FindPath("Panel/Limit");
    limitText = inspector->FindPath("Panel/Limit/Text");
    spawnSection = inspector->FindPath("Panel/SpawnSection");
    ioButton = inspector->FindPath("Panel/IOButton");
    copyToButton = inspector->FindPath("Panel/CopyToButton");
    inventorySection = inspector->FindPath("Panel/InventorySection");
    inventoryItems = inspector->FindPath("Panel/InventorySection/InventoryItems");
    recipeCategoryContentHolder = inspector->FindPath("CategoryMenu/Scroller");
    recipeSelectScroller = inspector->FindPath("RecipeMenu/Scroller");
    itemSelectScoller = inspector->FindPath("ItemMenu/Scroller");
    categoryTemplate = inspector->FindPath("Templates/CategoryEntry");
    recipeTemplate = inspector->FindPath("Templates/RecipeEntry");
    itemTemplate = inspector->FindPath("Templates/ItemEntry");
    if (panel) panel->Hide();
  }
  if ((ioScreen = screens.wiring)) {
    inputButton = ioScreen->FindPath("Panel/InputButton");
    outputButton = ioScreen->FindPath("Panel/OutputButton");
    maxIODisplay = ioScreen->FindPath("Panel/CountText");
    ioTitle = ioScreen->FindPath("Panel/Title");
    labelHolder = ioScreen->FindChild("Labels");
    labelTemplate = ioScreen->FindPath("Templates/Label");
    ioScreen->Hide();
  }
  if ((copyController = screens.copy)) {
    copyRecipeSection = copyController->FindPath("WhatToCopyMenu/Box/SettingButton/CopyRecipeSection");
    copyItemSection = copyController->FindPath("WhatToCopyMenu/Box/SettingButton/CopyItemSection");
    bothCopyLabel = copyController->FindPath("WhatToCopyMenu/Box/BothButton/Label");
    copyScreen = copyController->FindChild("CopyPanel");
    copyTitle = copyController->FindPath("CopyPanel/Title");
  }
}

void TapBuilding::Update(float dt) {
  // Comes before the refresh and the taps, since an edit can take the building away while its
  // panel is open.
  if (IsOpen() && !StillStands()) CloseAll();
  if (updateInventory) {
    sinceRefresh_ += dt;
    // Time is summed over frames and the excess dropped, so the real interval is a whole number of
    // frames. At 0.03 s a frame a belt refreshes every second frame (0.06) and the other kinds
    // every fourth (0.12).
    const float every = inventoryKind == 0 ? kConveyorRefresh : kBuildingRefresh;
    if (sinceRefresh_ >= every) {
      sinceRefresh_ = 0;
      SetInventorySectionText(inventoryKind, centralTile);
    }
  }
  if (inIOScreen) PlaceLabels();

  // The map answers no tap while an editing mode or the panel is open,
  // nor while another screen (the build menu, the power screen) has taken
  // the main buttons away.
  if (BuildingManager::IsEditing() || inAction) return;
  // The wiring and copy screens need map taps even while the main buttons are hidden, so they are
  // exempt from the test below.
  const bool ownScreen = inIOScreen || copying;
  if (!ownScreen && mainUIHandler_ && mainUIHandler_->mainButtons && !mainUIHandler_->mainButtons->IsActiveSelf()) {
    // Starts the recogniser afresh, so that a touch begun before the other screen opened is not
    // completed as a map tap after it closes.
    tap = TapRecogniser{};
    return;
  }
  Tile* tapped = EditPanel::TappedTile(session_, tap);
  if (tapped == nullptr) return;
  if (inIOScreen) {
    EditPanel::PlayClick(session_);
    IOTileTapped(*tapped);
  } else if (copying) {
    EditPanel::PlayClick(session_);
    CopyOnTilePressed(*tapped);
  } else {
    TileTapped(*tapped);
  }
}

void TapBuilding::TileTapped(Tile& tile) {
  // An empty tile or an unknown building id returns before anything is changed, without a click
  // sound.
  const TileBuilding b = tile.GetBuildingID();
  if (b.IsEmpty()) return;
  const BuildingSO* found = BuildingInfo::GetBuildingInfo(b.id);
  if (found == nullptr) return;
  EditPanel::PlayClick(session_);
  building = found;
  // Whichever tile was tapped, the panel works from the building's first tile. A one-tile building
  // or tile number 0 is already there; higher numbers are traced back by GetOrigin.
  centralTile = found->GetTileSize() == 1 || b.tileNum <= 0 ? tile.GetTilePosition()
                                                            : GridTools::GetOrigin(b.tileNum, tile.GetTilePosition());
  UiText::SetText(title, building->GetBuildingName());
  UiText::SetText(kindText, KindName(building->GetBuildingType()));
  UiText::SetPicture(icon, building->GetEntireBuildingSprite());
  const WiringLimits limits = LimitsOf(*building);
  // Stays 0 for belts and spawners; ShowRecipeDisplay fills it for crafters and power plants, and
  // the warehouse case does so below.
  maxInputs = 0;
  maxOutputs = limits.maxOutputs;
  // Stops the refresh left from the building shown before. Warehouses and power plants do not
  // reach HandleInventorySection, so nothing else here would stop it for them.
  updateInventory = false;

  // Which parts of the panel each kind shows; what they show is filled
  // below.
  const BuildingKind kind = building->GetBuildingType();
  const bool recipe = kind == BuildingKind::Crafter || kind == BuildingKind::PowerPlant;
  const bool described = kind == BuildingKind::Conveyor || kind == BuildingKind::Warehouse;
  UiText::SetActive(description, described);
  UiText::SetActive(spawnSection, kind == BuildingKind::Spawner);
  UiText::SetActive(ioButton, kind != BuildingKind::Conveyor);
  UiText::SetActive(copyToButton, kind != BuildingKind::Conveyor);
  // A warehouse and a power plant hold nothing the view could show.
  UiText::SetActive(inventorySection, kind != BuildingKind::Warehouse && kind != BuildingKind::PowerPlant);
  if (recipe) {
    ShowRecipeDisplay();
  } else {
    UiText::SetActive(recipeSection, false);
    UiText::SetActive(defaultRecipeSection, false);
  }
  engine::Node* descriptionText = description ? description->FindChild("Text") : nullptr;
  switch (kind) {
    case BuildingKind::Conveyor: {
      const ConveyorSO* belt = building->As<ConveyorSO>();
      std::string text = building->IsSplitter() ? "Splits items into a maximum of 3 outputs." : "Moves ";
      if (!building->IsSplitter()) {
        text += UiText::General(belt ? belt->GetItemsPerSecond() : 0);
        text += " items/s";
      }
      UiText::SetText(descriptionText, text);
      HandleInventorySection(0, centralTile);
      break;
    }
    case BuildingKind::Crafter: HandleInventorySection(1, centralTile); break;
    case BuildingKind::Spawner:
      ShowSpawnSection();
      HandleInventorySection(2, centralTile);
      break;
    case BuildingKind::Warehouse:
      UiText::SetText(descriptionText, "Sends items to the main warehouse.");
      maxInputs = limits.maxInputs;
      break;
    default: break;
  }
  ShowLimit();
  if (mainUIHandler_) mainUIHandler_->HideMainButtons();
  // From here Update passes on no map taps until ConfirmButton clears the flag.
  inAction = true;
  Fire(inspector, "Open");
  KeepInView();
}

// With no limit at this building the box is hidden and its text emptied, so the line of the last
// building does not linger.
void TapBuilding::ShowLimit() {
  const Limit* limit = BottleneckView::Of(session_).LimitAt(session_, centralTile);
  UiText::SetActive(limitBox, limit != nullptr);
  UiText::SetText(limitText, limit ? LimitText(*limit) : std::string());
}

// Moves the camera only when the building's lower edge lies below the top of the panel. It then
// puts the building's middle at half the height of the free map. With a screen 800 high, a view of
// 10 units, the panel's top at 500 and the building's middle at 600, one unit is 80 pixels and the
// camera moves by (250 - 600) / 80 = -4.375 units, which lifts the building to 250.
void TapBuilding::KeepInView() {
  engine::Node* panel = inspector ? inspector->FindChild("Panel") : nullptr;
  CameraView* view = session_.Find<CameraView>();
  if (panel == nullptr || view == nullptr || building == nullptr) return;
  // The panel rises from the bottom: a building it would cover slides up
  // into the middle of the map above it.
  const float h = session_.scene.Height();
  const float open = session_.scene.RectOf(*panel).y;
  const float perTile = h / view->camera.ViewHeight();
  // Tiles are centred on whole coordinates, hence the half: a building two tiles high with its
  // first tile in row 5 reaches from 4.5 to 6.5.
  const float top = centralTile.second + building->GetTileHeight() - 0.5f;  // the building's upper edge
  const float bottom = centralTile.second - 0.5f;
  // Only the screen height of the two edges matters, so x is simply 0.
  const engine::Point upper = view->camera.WorldToScreen({0, top}, session_.scene.Width(), h);
  const engine::Point lower = view->camera.WorldToScreen({0, bottom}, session_.scene.Width(), h);
  if (lower.y <= open || perTile <= 0) return;
  const float middle = (upper.y + lower.y) / 2;
  // The whole view is kept before the camera moves; the slid camera is filled in after the move,
  // for SlideBack to compare with.
  panelView_ = {*view, view->camera};
  view->camera.y += (open / 2 - middle) / perTile;
  panelView_->slid = view->camera;
}

// Needs `building` to be set. A missing record and a save id that matches no recipe are treated
// alike: both show the default text, which differs for a power plant that has no recipes to choose
// from.
void TapBuilding::ShowRecipeDisplay() {
  UiText::SetActive(recipeSection, true);
  const BuildingFunctionSaveData* data = Data();
  const RecipeSO* recipe = data ? RecipeInfo::GetRecipeInfo(data->GetSaveId()) : nullptr;
  if (recipe == nullptr) {
    UiText::SetActive(defaultRecipeSection, true);
    const PowerPlantSO* plant = building->As<PowerPlantSO>();
    const bool needsNone = plant != nullptr && plant->GetRecipeIds().empty();
    UiText::SetText(defaultRecipeSection ? defaultRecipeSection->FindChild("Text") : nullptr,
                           needsNone ? "Runs without a recipe" : "Tap to choose a recipe");
  } else {
    UiText::SetActive(defaultRecipeSection, false);
    if (recipeSection) SetUpRecipeSection(*recipeSection, *recipe);
  }
  maxInputs = LimitsOf(*building).maxInputs;
}

void TapBuilding::ShowSpawnSection() {
  if (spawnSection == nullptr) return;
  const SpawnerSO* spawner = building ? building->As<SpawnerSO>() : nullptr;
  const BuildingFunctionSaveData* data = Data();
  const ItemSO* item = data ? ItemInfo::GetItemInfo(data->GetSaveId()) : nullptr;
  engine::Node* picture = spawnSection->FindChild("Picture");
  // Without a chosen item the default picture is shown and both texts are cleared, otherwise the
  // figures of the spawner inspected before would remain.
  if (item == nullptr || spawner == nullptr) {
    UiText::SetPicture(picture, UiText::kDefaultItemSprite);
    UiText::SetText(spawnSection->Child(0), "");
    UiText::SetText(spawnSection->Child(1), "");
    return;
  }
  UiText::SetPicture(picture, item->GetSprite());
  // Appended rather than "+" + text: GCC 12 warns falsely on a literal
  // put in front of a temporary string.
  std::string amount = "+";
  amount += UiText::General(spawner->GetAmountProduced());
  std::string every = "/";
  every += UiText::General(spawner->GetSecondsToProduce());
  every += "s";
  UiText::SetText(spawnSection->Child(0), amount);
  UiText::SetText(spawnSection->Child(1), every);
}

void TapBuilding::SlideBack() {
  // Unless the player has moved the map since.
  if (CameraView* view = session_.Find<CameraView>(); view && panelView_) {
    const engine::WorldCamera& now = view->camera;
    const engine::WorldCamera& slid = panelView_->slid;
    // Exact comparison of floats works here because `slid` is a copy of the camera taken right
    // after the slide. Any pan or zoom since then makes a difference, and the player's own view is
    // kept.
    if (now.x == slid.x && now.y == slid.y && now.orthographicSize == slid.orthographicSize) *view = panelView_->before;
  }
  // Dropped in either case, so a second call does not move the map again.
  panelView_.reset();
}

// CloseAll also calls this when only the wiring or copy screen was open; with no stored view
// SlideBack leaves the map alone. `building` and `centralTile` keep their values after closing.
void TapBuilding::ConfirmButton() {
  SlideBack();
  Fire(inspector, "Close");
  updateInventory = false;
  if (mainUIHandler_) mainUIHandler_->ShowMainButtons();
  inAction = false;
}

// Fills the slots from left to right. With six slots, a recipe of two inputs and one output takes
// 0 and 1 for the inputs, 2 for the arrow and 3 for the output, and hides 4 and 5.
void TapBuilding::SetUpRecipeSection(engine::Node& display, const RecipeSO& recipe) {
  engine::Node* slots = display.FindChild("CraftingRecipe");
  if (slots == nullptr) return;
  const std::vector<int>& inputs = recipe.GetInputItemIds();
  const std::vector<int>& outputs = recipe.GetOutputItemIds();
  std::size_t slot = 0;
  // Gives null once the slots run out, so entries beyond the last slot are left out, and the
  // closing loop hides what remains and then ends.
  auto next = [&]() -> engine::Node* { return slot < slots->ChildCount() ? slots->Child(slot++) : nullptr; };
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // An amount list shorter than the id list shows 0 for the missing amounts instead of reading
    // past its end.
    const float amount = i < recipe.GetInputItemAmounts().size() ? recipe.GetInputItemAmounts()[i] : 0;
    if (engine::Node* s = next()) ShowItemSlot(*s, inputs[i], amount);
  }
  if (engine::Node* s = next()) ShowArrowSlot(*s, recipe.GetSeconds());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const float amount = i < recipe.GetOutputItemAmounts().size() ? recipe.GetOutputItemAmounts()[i] : 0;
    if (engine::Node* s = next()) ShowItemSlot(*s, outputs[i], amount);
  }
  while (engine::Node* s = next()) s->Hide();
}

// Callers must test for null and should not keep the pointer across an edit.
BuildingFunctionSaveData* TapBuilding::Data() const {
  Result<PlacedBuilding> placed = FindPlacedBuilding(centralTile);
  return placed ? placed->record : nullptr;
}

ChainTracker* TapBuilding::ChainElement() const {
  const Tile* tile = GridData::Exists() ? GridData::GetTile(centralTile) : nullptr;
  return tile ? tile->GetChainElement() : nullptr;
}

// Compares the building id as well as the tile, so a different building put on the same spot
// counts as gone, while one of the same id there still counts as standing.
bool TapBuilding::StillStands() const {
  return building != nullptr && GridData::Exists() && EditPanel::HoldsFirstTile(centralTile, building->GetId());
}

// The menu triggers are fired whether or not a menu is open. ConfirmButton comes last, so that
// whatever the other screens do on closing, `inAction` ends up false and the main buttons are
// shown.
void TapBuilding::CloseAll() {
  if (inIOScreen) ConfirmIOButton();
  if (copying) CloseCopyingScreen();
  for (const char* menu : {"RCForceClose", "RSForceClose", "ISClose"}) Fire(inspector, menu);
  Fire(copyController, "WTCClose");
  ConfirmButton();
}

// Skips a null controller, which lets the callers fire triggers without checking that the screen
// exists.
void TapBuilding::Fire(engine::Node* controller, const char* trigger) {
  if (controller) session_.scene.FireTrigger(*controller, trigger);
}

}  // namespace game
