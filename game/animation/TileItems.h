#pragma once
#include "game/grid/Tile.h"

namespace game {

class MovableItem;

// Takes the item off the tile's conveyor slots; false without an animated
// record (the tile holds no conveyor).
bool RemoveItemFromConveyorInventory(Tile& tile, MovableItem& item);

}  // namespace game
