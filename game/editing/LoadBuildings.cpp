#include "game/editing/LoadBuildings.h"

#include "game/animation/ItemHandOff.h"
#include "game/animation/VisualDataHandler.h"
#include "game/core/Session.h"
#include "game/content/BuildingInfo.h"
#include "game/simulation/BuildingData.h"
#include "game/grid/GridData.h"

namespace game {

void LoadBuildings::Load(const BuildingData& layout) {
  VisualDataHandler::NewFactory();
  ResetGrid();
  SetupGrid(layout);
}

void LoadBuildings::ResetGrid() {
  for (Tile* tile : GridData::GetAllTiles()) tile->OnNewGrid();
  // The tiles have handed their items to the old factory's stock; only
  // now may the items go back to the pool (their ids are gone then).
  if (Session::HasCurrent()) {
    if (ItemHandOff* handOff = ItemHandOff::Of(Session::Current())) handOff->NewFactory();
  }
}

void LoadBuildings::SetupGrid(const BuildingData& layout) {
  for (int x = 0; x < gridWidth; ++x) {
    for (int y = 0; y < gridHeight; ++y) {
      auto [id, tileNum] = layout.GetTileBuilding({x, y});
      if (id == -1) continue;
      const BuildingSO* def = BuildingInfo::GetBuildingInfo(id);
      Tile* tile = GridData::GetTile({x, y});
      if (!def || tile == nullptr) continue;
      tile->SetSprite(def->GetSprite(tileNum));
      tile->LoadBuilding({id, tileNum});
      // Loading re-links a conveyor by its facing, but a restart must not
      // change what the wires to its buildings cost.
      if (def->IsRotatable()) tile->LoadRotation(layout.GetTileRotation({x, y}));
    }
  }
}

}  // namespace game
