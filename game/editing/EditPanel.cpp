#include "game/editing/EditPanel.h"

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
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace EditPanel {

namespace {

template <typename C>
void Post(Session& session, const C& command, const std::function<void()>& refresh) {
  CommandResult result = DoCommand(session, command);
  if (!result) {
    ErrorPopup::Show(session, result.reason);
    return;
  }
  if (refresh) refresh();
}

}  // namespace

void Open(Session& session, MainUIHandler* hud, engine::Node* panel, EditMode mode, engine::Color outline) {
  if (hud) {
    hud->HideMainButtons();
    hud->ShowOutline(outline);
  }
  if (panel) panel->Show();
  session.Get<OpenEditMode>().mode = mode;
  BuildingManager::SetEditing(true);
}

void Close(Session& session, MainUIHandler* hud, engine::Node* panel) {
  session.Get<OpenEditMode>().mode = EditMode::None;
  BuildingManager::SetEditing(false);
  if (hud) {
    hud->HideOutline();
    hud->ShowMainButtons();
  }
  if (panel) panel->Hide();
  if (GridData::Exists()) GridTools::RemoveAllHighlights(false);
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  auto open = data->factories.find(FactoryManager::GetActiveFactory());
  if (open != data->factories.end()) open->second.buildingData.SaveAllTiles();
}

void BindUndoRedo(Session& session, engine::Node* panel, std::function<void()> refresh) {
  if (panel == nullptr) return;
  BindCommandButton(panel->FindChild("UndoButton"), [&session, refresh] { Post(session, UndoCommand{}, refresh); },
                    [&session] { return CanDoCommand(session, UndoCommand{}); });
  BindCommandButton(panel->FindChild("RedoButton"), [&session, refresh] { Post(session, RedoCommand{}, refresh); },
                    [&session] { return CanDoCommand(session, RedoCommand{}); });
}

Tile* TappedTile(Session& session, TapRecogniser& tap) {
  const TileKey tapped = tap.Update(session.touches, session.pixelsPerPoint, FingerPos::TileKeyUnder);
  return tapped == kNoTile ? nullptr : GridData::GetTile(tapped);
}

bool HoldsFirstTile(TileKey first, int buildingId) {
  const Tile* tile = GridData::GetTile(first);
  return tile != nullptr && tile->GetBuildingID().id == buildingId && tile->GetBuildingID().IsFirstTile();
}

}  // namespace EditPanel

}  // namespace game
