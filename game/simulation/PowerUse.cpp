/*
 * Adds up power consumption over a graph's active links, where a node without a record counts as
 * zero.
 */
#include "game/simulation/PowerUse.h"

#include "game/simulation/UpdateData.h"

namespace game {

double PowerUseOfGraph(const UpdateData& graph) {
  double total = 0;
  for (const ChainTracker* node : graph.GetActiveLinks()) {
    if (const BuildingFunctionSaveData* record = node->GetData()) total += record->GetPowerConsumption();
  }
  return total;
}

}  // namespace game
