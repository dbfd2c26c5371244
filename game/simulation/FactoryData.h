#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "game/simulation/BuildingData.h"
#include "game/simulation/Inventory.h"
#include "game/simulation/UpdateData.h"

namespace game {

// One factory: its layout, its own stock, its chain graph and its power use.
class FactoryData {
 public:
  static constexpr const char* kDefaultIconPath = "Icons/DefaultItemIcon";

  // A new, empty, inactive factory named "Factory: " and id + 1.
  explicit FactoryData(int id = 0);
  // A factory as a save holds it, to be filled in by the loader: unlike a
  // new one it leaves the active list alone (the start rebuilds the list
  // from the flags).
  static FactoryData Restored(int id);

  // Switches the factory on or off and keeps the active list in step; the
  // power figures are the factory screen's business.
  void SetActiveFactory(bool active);
  // The picture at iconPath.
  engine::SpriteRef GetIcon() const;

  std::string iconPath = kDefaultIconPath;
  int id = 0;
  bool isActiveFactory = false;
  BuildingData buildingData;
  Inventory inventory;
  std::string factoryName;
  std::shared_ptr<UpdateData> updateData;  // shared: its rate model points back at it
  double power = 0;

 private:
  struct Quiet {};
  FactoryData(int id, Quiet);
};

}  // namespace game
