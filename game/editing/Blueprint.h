#pragma once
#include <vector>

#include "game/core/GridSize.h"

namespace game {

// A copied rectangle of a factory, to be set down again elsewhere: its
// size, and each building whose whole footprint lay inside, placed by its
// first tile's offset from the rectangle's lowest corner. Wires are kept
// only where both ends lay inside, as offsets too, so the copy carries no
// trace of where it was taken from.
struct Blueprint {
  struct Piece {
    int building = -1;
    TileKey offset{0, 0};
    // Each footprint tile's facing, in footprint order (one for a
    // one-tile building): a larger building's tiles can be turned one by one.
    std::vector<int> rotations;
    // The recipe or item it makes, -1 for none.
    int setting = -1;
    // The belts feeding it, in the order they were wired, and the belt
    // taking its products (kNoTile for none), as offsets.
    std::vector<TileKey> inputs;
    TileKey output = kNoTile;
    bool operator==(const Piece&) const = default;
  };
  int width = 0, height = 0;
  // In grid order of their first tiles, the order they are set down in.
  std::vector<Piece> pieces;
  bool operator==(const Blueprint&) const = default;
};

}  // namespace game
