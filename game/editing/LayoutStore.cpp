// Storing the live tiles of the grid into a factory's layout record.
#include "game/content/BuildingInfo.h"
#include "game/grid/GridData.h"
#include "game/simulation/BuildingData.h"
#include "game/simulation/DataHandler.h"

namespace game {

void BuildingData::SaveTile(const Tile& tile) {
  TileBuilding b = tile.GetBuildingID();
  SetTileBuilding(tile.GetTilePosition(), {b.id, b.tileNum}, tile.GetRotation());
}

void BuildingData::SaveAllTiles() {
  for (const Tile* tile : GridData::GetAllTiles()) SaveTile(*tile);
  if (DataHandler* data = DataHandler::Instance()) data->Save(false);
}

}  // namespace game
