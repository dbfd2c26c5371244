#pragma once
#include <memory>

namespace game {

class BuildingVisualData;
class Inventory;
class Session;
class Tile;

// What the open factory's animation does when a tile's building changes:
// a building placed or loaded on its first tile gets an animated record, a
// cleared one loses it, a turned conveyor's item slots follow, and a
// building taken away hands its items back. The animation, which stands on
// the grid, installs itself here when the main scene is made; a grid
// without it (a tool, a test of the grid alone) animates nothing.
class TileAnimation {
 public:
  virtual ~TileAnimation() = default;
  // Makes and lists the record of the building on `tile`.
  virtual std::shared_ptr<BuildingVisualData> MakeRecord(Tile& tile) = 0;
  virtual void DropRecord(BuildingVisualData& record) = 0;
  // A record moved to `tile` (a moved building), with its state (-1 keeps
  // it): it was taken off the animation lists at the old tile and goes
  // back on them here.
  virtual void AttachRecord(const std::shared_ptr<BuildingVisualData>& record, Tile& tile, int state) = 0;
  virtual void ConveyorTurned(BuildingVisualData& record) = 0;
  virtual void ReturnItems(BuildingVisualData& record, Inventory& stock) = 0;

  // The installed animation of the session, or null.
  static TileAnimation* Of(Session& session);
  static void Install(Session& session, std::unique_ptr<TileAnimation> animation);
};

}  // namespace game
