/*
 * Lets the player select tiles of rotatable buildings and turn them together. The selection is a
 * list of tile keys, and the colours mirror it: green can be selected, blue is selected. Opening
 * the mode or undoing an edit repaints the whole grid from that list, while a tap changes one
 * tile. The moving mode and this one hand over to each other, and the flag checked each frame
 * keeps the closed one from reading touches.
 */
#include "game/editing/RotateBuilding.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditMode.h"
#include "game/editing/EditHistory.h"
#include "game/editing/EditPanel.h"
#include "game/editing/MoveBuilding.h"
#include "game/grid/FingerPos.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"

namespace game {

namespace {

bool Turns(const Tile& tile) {
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(tile.GetBuildingID().id);
  return def != nullptr && def->IsRotatable();
}

}  // namespace

RotateBuilding::RotateBuilding(Session& session, engine::Node* rotateUI, MainUIHandler* hud)
    : rotateUI(rotateUI), session_(session), hud_(hud) {}

void RotateBuilding::StartRotating() {
  // Emptied before the repaint, so that nothing from the last visit comes up blue.
  tiles.clear();
  ShowTurnable();
  tap = {};
  if (rotateUI) rotateUI->Show();
  rotating = true;
  BuildingManager::SetEditing(true);
  session_.Get<OpenEditMode>().mode = EditMode::Rotating;
}

void RotateBuilding::ShowTurnable() {
  GridTools::RemoveAllHighlights(false);
  for (Tile* tile : GridData::GetAllTiles()) {
    if (Turns(*tile)) tile->SetGreenHighLight();
  }
  // A selected tile stays selected while a building that turns stands on it.
  std::erase_if(tiles, [](TileKey key) {
    const Tile* tile = GridData::GetTile(key);
    return tile == nullptr || !Turns(*tile);
  });
  // Blue goes on after the green so that it wins, and the lookup needs no null check because keys
  // without a tile were just erased.
  for (TileKey key : tiles) GridData::GetTile(key)->SetBlueHighLight();
}

void RotateBuilding::Rotate(Tile& tile) {
  const TileKey key = tile.GetTilePosition();
  auto selected = std::find(tiles.begin(), tiles.end(), key);
  if (selected != tiles.end()) {
    tiles.erase(selected);
    tile.SetGreenHighLight();
  } else if (tile.IsHighlighted() && Turns(tile)) {
    tiles.push_back(key);
    tile.SetBlueHighLight();
  } else {
    return;  // nothing here turns: no click
  }
  EditPanel::PlayClick(session_);
}

void RotateBuilding::RotateButton() {
  // The tiles turned by one press turn back with one undo.
  EditHistory::Group group(EditHistory::Of(session_));
  for (TileKey key : tiles) {
    const Tile* tile = GridData::GetTile(key);
    if (tile == nullptr) continue;
    // A quarter turn clockwise: up, right, down, left, up.
    EditPanel::Post(session_, RotateCommand{key, (tile->GetRotation() + 1) % 4});
  }
}

void RotateBuilding::ClearSelection() {
  for (TileKey key : tiles) {
    if (Tile* tile = GridData::GetTile(key)) tile->SetGreenHighLight();
  }
  tiles.clear();
}

void RotateBuilding::BackToMove() {
  // This mode is shut down fully before BackFromRotate shows the other panel and sets the open
  // mode to moving.
  rotating = false;
  tiles.clear();
  GridTools::RemoveAllHighlights(false);
  if (rotateUI) rotateUI->Hide();
  // The editing flag and the outline stay for the moving mode.
  if (moveBuilding) moveBuilding->BackFromRotate();
}

void RotateBuilding::ConfirmRotating() {
  rotating = false;
  tiles.clear();
  EditPanel::Close(session_, hud_, rotateUI);
}

void RotateBuilding::ShowWhatStands() { ShowTurnable(); }

void RotateBuilding::Update() {
  if (!rotating) return;
  const TileKey tapped = tap.Update(session_.touches, session_.pixelsPerPoint, FingerPos::TileKeyUnder);
  if (tapped == kNoTile) return;
  if (Tile* tile = GridData::GetTile(tapped)) Rotate(*tile);
}

}  // namespace game
