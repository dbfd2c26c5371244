/*
 * Puts buildings straight onto the active factory's grid and into its stored layout, one at a time
 * or from JSON text. The single put checks the id and the footprint before it writes, so a refusal
 * leaves the grid untouched. The JSON version works in two passes, buildings first and then their
 * settings and wires, and stops at the first fault with the buildings already put down still
 * standing.
 */
#include "game/editing/PutBuilding.h"

#include <nlohmann/json.hpp>

#include "game/content/BuildingInfo.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

std::string PutBuilding(int buildingId, TileKey anchor, int rotation) {
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(buildingId);
  if (!def) return "no building has the id " + std::to_string(buildingId);
  const int size = def->GetTileSize();
  if (!GridTools::GetCollisions(size, anchor).empty()) {
    return def->GetSpriteName() + " does not fit at " + std::to_string(anchor.first) + "," + std::to_string(anchor.second);
  }
  DataHandler& data = *DataHandler::Instance();
  BuildingData& layout = data.factories.at(FactoryManager::GetActiveFactory()).buildingData;
  std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(size, anchor);
  for (int i = 0; i < size; ++i) {
    // A one-tile building uses tile number -1; a building of three tiles numbers them 0, 1 and 2.
    const int tileNum = size == 1 ? -1 : i;
    tiles[i]->SetSprite(def->GetSprite(tileNum));
    tiles[i]->SetBuildingID({buildingId, tileNum});
  }
  if (def->IsRotatable()) tiles[0]->SetRotation(rotation);
  // Stored last, once sprite, id and rotation are set on the tiles.
  for (Tile* t : tiles) layout.SaveTile(*t);
  return {};
}

std::string PutLayout(const std::string& text) {
  using nlohmann::json;
  // With exceptions turned off, bad text gives a discarded value, which is no array and so ends in
  // the message below.
  json list = json::parse(text, nullptr, false);
  if (!list.is_array()) return "a layout is a JSON list of buildings";
  auto key = [](const json& v) -> TileKey { return {v.at(0).get<int>(), v.at(1).get<int>()}; };
  try {
    for (const json& b : list) {
      TileKey at{b.at("x").get<int>(), b.at("y").get<int>()};
      if (std::string fault = PutBuilding(b.at("id").get<int>(), at, b.value("rotation", 0)); !fault.empty()) return fault;
    }
    // Wiring once everything stands, so that every end has its building.
    for (const json& b : list) {
      ChainTracker* node = BuildingFunction::GetChainElement(TileKey{b.at("x").get<int>(), b.at("y").get<int>()});
      if (node == nullptr || node->GetData() == nullptr) continue;
      BuildingFunctionSaveData& record = *node->GetData();
      if (b.contains("item")) record.SetSaveId(b["item"].get<int>());
      // Item and recipe write the same saved id, so the recipe wins where an entry has both.
      if (b.contains("recipe")) record.SetSaveId(b["recipe"].get<int>());
      if (b.contains("output")) record.SetOutputTile(key(b["output"]), 1);
      for (const json& in : b.value("inputs", json::array())) record.AddInputTile(key(in), 1);
    }
  } catch (const json::exception& e) {
    return std::string("layout: ") + e.what();
  }
  return {};
}

}  // namespace game
