#pragma once
#include <vector>

#include "game/core/GridSize.h"

namespace game {

class BuildingSO;

// A conveyor a building can be wired to, and how many tiles out it lies.
struct ReachableConveyor {
  TileKey tile = kNoTile;
  int distance = 0;
  bool operator==(const ReachableConveyor&) const = default;
};

// A plain conveyor's own tile, where a wire may end.
bool TakesAWire(TileKey pos);

// The conveyors a building whose first tile is `firstTile` can reach, in
// scan order: from each footprint tile in footprint order, in each
// direction (up, right, down, left) that leaves the footprint, one to
// three tiles out, passing over whatever stands between. Only a plain
// conveyor's first tile counts, never a splitter. A conveyor reached more
// than once is listed each time.
std::vector<ReachableConveyor> ReachableConveyors(TileKey firstTile);
// The distance a wire to `conveyor` would have (the last scan that reached
// it, as its label shows), or 0 when it is out of reach.
int WireDistance(const std::vector<ReachableConveyor>& reachable, TileKey conveyor);

// How many inputs and outputs a building takes: crafters and power plants
// 2 x ceil(sqrt(tiles)) inputs and an output, warehouses as many inputs
// and no output, spawners an output only, conveyors neither.
struct WiringLimits {
  int maxInputs = 0;
  int maxOutputs = 0;
};
WiringLimits LimitsOf(const BuildingSO& building);

}  // namespace game
