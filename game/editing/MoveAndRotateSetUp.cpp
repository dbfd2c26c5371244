/*
 * Wires up the moving and rotating modes once at start-up. Both panels load before either mode
 * object is made, then the two objects are pointed at each other so that each can hand the screen
 * over to the other. Taps reach them through a frame callback, button presses through the bound
 * lambdas.
 */
#include "game/editing/MoveAndRotateSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/editing/MoveBuilding.h"
#include "game/editing/RotateBuilding.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpMoveAndRotate(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string error;
  engine::Node* movingUI = EditPanel::LoadPanel(session, main, "UI/MovingPanel", error);
  if (movingUI == nullptr) return error;
  engine::Node* rotateUI = EditPanel::LoadPanel(session, main, "UI/RotatingPanel", error);
  if (rotateUI == nullptr) return error;

  // The lambdas below capture these references, so both objects must stay in place for as long as
  // the controls and the clock can call them.
  auto& move = session.Emplace<MoveBuilding>(session, movingUI, &hud);
  auto& rotate = session.Emplace<RotateBuilding>(session, rotateUI, &hud);
  move.rotateBuilding = &rotate;
  rotate.moveBuilding = &move;

  BindButton(hud.editTools ? hud.editTools->FindChild("MoveButton") : nullptr, [&move] { move.StartMoving(); });
  BindButton(movingUI->FindPath("RotateButton"), [&move] { move.OpenRotate(); });
  BindButton(movingUI->FindPath("ConfirmButton"), [&move] { move.ConfirmMovement(); });
  EditPanel::BindUndoRedo(session, movingUI, [&move] { move.ShowWhatStands(); });

  BindButton(rotateUI->FindPath("TurnButton"), [&rotate] { rotate.RotateButton(); });
  BindButton(rotateUI->FindPath("ClearButton"), [&rotate] { rotate.ClearSelection(); });
  BindButton(rotateUI->FindPath("BackButton"), [&rotate] { rotate.BackToMove(); });
  BindButton(rotateUI->FindPath("ConfirmButton"), [&rotate] { rotate.ConfirmRotating(); });
  EditPanel::BindUndoRedo(session, rotateUI, [&rotate] { rotate.ShowWhatStands(); });

  // Both run each frame; the one whose mode flag is off returns at once.
  session.clock.OnFrame([&move, &rotate](float) {
    move.Update();
    rotate.Update();
  });
  return {};
}

}  // namespace game
