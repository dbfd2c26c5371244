#pragma once
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/simulation/FactoryData.h"
#include "game/simulation/OfflineInventory.h"

namespace game {

// Turns a factory's chain graph into its rate model: a walk from the
// warehouses back through everything that feeds them, in dependency order.
// Spawners and miners start streams, conveyors cap them, splitters divide
// them, crafters convert them and warehouses collect them.
class OfflineCalculations {
 public:
  // Computes and installs the factory's rate model. Leaves the graph's
  // changed flag as it is.
  static void HandleFactory(FactoryData& factory);
  // Recomputes only when the graph changed.
  static void UpdateFactoryValues(FactoryData& factory);
  // The catch-up for the time the game was closed.
  static void HandleOffline(double seconds);
  static void HandleOfflineFactoryResources(double seconds);

  // The working state of one computation.
  struct Walk {
    UpdateData* graph = nullptr;
    std::unordered_set<const ChainTracker*> visited;
    std::unordered_map<const ChainTracker*, OfflineInventory> inventories;
    std::vector<const OfflineInventory*> warehouses;
  };
  static void HandleUpdateData(Walk& walk);
  static std::vector<ChainTracker*> TopologicalSort(Walk& walk, const std::vector<ChainTracker*>& tails);
  static void DFS(Walk& walk, ChainTracker* node, std::vector<ChainTracker*>& order);
  static void HandleInventory(Walk& walk, ChainTracker* node);
};

}  // namespace game
