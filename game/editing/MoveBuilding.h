#pragma once
#include <vector>

#include "engine/Node.h"
#include "game/core/GridSize.h"
#include "game/editing/TapRecogniser.h"

namespace game {

class BuildingSO;
class MainUIHandler;
class RotateBuilding;
class Session;
class Tile;

// The moving mode: a tap picks a building up (blue), the next tap sets it
// down there through the `move` command, keeping its recipe or item, its
// animated state and what it holds but not its hand-made wiring. From here
// the player can switch to the rotating mode and back.
class MoveBuilding {
 public:
  static constexpr const char* kPickHint = "Tap a building to pick it up";
  static constexpr const char* kSetDownHint = "Tap where it goes";

  // `movingUI` is the mode's panel (may be null: the mode still works).
  MoveBuilding(Session& session, engine::Node* movingUI, MainUIHandler* hud);

  void StartMoving();
  void ConfirmMovement();
  void OpenRotate();
  void BackFromRotate();
  // One tap on a tile while the mode is open.
  void Move(Tile& tile);
  // After an undo or redo from the panel: the pick is dropped, since the
  // undone edit may have moved it.
  void ShowWhatStands();

  // Once a frame: reads the touches while the mode is open.
  void Update();

  bool moving = false;
  bool pickingUp = true;
  TapRecogniser tap;
  const BuildingSO* building = nullptr;
  // The picked building's footprint, first tile first.
  std::vector<TileKey> selectedTiles;
  RotateBuilding* rotateBuilding = nullptr;
  engine::Node* movingUI = nullptr;
  engine::Node* hintText = nullptr;

 private:
  void PickUp(Tile& tile);
  void SetDown(Tile& tile);
  void DropPick();
  void ShowHint();

  Session& session_;
  MainUIHandler* hud_;
};

}  // namespace game
