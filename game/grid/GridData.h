#pragma once
#include <memory>
#include <vector>

#include "game/core/GridSize.h"
#include "game/grid/Tile.h"

namespace game {

// The live tiles of the open factory's grid, by position and in creation
// order (column by column from x = 0, each column from y = 0 up).
class GridData {
 public:
  static Tile* GetTile(TileKey position);
  static void SetTile(TileKey position, std::unique_ptr<Tile> tile);
  static const std::vector<Tile*>& GetAllTiles();
  static int GetGridWidth() { return gridWidth; }
  static int GetGridHeight() { return gridHeight; }
  static bool Exists();

  struct State {
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> allTiles;
    std::vector<Tile*> byPosition = std::vector<Tile*>(gridTileCount, nullptr);
  };
};

}  // namespace game
