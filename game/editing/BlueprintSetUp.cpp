/*
 * Loads the panel first and stops with the layout's fault when that fails, so no control is bound
 * to a mode without a panel. Otherwise it makes one BlueprintMode in the session and ties the
 * buttons, undo and redo, and the frame clock to it.
 */
#include "game/editing/BlueprintSetUp.h"

#include "game/core/Session.h"
#include "game/editing/BlueprintMode.h"
#include "game/editing/EditPanel.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpBlueprints(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* panel = EditPanel::LoadPanel(session, main, "UI/BlueprintPanel", fault);
  if (panel == nullptr) return fault;
  // The callbacks below hold a reference to this object, so it must live as long as they can be
  // called.
  auto& mode = session.Emplace<BlueprintMode>(session, &hud, panel);
  BindButton(hud.editTools ? hud.editTools->FindChild("BlueprintButton") : nullptr, [&mode] { mode.Start(); });
  BindButton(panel->FindPath("Buttons/CopyButton"), [&mode] { mode.Copy(); });
  BindButton(panel->FindPath("Buttons/PasteButton"), [&mode] { mode.PasteText(); });
  BindButton(panel->FindPath("Buttons/CopyTextButton"), [&mode] { mode.CopyText(); });
  BindCommandButton(panel->FindPath("Buttons/PlaceButton"), [&mode] { mode.Place(); }, [&mode] { return mode.fits; });
  BindButton(panel->FindPath("Buttons/BackButton"), [&mode] { mode.Back(); });
  EditPanel::BindUndoRedo(session, panel->FindChild("Buttons"), [&mode] { mode.ShowWhatStands(); });
  session.clock.OnFrame([&mode](float) { mode.Update(); });
  return {};
}

}  // namespace game
