#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/UpdateData.h"

namespace testing_support {

// Every link of the open factory's chain graph, in the order made, and
// each wiring record's lengths and setting, by "x,y" of the node.
inline nlohmann::json ChainLinks() {
  nlohmann::json links = nlohmann::json::object();
  game::UpdateData* graph = game::BuildingFunction::GetUpdateDataForFactory(game::FactoryManager::GetActiveFactory());
  for (const auto& node : graph->AllLinks()) {
    if (node->GetDependors().empty() && node->GetDependencies().empty() && !node->HasBuilding()) continue;
    nlohmann::json n{{"out", node->GetDependors()}, {"in", node->GetDependencies()}};
    if (const game::BuildingFunctionSaveData* r = node->GetData()) {
      n["record"] = {{"id", r->buildingId}, {"saveId", r->saveId}, {"inputs", r->inputTiles},
                     {"inputLengths", r->powerForInputs}, {"output", r->outputTile}, {"outputLength", r->powerForOutput}};
    }
    links[std::to_string(node->pos.first) + "," + std::to_string(node->pos.second)] = n;
  }
  return links;
}

}  // namespace testing_support
