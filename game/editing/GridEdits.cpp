/*
 * Carries out edits on the live grid by filling and emptying tiles one at a time. FirstTileOf and
 * TilesOf turn any covered tile into its building's whole footprint, and the edits walk that
 * footprint in order; Move reads the animation and wiring records from its first tile and hands
 * them to the new first tile. FindMoveAnchor tests a target, while Place and Move do not, so the
 * anchor they get must have room for every tile.
 */
#include "game/editing/GridEdits.h"

#include <memory>

#include "game/animation/BuildingVisualData.h"
#include "game/content/BuildingInfo.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/simulation/ChainTracker.h"

namespace game {

namespace GridEdits {

namespace {

// A one-tile building is numbered -1, while a larger one counts from 0, so size 4 gives 0, 1, 2,
// 3.
int FootprintNumber(int size, int i) { return size == 1 ? -1 : i; }

// A tile's highlight, to be put back after a look-up that needs others.
struct Highlight {
  bool on;
  std::string name;
  engine::Color color;
};

}  // namespace

// Numbers -1 and 0 both mean that this tile is itself the first; from 1 up the origin is worked
// out from the number and the position.
TileKey FirstTileOf(const Tile& tile) {
  const TileBuilding b = tile.GetBuildingID();
  return b.tileNum <= 0 ? tile.GetTilePosition() : GridTools::GetOrigin(b.tileNum, tile.GetTilePosition());
}

// An id without a definition counts as size 1, so an empty tile answers with just itself.
std::vector<Tile*> TilesOf(const Tile& tile) {
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(tile.GetBuildingID().id);
  const int size = def ? def->GetTileSize() : 1;
  if (size == 1) return {GridData::GetTile(tile.GetTilePosition())};
  return GridTools::GetMultiTiledBuildingTiles(size, FirstTileOf(tile));
}

void Place(const BuildingSO& building, TileKey anchor, int rotation) {
  const int size = building.GetTileSize();
  std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(size, anchor);
  for (int i = 0; i < size; ++i) {
    const int number = FootprintNumber(size, i);
    tiles[i]->SetBuildingID({building.GetId(), number});
    tiles[i]->SetSprite(building.GetSprite(number));
  }
  // Larger buildings always stand facing up.
  if (size == 1 && rotation != 0) tiles[0]->SetRotation(rotation);
}

void PlaceTurned(const BuildingSO& building, TileKey anchor, const std::vector<int>& rotations) {
  const int size = building.GetTileSize();
  Place(building, anchor, size == 1 && !rotations.empty() ? rotations[0] : 0);
  if (size == 1) return;
  std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(size, anchor);
  // The shorter list ends the loop, so tiles without a facing stay as Place left them, and a tile
  // already facing right is not turned again.
  for (std::size_t i = 0; i < tiles.size() && i < rotations.size(); ++i) {
    if (tiles[i] != nullptr && tiles[i]->GetRotation() != rotations[i]) tiles[i]->SetRotation(rotations[i]);
  }
}

void Remove(const Tile& tile) {
  for (Tile* t : TilesOf(tile)) {
    if (t == nullptr) continue;
    // This must come before the emptying, while the tile still has the building whose items are
    // returned.
    t->ReturnItemsToWarehouse();
    t->SetEmptySprite();
  }
}

void Move(TileKey from, TileKey to) {
  Tile& first = *GridData::GetTile(from);
  const TileBuilding b = first.GetBuildingID();
  const BuildingSO& building = *BuildingInfo::GetBuildingInfo(b.id);
  const int size = building.GetTileSize();
  // Everything the building keeps, taken before its tiles are emptied.
  std::shared_ptr<BuildingVisualData> visual = first.GetVisualDataRef();
  const int state = visual ? visual->GetState() : -1;
  ChainTracker* oldNode = first.GetChainElement();
  // The shared references keep both records alive once the old tiles let go of them; the node is a
  // raw pointer and is not used again after this.
  std::shared_ptr<BuildingFunctionSaveData> wiring = oldNode ? oldNode->GetDataRef() : nullptr;
  const int rotation = first.GetRotation();
  for (Tile* t : TilesOf(first)) {
    t->RemoveHighLight();
    t->SetEmptySprite();
  }
  std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(size, to);
  for (int i = 0; i < size; ++i) {
    const int number = FootprintNumber(size, i);
    tiles[i]->SetBuildingID({b.id, number});
    tiles[i]->SetSprite(building.GetSprite(number));
  }
  // The node is looked up afresh because the old one went with its emptied tile.
  if (ChainTracker* node = tiles[0]->GetChainElement(); node && wiring) node->SetData(wiring, true);
  if (visual) tiles[0]->SetBuildingVisualData(visual, state);
  if (size == 1) tiles[0]->SetRotation(rotation);
}

TileKey FindMoveAnchor(TileKey from, TileKey tapped) {
  Tile& first = *GridData::GetTile(from);
  const BuildingSO& building = *BuildingInfo::GetBuildingInfo(first.GetBuildingID().id);
  // The moving mode marks the picked building blue, and its own marked
  // tiles do not block the first try; whatever marks were there come back.
  std::vector<Tile*> own = TilesOf(first);
  std::vector<Highlight> before;
  for (Tile* t : own) {
    before.push_back({t->highlighted, t->highlightName, t->highlightColor});
    t->SetBlueHighLight();
  }
  TileKey anchor = GridTools::FindPlacementCenter(*GridData::GetTile(tapped), building, true);
  for (std::size_t i = 0; i < own.size(); ++i) {
    own[i]->highlighted = before[i].on;
    own[i]->highlightName = before[i].name;
    own[i]->highlightColor = before[i].color;
  }
  if (anchor == kNoTile) return kNoTile;
  // Another building that happened to be marked must still block.
  for (Tile* t : GridTools::GetMultiTiledBuildingTiles(building.GetTileSize(), anchor)) {
    if (t == nullptr) return kNoTile;
    // Tiles of the moving building pass, since their first tile is `from`: shifting a building by
    // one tile may land on part of its old footprint.
    if (!t->GetBuildingID().IsEmpty() && FirstTileOf(*t) != from) return kNoTile;
  }
  return anchor;
}

}  // namespace GridEdits

}  // namespace game
