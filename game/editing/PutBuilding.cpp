/*
 * Puts buildings on the open grid from ids and positions, either one at a time or as a whole JSON
 * layout. PutLayout goes through its list twice: first each entry is put down by PutBuilding, then
 * settings and wires are written into the wiring records that now exist. Both functions answer
 * with an empty text when done, or with the reason they stopped.
 */
#include "game/editing/PutBuilding.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeInfo.h"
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
  // The whole footprint is tested before any tile changes, so a refused building leaves the grid
  // as it was.
  if (!GridTools::GetCollisions(size, anchor).empty()) {
    return def->GetSpriteName() + " does not fit at " + std::to_string(anchor.first) + "," + std::to_string(anchor.second);
  }
  DataHandler& data = *DataHandler::Instance();
  BuildingData& layout = data.factories.at(FactoryManager::GetActiveFactory()).buildingData;
  std::vector<Tile*> tiles = GridTools::GetMultiTiledBuildingTiles(size, anchor);
  for (int i = 0; i < size; ++i) {
    const int tileNum = size == 1 ? -1 : i;
    tiles[i]->SetSprite(def->GetSprite(tileNum));
    tiles[i]->SetBuildingID({buildingId, tileNum});
  }
  if (def->IsRotatable()) tiles[0]->SetRotation(rotation);
  // Storing comes last because SaveTile copies the id, number and rotation from the live tile, so
  // an earlier call would miss the turn.
  for (Tile* t : tiles) layout.SaveTile(*t);
  return {};
}

namespace {

std::string At(TileKey key) { return std::to_string(key.first) + "," + std::to_string(key.second); }

// A wire's far end: a tile of the grid that is not the building's own.
std::string CheckWireEnd(const std::vector<Tile*>& own, TileKey at, TileKey end, const char* what) {
  // The grid test comes first, then the footprint: a building at 3,5 with its output at 3,5 is
  // refused as wired to itself.
  if (!IsOnGrid(end)) return "the " + std::string(what) + " of the building at " + At(at) + " is off the grid";
  for (const Tile* t : own) {
    if (t->GetTilePosition() == end) return "the " + std::string(what) + " of the building at " + At(at) + " is the building itself";
  }
  return {};
}

}  // namespace

std::string PutLayout(const std::string& text) {
  using nlohmann::json;
  // With exceptions turned off, broken text parses to a discarded value, which is not an array, so
  // the next line refuses it along with any JSON that is not a list.
  json list = json::parse(text, nullptr, false);
  if (!list.is_array()) return "a layout is a JSON list of buildings";
  // Reads a position written as [x, y]; a missing or non-numeric part throws and ends in the catch
  // below.
  auto key = [](const json& v) -> TileKey { return {v.at(0).get<int>(), v.at(1).get<int>()}; };
  try {
    for (const json& b : list) {
      TileKey at{b.at("x").get<int>(), b.at("y").get<int>()};
      const int rotation = b.value("rotation", 0);
      if (rotation < 0 || rotation > 3) return "the building at " + At(at) + " has rotation " + std::to_string(rotation) + " (0 to 3)";
      // The first fault ends the work, and buildings put down before it stay on the grid.
      if (std::string fault = PutBuilding(b.at("id").get<int>(), at, rotation); !fault.empty()) return fault;
    }
    // Wiring once everything stands, so that every end has its building.
    for (const json& b : list) {
      const TileKey at{b.at("x").get<int>(), b.at("y").get<int>()};
      ChainTracker* node = BuildingFunction::GetChainElement(at);
      // A building without a wiring record is passed over, and its item, recipe and wire entries
      // are not read.
      if (node == nullptr || node->GetData() == nullptr) continue;
      const std::vector<Tile*> own =
          GridTools::GetMultiTiledBuildingTiles(BuildingInfo::GetBuildingInfo(b.at("id").get<int>())->GetTileSize(), at);
      BuildingFunctionSaveData& record = *node->GetData();
      if (b.contains("item")) {
        if (!ItemInfo::GetItemInfo(b["item"].get<int>())) return "no item has the id " + std::to_string(b["item"].get<int>());
        record.SetSaveId(b["item"].get<int>());
      }
      if (b.contains("recipe")) {
        if (!RecipeInfo::GetRecipeInfo(b["recipe"].get<int>())) return "no recipe has the id " + std::to_string(b["recipe"].get<int>());
        // Item and recipe share the one save id, so an entry that names both ends up with the
        // recipe.
        record.SetSaveId(b["recipe"].get<int>());
      }
      if (b.contains("output")) {
        if (std::string fault = CheckWireEnd(own, at, key(b["output"]), "output"); !fault.empty()) return fault;
        // The 1 is the wire's length, the figure that EditSnapshot keeps and restores.
        record.SetOutputTile(key(b["output"]), 1);
      }
      // An entry without "inputs" gets an empty list and so adds no wires.
      for (const json& in : b.value("inputs", json::array())) {
        if (std::string fault = CheckWireEnd(own, at, key(in), "input"); !fault.empty()) return fault;
        record.AddInputTile(key(in), 1);
      }
    }
  } catch (const json::exception& e) {
    // A missing "x", "y" or "id", or a value of the wrong type, arrives here and becomes the
    // answer's text.
    return std::string("layout: ") + e.what();
  }
  return {};
}

}  // namespace game
