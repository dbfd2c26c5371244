#pragma once
#include <set>

#include "engine/Node.h"
#include "game/core/GridSize.h"
#include "game/editing/TapRecogniser.h"

namespace game {

class BuildingSO;
class MainUIHandler;
class Session;
class Tile;

// The placing mode: the building picked in the build menu goes down on
// each empty tile the player taps, at once, and a tap on a copy put down
// in this go takes it back. The panel shows what this go's copies cost in
// power and, for a building that turns, the facing new copies get.
class PlaceBuilding {
 public:
  // `placingUI` is the mode's panel (may be null: the mode then runs
  // without one).
  PlaceBuilding(Session& session, MainUIHandler* mainUIHandler, engine::Node* placingUI);

  // Opens the mode with the building of this id.
  void StartPlacingBuilding(int id);
  // New one-tile copies face the next way round.
  void RotateButton();
  // Leaves the mode: the copies stay, the layout is stored and saved.
  void ConfirmPlacement();
  // One tap on a tile while the mode is open.
  void Place(Tile& tile);
  // After an undo or redo: the marks, count and power of this go follow
  // what still stands.
  void ShowWhatStands();
  // Once a frame: taps on the map while the mode is open.
  void Update();

  const BuildingSO* building = nullptr;
  bool placing = false;
  int numPlaced = 0;
  double power = 0;
  int rotation = 0;
  TapRecogniser tap;

  engine::Node* placingUI = nullptr;
  engine::Node* titleText = nullptr;
  engine::Node* moneyText = nullptr;
  engine::Node* rotateButton = nullptr;

 private:
  void PutDown(Tile& tile);
  void TakeBack(Tile& tile);
  void MarkCopy(TileKey first);
  void ShowRotation();
  void ShowPower();

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
  // The first tiles this go's copies were put down on; a copy taken back
  // stays listed, so that undoing the take-back makes it this go's again.
  std::set<TileKey> placedThisGo_;
};

}  // namespace game
