/*
 * Shared steps of an editing mode's panel: loading it, opening and closing the mode, wiring its
 * undo and redo buttons, and turning a tap into a tile. Open and Close are a pair that set and
 * reset the same state: the HUD, the panel, the session's open mode and the building manager's
 * editing flag. Close also clears the highlights and stores the open factory's tiles.
 */
#include "game/editing/EditPanel.h"

#include "engine/Layout.h"
#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/editing/EditCommands.h"
#include "game/editing/TapRecogniser.h"
#include "game/grid/FingerPos.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/services/ButtonBinding.h"
#include "game/services/ErrorPopup.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/SoundManager.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace EditPanel {

// The caller gets a plain pointer while the main screen's node takes over the loaded tree. A null
// return means `fault` holds the loader's message and nothing was added.
engine::Node* LoadPanel(Session& session, engine::Node& main, std::string_view path, std::string& fault) {
  engine::LayoutResult layout = engine::LoadLayout(session.content, path);
  if (!layout.root) {
    fault = layout.error;
    return nullptr;
  }
  engine::Node* popUps = main.FindChild("ErrorMenu");
  engine::Node* panel = main.AddChild(std::move(layout.root), popUps ? popUps->SiblingIndex() : -1);
  panel->Hide();
  return panel;
}

// Joins the sign, the displayed number and a sprite tag, in that order. The sign is written as
// given, so a caller passing '-' should pass the power without its own minus.
std::string PowerText(char sign, double power) {
  // Appended, not added: gcc 12 warns falsely (-Wrestrict) on a literal
  // plus a string once inlined.
  std::string text(1, sign);
  text += NumberHandler::GetDisplay(power, 1);
  text += "<sprite=1>";
  return text;
}

void PlayClick(Session& session) {
  if (SoundManager* sound = session.Find<SoundManager>()) sound->PlayButtonClick();
}

void Open(Session& session, MainUIHandler* hud, engine::Node* panel, EditMode mode, engine::Color outline) {
  if (hud) {
    hud->HideMainButtons();
    hud->ShowOutline(outline);
  }
  if (panel) panel->Show();
  session.Get<OpenEditMode>().mode = mode;
  BuildingManager::SetEditing(true);
}

// Works with a null `hud` or `panel`, and without a grid or an open factory: each of those steps
// is skipped on its own, and the mode and editing flag are reset regardless.
void Close(Session& session, MainUIHandler* hud, engine::Node* panel) {
  session.Get<OpenEditMode>().mode = EditMode::None;
  BuildingManager::SetEditing(false);
  if (hud) {
    hud->HideOutline();
    hud->ShowMainButtons();
  }
  if (panel) panel->Hide();
  if (GridData::Exists()) GridTools::RemoveAllHighlights(false);
  if (FactoryData* open = FactoryManager::GetOpenFactoryData()) open->buildingData.SaveAllTiles();
}

// The button callbacks keep `session` by reference, so it must outlive them, but hold their own
// copies of `refresh`, which may be empty. It runs only after a command that was done.
void BindUndoRedo(Session& session, engine::Node* panel, std::function<void()> refresh) {
  if (panel == nullptr) return;
  // A refused one changes nothing, so there is nothing to show again.
  BindCommandButton(panel->FindChild("UndoButton"),
                    [&session, refresh] {
                      if (Post(session, UndoCommand{}) && refresh) refresh();
                    },
                    [&session] { return CanDoCommand(session, UndoCommand{}); });
  BindCommandButton(panel->FindChild("RedoButton"),
                    [&session, refresh] {
                      if (Post(session, RedoCommand{}) && refresh) refresh();
                    },
                    [&session] { return CanDoCommand(session, RedoCommand{}); });
}

// Passes the current touches to the recogniser on each call, so `tap` must be the same object from
// call to call. Null means no tile was tapped, or the grid gave none for that key.
Tile* TappedTile(Session& session, TapRecogniser& tap) {
  const TileKey tapped = tap.Update(session.touches, session.pixelsPerPoint, FingerPos::TileKeyUnder);
  return tapped == kNoTile ? nullptr : GridData::GetTile(tapped);
}

// True only on the building's first tile. If building 7 starts at (2, 3) and also covers (3, 3),
// asking for 7 at (3, 3) gives false, as does a key without a tile.
bool HoldsFirstTile(TileKey first, int buildingId) {
  const Tile* tile = GridData::GetTile(first);
  return tile != nullptr && tile->GetBuildingID().id == buildingId && tile->GetBuildingID().IsFirstTile();
}

}  // namespace EditPanel

}  // namespace game
