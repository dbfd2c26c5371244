/*
 * Works out which conveyors a building can be wired to, how far each lies and how many wires its
 * kind allows. ReachableConveyors walks outward from the footprint and keeps the tiles that pass
 * TakesAWire. WireDistance then reads a distance back from that list without scanning again, so
 * the list must come from a scan of the same building.
 */
#include "game/editing/WiringScan.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"
#include "game/content/BuildingSO.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/simulation/BalanceVariables.h"

namespace game {

bool TakesAWire(TileKey pos) {
  const Tile* tile = GridData::GetTile(pos);
  if (tile == nullptr || !tile->GetBuildingID().IsFirstTile()) return false;
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(tile->GetBuildingID().id);
  return def != nullptr && def->GetBuildingType() == BuildingKind::Conveyor && !def->IsSplitter();
}

std::vector<ReachableConveyor> ReachableConveyors(TileKey firstTile) {
  std::vector<ReachableConveyor> found;
  const Tile* first = GridData::GetTile(firstTile);
  const BuildingSO* def = first ? BuildingInfo::GetBuildingInfo(first->GetBuildingID().id) : nullptr;
  // A position off the grid, or a building id without a definition, gives an empty list.
  if (def == nullptr) return found;
  const int size = def->GetTileSize();
  std::vector<TileKey> footprint;
  for (int i = 0; i < size; ++i) {
    const TileKey offset = GridTools::FootprintOffset(i);
    footprint.push_back({firstTile.first + offset.first, firstTile.second + offset.second});
  }
  auto inFootprint = [&](TileKey k) { return std::find(footprint.begin(), footprint.end(), k) != footprint.end(); };
  static constexpr int kDx[] = {0, 1, 0, -1}, kDy[] = {1, 0, -1, 0};  // up, right, down, left
  for (TileKey from : footprint) {
    for (int dir = 0; dir < 4; ++dir) {
      // Only directions that leave the footprint are scanned: in a two-tile building the first
      // tile skips up and the second skips down.
      if (inFootprint({from.first + kDx[dir], from.second + kDy[dir]})) continue;
      for (int d = 1; d <= 3; ++d) {
        const TileKey at{from.first + kDx[dir] * d, from.second + kDy[dir] * d};
        // Further steps the same way would stay off the grid, so this direction is finished.
        if (!IsOnGrid(at)) break;
        if (TakesAWire(at)) found.push_back({at, d});
      }
    }
  }
  return found;
}

int WireDistance(const std::vector<ReachableConveyor>& reachable, TileKey conveyor) {
  int distance = 0;
  for (const ReachableConveyor& r : reachable) {
    // No early exit: a later entry for the same conveyor overrides an earlier one, so distances 2
    // then 1 give 1.
    if (r.tile == conveyor) distance = r.distance;
  }
  return distance;
}

WiringLimits LimitsOf(const BuildingSO& building) {
  const int inputs = BalanceVariables::GetMaxInputs(building.GetTileSize());
  switch (building.GetBuildingType()) {
    case BuildingKind::Crafter:
    case BuildingKind::PowerPlant: return {inputs, 1};
    case BuildingKind::Warehouse: return {inputs, 0};
    case BuildingKind::Spawner: return {0, 1};
    // Conveyors and any kind without a case of its own get no wires.
    default: return {0, 0};
  }
}

}  // namespace game
