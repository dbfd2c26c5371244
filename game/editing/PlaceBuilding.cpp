/*
 * Runs one go of putting down copies of a single building. Opening the mode resets the go's state;
 * a recognised tap goes to Place, which posts a place or a remove command, and the count, power
 * figure and green marks are then brought up to date. The green mark is what tells this go's
 * copies from older buildings, so the marks must match what stands. After an undo or redo they are
 * rebuilt from the listed first tiles.
 */
#include "game/editing/PlaceBuilding.h"

#include <string>

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditHistory.h"
#include "game/editing/EditPanel.h"
#include "game/editing/GridEdits.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace {

constexpr engine::Color kPlacingOutline{0, 255, 0, 255};

}  // namespace

PlaceBuilding::PlaceBuilding(Session& session, MainUIHandler* mainUIHandler, engine::Node* placingUI)
    : placingUI(placingUI), session_(session), mainUIHandler_(mainUIHandler) {
  if (placingUI == nullptr) return;
  titleText = placingUI->FindChild("Title");
  moneyText = placingUI->FindChild("PowerText");
  rotateButton = placingUI->FindChild("RotateButton");
  placingUI->Hide();
}

void PlaceBuilding::StartPlacingBuilding(int id) {
  const BuildingSO* picked = BuildingInfo::GetBuildingInfo(id);
  // An unknown id or an edit mode already open leaves everything as it was, so a go in progress is
  // not reset.
  if (picked == nullptr || session_.Get<OpenEditMode>().mode != EditMode::None) return;
  building = picked;
  placing = true;
  rotation = 0;
  numPlaced = 0;
  power = 0;
  placedThisGo_.clear();
  tap = TapRecogniser{};  // the press that opened the mode is no tap on the map
  if (rotateButton) {
    if (building->IsRotatable()) {
      rotateButton->Show();
      ShowRotation();
    } else {
      rotateButton->Hide();
    }
  }
  if (titleText) titleText->SetText("Placing " + building->GetBuildingName());
  if (moneyText) moneyText->SetText("-0<sprite=1>");
  EditPanel::Open(session_, mainUIHandler_, placingUI, EditMode::Placing, kPlacingOutline);
}

void PlaceBuilding::RotateButton() {
  rotation = (rotation + 1) % 4;
  ShowRotation();
}

void PlaceBuilding::ConfirmPlacement() {
  if (!placing) return;
  power = 0;
  placing = false;
  numPlaced = 0;
  placedThisGo_.clear();
  EditPanel::Close(session_, mainUIHandler_, placingUI);
}

void PlaceBuilding::Place(Tile& tile) {
  if (building == nullptr) return;
  const bool empty = tile.GetBuildingID().IsEmpty();
  // Only empty tiles and this go's copies answer a tap.
  if (!empty && !tile.IsHighlighted()) return;
  EditPanel::PlayClick(session_);
  if (empty) {
    PutDown(tile);
  } else {
    TakeBack(tile);
  }
  // Worked out anew from the count, so a refused edit changes nothing: three copies of a building
  // with power 20 give 60.
  power = building->GetPower() * numPlaced;
  ShowPower();
}

void PlaceBuilding::PutDown(Tile& tile) {
  if (!EditPanel::Post(session_, PlaceCommand{building->GetId(), tile.GetTilePosition(), rotation})) return;
  // A larger building may have gone to a spot beside the tap: the edit
  // just made names its first tile.
  const Edit* made = EditHistory::Of(session_).LastEdit(FactoryManager::GetActiveFactory());
  if (made == nullptr) return;
  // The set holds a tile once, so placing again where a copy was taken back adds no second entry.
  placedThisGo_.insert(made->to);
  MarkCopy(made->to);
  ++numPlaced;
}

void PlaceBuilding::TakeBack(Tile& tile) {
  // The footprint is read before the command, because afterwards the tiles no longer carry the
  // building that links them.
  const std::vector<Tile*> tiles = GridEdits::TilesOf(tile);
  if (!EditPanel::Post(session_, RemoveCommand{tile.GetTilePosition()})) return;
  for (Tile* t : tiles) {
    if (t) t->RemoveHighLight();
  }
  --numPlaced;
}

void PlaceBuilding::MarkCopy(TileKey first) {
  for (Tile* t : GridTools::GetMultiTiledBuildingTiles(building->GetTileSize(), first)) {
    if (t) t->SetGreenHighLight();
  }
}

void PlaceBuilding::ShowWhatStands() {
  if (!placing || building == nullptr) return;
  GridTools::RemoveAllHighlights(false);
  // Counts from zero, since an undo may have taken a copy away and a redo may have brought one
  // back.
  numPlaced = 0;
  for (TileKey first : placedThisGo_) {
    if (!EditPanel::HoldsFirstTile(first, building->GetId())) continue;
    MarkCopy(first);
    ++numPlaced;
  }
  power = building->GetPower() * numPlaced;
  ShowPower();
}

void PlaceBuilding::Update() {
  if (!placing) return;
  if (Tile* tile = EditPanel::TappedTile(session_, tap)) Place(*tile);
}

void PlaceBuilding::ShowRotation() {
  if (engine::Node* label = rotateButton ? rotateButton->FindChild("Label") : nullptr) {
    // Facings 0 to 3 use sprites 2 to 5, so facing 1 shows sprite 3.
    label->SetText("<sprite=" + std::to_string(rotation + 2) + ">");
  }
}

void PlaceBuilding::ShowPower() {
  if (moneyText) moneyText->SetText(EditPanel::PowerText('-', power));
}

}  // namespace game
