#pragma once
#include <vector>

#include "game/grid/Tile.h"

namespace game {

class MovableItem;

// What the belts ask of a tile about its conveyor, through the tile's
// animated record; a tile without one has no conveyor.
//
// Takes the item off the tile's conveyor slots; false without a record.
bool RemoveItemFromConveyorInventory(Tile& tile, MovableItem& item);
// The conveyor here leads on to another conveyor.
bool IsNextConveyor(const Tile& tile);
bool IsSplitter(const Tile& tile);
// A splitter's outputs that lead to conveyors, in output-link order.
std::vector<TileKey> GetSplitterOutputConveyors(const Tile& tile);

}  // namespace game
