/*
 * Derives building footprints from one spiral walk and uses them to test, find and clear building
 * sites. Every footprint query starts a fresh Spiral at (0, 0), so the same tile number gives the
 * same offset throughout.
 */
#include "game/grid/GridTools.h"

#include "game/grid/GridData.h"

namespace game {

namespace {

// Walks the spiral: one step in the current direction, turning clockwise
// each time a step goes past the extreme reached so far that way.
class Spiral {
 public:
  TileKey Offset() const { return {dx_, dy_}; }
  // The offsets run (0,0), (0,1), (1,1), (1,0), (1,-1), (0,-1), (-1,-1), (-1,0), (-1,1). The turn
  // comes only after passing the old extreme, so each lap grows around the last one.
  void Step() {
    switch (direction_) {
      case 0: if (++dy_ > maxY_) { maxY_ = dy_; direction_ = 1; } break;
      case 1: if (++dx_ > maxX_) { maxX_ = dx_; direction_ = 2; } break;
      case 2: if (--dy_ < minY_) { minY_ = dy_; direction_ = 3; } break;
      default: if (--dx_ < minX_) { minX_ = dx_; direction_ = 0; } break;
    }
  }

 private:
  int dx_ = 0, dy_ = 0, direction_ = 0;
  int maxY_ = 0, maxX_ = 0, minY_ = 0, minX_ = 0;
};

TileKey Add(TileKey a, TileKey b) { return {a.first + b.first, a.second + b.second}; }

}  // namespace

TileKey GridTools::FootprintOffset(int tileNum) {
  Spiral spiral;
  for (int i = 0; i < tileNum; ++i) spiral.Step();
  return spiral.Offset();
}

std::vector<Tile*> GridTools::GetMultiTiledBuildingTiles(int numTiles, TileKey position) {
  std::vector<Tile*> tiles;
  Spiral spiral;
  for (int i = 0; i < numTiles; ++i, spiral.Step()) tiles.push_back(GridData::GetTile(Add(position, spiral.Offset())));
  return tiles;
}

// An empty result means the building fits. Positions off the grid block it whatever
// `includeHighlighted` says.
std::vector<TileKey> GridTools::GetCollisions(int numTiles, TileKey position, bool includeHighlighted) {
  std::vector<TileKey> blocked;
  Spiral spiral;
  for (int i = 0; i < numTiles; ++i, spiral.Step()) {
    TileKey p = Add(position, spiral.Offset());
    const Tile* tile = GridData::GetTile(p);
    if (tile == nullptr) {
      blocked.push_back(kNoTile);
    } else if (!tile->GetBuildingID().IsEmpty() && (includeHighlighted || !tile->IsHighlighted())) {
      blocked.push_back(p);
    }
  }
  return blocked;
}

TileKey GridTools::GetOrigin(int tileNum, TileKey position) {
  TileKey offset = FootprintOffset(tileNum);
  return {position.first - offset.first, position.second - offset.second};
}

// Tries the tapped tile as the first tile, then the other footprint tiles in spiral order. While
// moving, highlighted buildings do not block the first try, but they do block the later ones.
TileKey GridTools::FindPlacementCenter(const Tile& tile, const BuildingSO& building, bool moving) {
  const int size = building.GetTileSize();
  if (GetCollisions(size, tile.GetTilePosition(), !moving).empty()) return tile.GetTilePosition();
  std::vector<Tile*> around = GetMultiTiledBuildingTiles(size, tile.GetTilePosition());
  // Index 0 is the tapped tile, which has just been tried.
  for (std::size_t i = 1; i < around.size(); ++i) {
    if (around[i] == nullptr) break;  // the footprint left the grid
    if (GetCollisions(size, around[i]->GetTilePosition(), true).empty()) return around[i]->GetTilePosition();
  }
  return kNoTile;
}

void GridTools::RemoveAllHighlights(bool andBuildings) {
  for (Tile* tile : GridData::GetAllTiles()) {
    if (andBuildings && tile->IsHighlighted()) {
      // Items go back first, because SetEmptySprite drops the record they are returned from. The
      // highlight is removed last, since the test above reads it.
      tile->ReturnItemsToWarehouse();
      tile->SetEmptySprite();
    }
    tile->RemoveHighLight();
  }
}

}  // namespace game
