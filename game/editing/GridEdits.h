#pragma once
#include <vector>

#include "game/content/BuildingSO.h"
#include "game/core/GridSize.h"

namespace game {

class Tile;

// The edits of the open factory's grid as the editing modes make them,
// through the tiles' own operations: the chain graph, power and conveyor
// links follow from those. Callers have checked that the edit fits.
namespace GridEdits {

// The first tile of the building covering `tile` (an occupied tile).
TileKey FirstTileOf(const Tile& tile);
// The footprint tiles of the building covering `tile`, first tile first.
std::vector<Tile*> TilesOf(const Tile& tile);

// Sets the building down with its first tile at `anchor`; a one-tile
// building is then turned to `rotation` (which re-links a conveyor).
void Place(const BuildingSO& building, TileKey anchor, int rotation);

// Sets the building down as Place does, each footprint tile then turned
// to its facing in `rotations` (footprint order): a larger building's
// tiles may face apart.
void PlaceTurned(const BuildingSO& building, TileKey anchor, const std::vector<int>& rotations);

// Takes the building covering `tile` away: what it held goes to the open
// factory's stock, then each tile is emptied with its chain-graph node.
void Remove(const Tile& tile);

// Moves the building whose first tile is `from` to the first tile `to`.
// It keeps its animated record and state and its wiring record (which
// forgets its hand-made wires), and a one-tile building its rotation. The
// old tiles are emptied only after all of that is taken, so the new
// footprint may overlap the old one.
void Move(TileKey from, TileKey to);

// Where a larger building picked up at `from` goes when set down by a tap
// on `tapped`: its own tiles do not block the first try. (-1, -1) when it
// fits nowhere near.
TileKey FindMoveAnchor(TileKey from, TileKey tapped);

}  // namespace GridEdits

}  // namespace game
