#pragma once
#include <vector>

#include "game/simulation/FactoryData.h"
#include "game/simulation/OfflineInventory.h"
#include "game/simulation/OfflineReport.h"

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
  // The catch-up for the time the game was closed. Where `report` is
  // given, each factory's figures go into it as they are credited.
  static void HandleOffline(double seconds, OfflineReport* report = nullptr);
  static void HandleOfflineFactoryResources(double seconds, OfflineReport* report = nullptr);

  // The working state of one computation, indexed by the nodes' places
  // in their graph.
  struct Walk {
    explicit Walk(UpdateData& graph);
    bool Visit(const ChainTracker* node);             // false when already visited
    OfflineInventory* InventoryOf(const ChainTracker* node);  // null before it is made
    UpdateData* graph;
    std::vector<char> visited;
    std::vector<int> slot;                  // node index -> place in inventories, -1 none
    std::vector<OfflineInventory> inventories;  // reserved up front: pointers stay valid
    std::vector<const OfflineInventory*> warehouses;
  };
  static void HandleUpdateData(Walk& walk);
  static std::vector<ChainTracker*> TopologicalSort(Walk& walk, const std::vector<ChainTracker*>& tails);
  static void DFS(Walk& walk, ChainTracker* node, std::vector<ChainTracker*>& order);
  static void HandleInventory(Walk& walk, ChainTracker* node);
};

}  // namespace game
