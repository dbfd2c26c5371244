/*
 * Creates the placing and removing modes at start-up and connects them to their panels, the undo
 * and redo controls and the frame clock. Both layouts load first, so a fault in either returns
 * before a mode object or binding exists. After that, presses and frames reach the modes through
 * lambdas that hold references to them.
 */
#include "game/editing/PlaceAndRemoveSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/editing/PlaceBuilding.h"
#include "game/editing/RemoveBuilding.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpPlaceAndRemove(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* placingUI = EditPanel::LoadPanel(session, main, "UI/PlacingPanel", fault);
  if (placingUI == nullptr) return fault;
  engine::Node* removingUI = EditPanel::LoadPanel(session, main, "UI/RemovingPanel", fault);
  if (removingUI == nullptr) return fault;

  // No opening control is bound for this mode here, since StartPlacingBuilding needs the id of the
  // building to place.
  auto& place = session.Emplace<PlaceBuilding>(session, &hud, placingUI);
  BindButton(placingUI->FindChild("RotateButton"), [&place] { place.RotateButton(); });
  BindButton(placingUI->FindChild("ConfirmButton"), [&place] { place.ConfirmPlacement(); });
  EditPanel::BindUndoRedo(session, placingUI, [&place] { place.ShowWhatStands(); });

  auto& remove = session.Emplace<RemoveBuilding>(session, &hud, removingUI);
  BindButton(hud.editTools ? hud.editTools->FindChild("RemoveButton") : nullptr, [&remove] { remove.StartRemoving(); });
  BindButton(removingUI->FindChild("ConfirmButton"), [&remove] { remove.ConfirmRemove(); });
  EditPanel::BindUndoRedo(session, removingUI, [&remove] { remove.ShowWhatStands(); });

  session.clock.OnFrame([&place, &remove](float) {
    place.Update();
    remove.Update();
  });
  return {};
}

}  // namespace game
