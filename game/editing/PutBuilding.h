#pragma once
#include <string>

#include "game/core/GridSize.h"

namespace game {

// Puts a building on the open factory's grid with its first tile at
// `anchor`: every footprint tile takes the building and its picture, the
// first tile's chain-graph node takes the building (which charges its
// power), a rotatable building is turned, and the layout stores the tiles.
// Returns an empty text, or why it cannot stand there.
std::string PutBuilding(int buildingId, TileKey anchor, int rotation);

// Lays out the open factory from a JSON list of buildings (a layout file
// for tests, screenshots and demos):
//   [{"id": 4, "x": 10, "y": 10, "rotation": 1, "item": 2, "recipe": 7,
//     "output": [11, 10], "inputs": [[9, 10]]}, ...]
// Wires are one tile long. Returns an empty text or the first fault: an
// unknown building, item or recipe, a wire off the grid or onto the
// building itself, a rotation outside 0 to 3, a building that does not fit.
std::string PutLayout(const std::string& json);

}  // namespace game
