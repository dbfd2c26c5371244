/*
 * Helpers for editing modes that load a hidden panel, play the click and close the mode. Closing
 * reverses the mode's screen state and stores the open factory's tiles, whether or not anything
 * was edited.
 */
#include "game/editing/EditModeTools.h"

#include "engine/Layout.h"
#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/editing/EditMode.h"
#include "game/grid/GridTools.h"
#include "game/services/MainUIHandler.h"
#include "game/services/SoundManager.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace EditModeTools {

namespace {

// Stores every tile of the open factory's layout and saves the game.
void StoreOpenLayout() {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  // The active factory may have no entry in the data; then nothing is stored.
  auto it = data->factories.find(FactoryManager::GetActiveFactory());
  if (it != data->factories.end()) it->second.buildingData.SaveAllTiles();
}

}  // namespace

engine::Node* LoadPanel(Session& session, engine::Node& main, const char* layout, std::string& error) {
  engine::LayoutResult loaded = engine::LoadLayout(session.content, layout);
  // On failure the main screen is left untouched, since the panel is added only after this check.
  if (!loaded.root) {
    error = loaded.error;
    return nullptr;
  }
  // Taking the pop-up's own index puts the panel before it among the children; without a pop-up
  // the index is -1.
  engine::Node* popUps = main.FindChild("ErrorMenu");
  engine::Node* panel = main.AddChild(std::move(loaded.root), popUps ? popUps->SiblingIndex() : -1);
  panel->Hide();
  return panel;
}

void PlayClick(Session& session) {
  if (SoundManager* sound = session.Find<SoundManager>()) sound->PlayButtonClick();
}

// Both `hud` and `panel` may be null; the editing flag, the highlights, the layout and the open
// mode are still dealt with.
void CloseEditing(Session& session, MainUIHandler* hud, engine::Node* panel) {
  BuildingManager::SetEditing(false);
  GridTools::RemoveAllHighlights(false);
  StoreOpenLayout();
  if (hud) {
    hud->HideOutline();
    hud->ShowMainButtons();
  }
  if (panel) panel->Hide();
  session.Get<OpenEditMode>().mode = EditMode::None;
}

}  // namespace EditModeTools

}  // namespace game
