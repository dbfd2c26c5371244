// The copy screen: the player chooses what to copy (the wiring, the recipe
// or item, or both), every building of the same id is marked, and each tap
// on a green one copies the inspected building's settings onto it.
#include <vector>

#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/core/Session.h"
#include "game/editing/CopyCommand.h"
#include "game/editing/EditPanel.h"
#include "game/services/UiText.h"
#include "game/editing/TapBuilding.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/grid/Tile.h"
#include "game/services/MainUIHandler.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/BuildingFunction.h"

namespace game {

namespace {

constexpr engine::Color kCopyOutline{0, 0, 255, 255};

int SaveIdAt(const Tile& first) {
  // A building without a record gives -1, so two of them count as having the same setting in
  // HighLightSameBuilding.
  const BuildingFunctionSaveData* data = BuildingFunction::GetData(first.GetTilePosition());
  return data ? data->GetSaveId() : -1;
}

TileKey FirstTileOf(const Tile& tile) {
  const TileBuilding b = tile.GetBuildingID();
  // A tile number of 0 or less means the tile is itself the first one; from a higher number
  // GridTools works back to the origin.
  return b.tileNum <= 0 ? tile.GetTilePosition() : GridTools::GetOrigin(b.tileNum, tile.GetTilePosition());
}

}  // namespace

void TapBuilding::CopyToButton() {
  if (building == nullptr) return;
  switch (building->GetBuildingType()) {
    case BuildingKind::Warehouse:
      // Nothing to choose but its wiring.
      selectedOption = 1;
      HighLightSameBuilding();
      return;
    case BuildingKind::Spawner: {
      const BuildingFunctionSaveData* data = Data();
      const ItemSO* item = data ? ItemInfo::GetItemInfo(data->GetSaveId()) : nullptr;
      UiText::SetActive(copyItemSection, true);
      if (copyItemSection) {
        engine::Node* picture = copyItemSection->FindChild("Picture");
        if (item) {
          UiText::SetPicture(picture, item->GetSprite());
        } else {
          // Reached when the building has no record or its save id names no item.
          UiText::SetPicture(picture, UiText::kDefaultItemSprite);
        }
      }
      UiText::SetActive(copyRecipeSection, false);
      UiText::SetText(bothCopyLabel, "Wiring and item");
      break;
    }
    default:
      UiText::SetActive(copyRecipeSection, true);
      UiText::SetActive(copyItemSection, false);
      UiText::SetText(bothCopyLabel, "Wiring and recipe");
      break;
  }
  Fire(copyController, "WTCOpen");
}

void TapBuilding::IOCopy() {
  selectedOption = 1;
  HighLightSameBuilding();
}

void TapBuilding::RecipeOrSelectedItemCopy() {
  selectedOption = 2;
  HighLightSameBuilding();
}

void TapBuilding::BothCopy() {
  selectedOption = 0;
  HighLightSameBuilding();
}

void TapBuilding::CloseWhatToCopyMenu() { Fire(copyController, "WTCClose"); }

void TapBuilding::HighLightSameBuilding() {
  if (building == nullptr || !GridData::Exists()) return;
  const int id = building->GetId();
  highlightedTiles.clear();
  // The inspected building is marked first, so that the green marking below can tell its tiles
  // from the others by their blue.
  for (Tile* t : GridTools::GetMultiTiledBuildingTiles(building->GetTileSize(), centralTile)) {
    if (t == nullptr) continue;
    t->SetBlueHighLight();
    highlightedTiles.push_back(t->GetTilePosition());
  }
  std::vector<Tile*> firstTiles;
  for (Tile* t : GridData::GetAllTiles()) {
    if (t->GetBuildingID().id != id) continue;
    if (selectedOption == 2) {
      // SaveIdAt looks records up by first tile, so with option 2 only first tiles are gathered
      // here, and the pass below marks each whole building from its own.
      if (t->GetBuildingID().IsFirstTile()) firstTiles.push_back(t);
    } else if (t->GetHighlightName() != "Blue") {
      // For the wiring, or for both, all other buildings of this id turn green without their
      // settings being compared.
      t->SetGreenHighLight();
      highlightedTiles.push_back(t->GetTilePosition());
    }
  }
  if (selectedOption == 2) {
    const Tile* source = GridData::GetTile(centralTile);
    const int sourceSetting = source ? SaveIdAt(*source) : -1;
    for (Tile* first : firstTiles) {
      // A building that already has the source's recipe or item is marked blue like a finished
      // one, since copying would leave it as it is.
      const bool same = SaveIdAt(*first) == sourceSetting;
      for (Tile* t : GridTools::GetMultiTiledBuildingTiles(building->GetTileSize(), first->GetTilePosition())) {
        if (t == nullptr) continue;
        if (same) {
          t->SetBlueHighLight();
        } else {
          t->SetGreenHighLight();
        }
        // The source's tiles were listed in the first loop and come up again here, so the list may
        // hold a tile twice.
        highlightedTiles.push_back(t->GetTilePosition());
      }
    }
  }
  OpenCopyingScreen();
}

void TapBuilding::OpenCopyingScreen() {
  // Fired for a warehouse as well, though its choosing menu was never opened.
  Fire(copyController, "WTCClose");
  copying = true;
  inAction = false;
  // A fresh recogniser keeps anything begun before the screen opened from running into its first
  // tap.
  tap = TapRecogniser{};
  SlideBack();
  Fire(inspector, "Close");
  if (mainUIHandler_) mainUIHandler_->ShowOutline(kCopyOutline);
  UiText::SetText(copyTitle, "Copying " + (building ? building->GetBuildingName() : std::string()));
  UiText::SetActive(copyScreen, true);
}

void TapBuilding::CopyOnTilePressed(Tile& tile) {
  if (building == nullptr || tile.GetBuildingID().id != building->GetId()) return;
  // A tap on any tile of the target will do; the command and the marking below both start from its
  // first tile.
  const TileKey target = FirstTileOf(tile);
  // Option 0 sets both flags, 1 only the wiring and 2 only the setting. The wiring flag then goes
  // into the command twice, for the inputs and for the output.
  const bool wiring = selectedOption == 0 || selectedOption == 1;
  const bool setting = selectedOption == 0 || selectedOption == 2;
  // When the command is not carried out the target keeps its colour; turning blue is the sign that
  // the copy was made.
  if (!EditPanel::Post(session_, CopyCommand{centralTile, target, setting, wiring, wiring})) return;
  for (Tile* t : GridTools::GetMultiTiledBuildingTiles(building->GetTileSize(), target)) {
    if (t == nullptr) continue;
    t->SetBlueHighLight();
    highlightedTiles.push_back(t->GetTilePosition());
  }
}

void TapBuilding::CloseCopyingScreen() {
  for (TileKey key : highlightedTiles) {
    // The grid may be gone by the time the screen closes; the marks are then simply forgotten.
    if (Tile* t = GridData::Exists() ? GridData::GetTile(key) : nullptr) t->RemoveHighLight();
  }
  highlightedTiles.clear();
  copying = false;
  // From here on the steps of OpenCopyingScreen are reversed: the inspector comes back and the
  // outline and the copy title's screen go.
  inAction = true;
  Fire(inspector, "Open");
  KeepInView();
  if (mainUIHandler_) mainUIHandler_->HideOutline();
  UiText::SetActive(copyScreen, false);
}

}  // namespace game
