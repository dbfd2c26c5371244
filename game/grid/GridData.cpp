/*
 * Stores the current session's tiles, with one list owning them and two lists of plain pointers
 * for lookup and iteration.
 */
#include "game/grid/GridData.h"

#include "game/core/Session.h"

namespace game {

namespace {
GridData::State& Grid() { return Session::Current().Get<GridData::State>(); }
}  // namespace

Tile* GridData::GetTile(TileKey position) {
  if (!IsOnGrid(position)) return nullptr;
  return Grid().byPosition[GridOrderIndex(position)];
}

void GridData::SetTile(TileKey position, std::unique_ptr<Tile> tile) {
  if (!IsOnGrid(position) || !tile) return;
  State& s = Grid();
  // Both plain pointers are taken before the move below empties `tile`; they stay valid because
  // `owned` keeps the object alive.
  s.byPosition[GridOrderIndex(position)] = tile.get();
  s.allTiles.push_back(tile.get());
  s.owned.push_back(std::move(tile));
}

const std::vector<Tile*>& GridData::GetAllTiles() { return Grid().allTiles; }

bool GridData::Exists() { return !Grid().allTiles.empty(); }

}  // namespace game
