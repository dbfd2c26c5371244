#include "game/editing/MoveAndRotateSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditModeTools.h"
#include "game/editing/MoveBuilding.h"
#include "game/editing/RotateBuilding.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

namespace {

// Undo and redo look refused while there is nothing the open factory can
// take back or do again.
template <typename Mode>
void BindHistoryButtons(Session& session, engine::Node* panel, Mode& mode) {
  if (panel == nullptr) return;
  BindCommandButton(panel->FindPath("UndoButton"), [&mode] { mode.UndoButton(); },
                    [&session] { return CanDoCommand(session, UndoCommand{}); });
  BindCommandButton(panel->FindPath("RedoButton"), [&mode] { mode.RedoButton(); },
                    [&session] { return CanDoCommand(session, RedoCommand{}); });
}

}  // namespace

std::string SetUpMoveAndRotate(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string error;
  engine::Node* movingUI = EditModeTools::LoadPanel(session, main, "UI/MovingPanel", error);
  if (movingUI == nullptr) return error;
  engine::Node* rotateUI = EditModeTools::LoadPanel(session, main, "UI/RotatingPanel", error);
  if (rotateUI == nullptr) return error;

  auto& move = session.Emplace<MoveBuilding>(session, movingUI, &hud);
  auto& rotate = session.Emplace<RotateBuilding>(session, rotateUI, &hud);
  move.rotateBuilding = &rotate;
  rotate.moveBuilding = &move;

  BindButton(hud.editTools ? hud.editTools->FindChild("MoveButton") : nullptr, [&move] { move.StartMoving(); });
  BindButton(movingUI->FindPath("RotateButton"), [&move] { move.OpenRotate(); });
  BindButton(movingUI->FindPath("ConfirmButton"), [&move] { move.ConfirmMovement(); });
  BindHistoryButtons(session, movingUI, move);

  BindButton(rotateUI->FindPath("TurnButton"), [&rotate] { rotate.RotateButton(); });
  BindButton(rotateUI->FindPath("ClearButton"), [&rotate] { rotate.ClearSelection(); });
  BindButton(rotateUI->FindPath("BackButton"), [&rotate] { rotate.BackToMove(); });
  BindButton(rotateUI->FindPath("ConfirmButton"), [&rotate] { rotate.ConfirmRotating(); });
  BindHistoryButtons(session, rotateUI, rotate);

  session.clock.OnFrame([&move, &rotate](float) {
    move.Update();
    rotate.Update();
  });
  return {};
}

}  // namespace game
