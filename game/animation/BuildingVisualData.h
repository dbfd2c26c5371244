#pragma once
#include <memory>

namespace game {

class Tile;
class Inventory;

// The animated state of one building of the open factory: made for the
// building's first tile when it is placed or loaded, dropped when the
// factory is left. The belts and buildings that move items fill it in.
class BuildingVisualData {
 public:
  explicit BuildingVisualData(Tile* tile) : tile(tile) {}
  virtual ~BuildingVisualData() = default;

  // Moves to a new first tile (a moved building).
  void AttachTile(Tile* newTile) { tile = newTile; }
  void SetState(int newState) { state = newState; }
  // The conveyor under the record was turned: its item slots follow.
  virtual void ConveyorRotated() {}
  // Empties what the building holds into a stock (the factory's own).
  virtual void ReturnItemsTo(Inventory& /*stock*/) {}

  Tile* tile;
  int state = -1;
};

// The animated records of the open factory.
class VisualRecords {
 public:
  static void Add(const std::shared_ptr<BuildingVisualData>& record);
  static void Remove(const BuildingVisualData* record);
  static void Clear();
  static std::size_t Count();
};

}  // namespace game
