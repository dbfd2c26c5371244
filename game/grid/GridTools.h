#pragma once
#include <vector>

#include "game/content/BuildingSO.h"
#include "game/core/GridSize.h"

namespace game {

class Tile;

// A building covers its tile count along a square spiral from its first
// tile: up first, then clockwise (1 tile: the anchor; 2: anchor and the
// tile above; 4: a 2 x 2 block, anchor bottom-left; 9: a 3 x 3 block
// around the anchor). The footprint depends on the count alone.
class GridTools {
 public:
  // Offset of footprint tile `tileNum` from the first tile.
  static TileKey FootprintOffset(int tileNum);
  // The footprint's tiles in order; null where it leaves the grid.
  static std::vector<Tile*> GetMultiTiledBuildingTiles(int numTiles, TileKey position);
  // Blocked footprint positions: (-1, -1) for each off the grid, and the
  // occupied ones (a highlighted one only when `includeHighlighted`).
  static std::vector<TileKey> GetCollisions(int numTiles, TileKey position, bool includeHighlighted = true);
  // The first tile of a building of which `position` is tile `tileNum`.
  static TileKey GetOrigin(int tileNum, TileKey position);
  // Where the first tile goes when the player taps `tile`, or (-1, -1).
  static TileKey FindPlacementCenter(const Tile& tile, const BuildingSO& building, bool moving);
  static void RemoveAllHighlights(bool andBuildings);
};

}  // namespace game
