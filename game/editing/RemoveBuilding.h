#pragma once
#include <map>

#include "engine/Node.h"
#include "game/core/GridSize.h"
#include "game/editing/TapRecogniser.h"

namespace game {

class MainUIHandler;
class Session;
class Tile;

// The removing mode: taps mark whole buildings red and unmark them, the
// panel shows the power the marked ones would free, and confirming takes
// them all away (what they held goes to the factory's stock).
class RemoveBuilding {
 public:
  // `removingUI` is the mode's panel (may be null).
  RemoveBuilding(Session& session, MainUIHandler* mainUIHandler, engine::Node* removingUI);

  void StartRemoving();
  // Takes every marked building away and leaves the mode; the layout is
  // stored and saved.
  void ConfirmRemove();
  // One tap on a tile while the mode is open.
  void Remove(Tile& tile);
  // After an undo or redo: a mark whose building changed or went is
  // dropped, and the power figure follows.
  void ShowWhatStands();
  // Once a frame: taps on the map while the mode is open.
  void Update();

  bool removing = false;
  double power = 0;
  TapRecogniser tap;

  engine::Node* removingUI = nullptr;
  engine::Node* moneyText = nullptr;

 private:
  void Mark(TileKey first, int buildingId);
  void ShowPower();

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
  // The marked buildings: first tile and building id.
  std::map<TileKey, int> marked_;
};

}  // namespace game
