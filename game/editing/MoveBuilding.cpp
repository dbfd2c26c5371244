#include "game/editing/MoveBuilding.h"

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditMode.h"
#include "game/editing/EditPanel.h"
#include "game/editing/GridEdits.h"
#include "game/editing/RotateBuilding.h"
#include "game/grid/FingerPos.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/services/MainUIHandler.h"

namespace game {

namespace {
constexpr engine::Color kMovingOutline{0, 0, 255, 255};
}

MoveBuilding::MoveBuilding(Session& session, engine::Node* movingUI, MainUIHandler* hud)
    : movingUI(movingUI), hintText(movingUI ? movingUI->FindDescendant("Hint") : nullptr), session_(session), hud_(hud) {}

void MoveBuilding::StartMoving() {
  EditPanel::Open(session_, hud_, movingUI, EditMode::Moving, kMovingOutline);
  // The panel opens picking, as it does on the way back from rotating.
  BackFromRotate();
}

void MoveBuilding::BackFromRotate() {
  moving = true;
  pickingUp = true;
  selectedTiles.clear();
  // A finger that was down when the mode opened is not a tap in it.
  tap = {};
  ShowHint();
  if (movingUI) movingUI->Show();
  session_.Get<OpenEditMode>().mode = EditMode::Moving;
}

void MoveBuilding::ConfirmMovement() {
  moving = false;
  pickingUp = true;
  selectedTiles.clear();
  EditPanel::Close(session_, hud_, movingUI);
}

void MoveBuilding::OpenRotate() {
  moving = false;
  pickingUp = true;
  selectedTiles.clear();
  GridTools::RemoveAllHighlights(false);
  if (movingUI) movingUI->Hide();
  // The editing flag and the outline stay for the rotating mode.
  if (rotateBuilding) rotateBuilding->StartRotating();
}

void MoveBuilding::Move(Tile& tile) {
  if (pickingUp) PickUp(tile);
  else SetDown(tile);
  ShowHint();
}

void MoveBuilding::PickUp(Tile& tile) {
  selectedTiles.clear();
  building = BuildingInfo::GetBuildingInfo(tile.GetBuildingID().id);
  if (building == nullptr) return;  // an empty tile: no click
  EditPanel::PlayClick(session_);
  for (Tile* t : GridEdits::TilesOf(tile)) {
    if (t == nullptr) continue;
    t->SetBlueHighLight();
    selectedTiles.push_back(t->GetTilePosition());
  }
  pickingUp = false;
}

void MoveBuilding::SetDown(Tile& tile) {
  const TileKey at = tile.GetTilePosition();
  if (selectedTiles.empty() || at == selectedTiles.front()) {
    EditPanel::PlayClick(session_);
    DropPick();
    return;
  }
  // Another building stands there: the pick stays, and no click.
  if (!tile.GetBuildingID().IsEmpty() && !tile.IsHighlighted()) return;
  EditPanel::PlayClick(session_);
  if (EditPanel::Post(session_, MoveCommand{selectedTiles.front(), at})) DropPick();
}

void MoveBuilding::DropPick() {
  // Only the pick is marked in this mode.
  GridTools::RemoveAllHighlights(false);
  selectedTiles.clear();
  pickingUp = true;
}

void MoveBuilding::ShowWhatStands() {
  DropPick();
  ShowHint();
}

void MoveBuilding::ShowHint() {
  if (hintText) hintText->SetText(pickingUp ? kPickHint : kSetDownHint);
}

void MoveBuilding::Update() {
  if (!moving) return;
  const TileKey tapped = tap.Update(session_.touches, session_.pixelsPerPoint, FingerPos::TileKeyUnder);
  if (tapped == kNoTile) return;
  if (Tile* tile = GridData::GetTile(tapped)) Move(*tile);
}

}  // namespace game
