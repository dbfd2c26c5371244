#pragma once
#include <vector>

#include "engine/Node.h"
#include "game/core/GridSize.h"
#include "game/editing/TapRecogniser.h"

namespace game {

class MainUIHandler;
class MoveBuilding;
class Session;
class Tile;

// The rotating mode, opened from the moving mode: every tile of a building
// that turns is green, a tap selects it (blue) or lets it go again, and the
// turn control turns each selected tile a quarter clockwise through the
// `rotate` command. The selection stays, so pressing again turns further.
class RotateBuilding {
 public:
  // `rotateUI` is the mode's panel (may be null: the mode still works).
  RotateBuilding(Session& session, engine::Node* rotateUI, MainUIHandler* hud);

  void StartRotating();
  // One tap on a tile while the mode is open.
  void Rotate(Tile& tile);
  void RotateButton();
  void ClearSelection();
  void BackToMove();
  void ConfirmRotating();
  // After an undo or redo from the panel: the greens are rebuilt.
  void ShowWhatStands();

  // Once a frame: reads the touches while the mode is open.
  void Update();

  bool rotating = false;
  TapRecogniser tap;
  // The tiles selected for turning, in the order they were tapped.
  std::vector<TileKey> tiles;
  MoveBuilding* moveBuilding = nullptr;
  engine::Node* rotateUI = nullptr;

 private:
  // Greens every tile of every building that turns, and blue the selected
  // ones that still stand on such a building.
  void ShowTurnable();

  Session& session_;
  MainUIHandler* hud_;
};

}  // namespace game
