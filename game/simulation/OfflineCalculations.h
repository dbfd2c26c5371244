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
    // A node of the depth-first walk: its feeders are taken first, then
    // the crafters it feeds.
    struct Frame {
      ChainTracker* node;
      bool feedersDone;
      std::size_t next;
    };
    // What one definition is, worked out once per walk: the kind is a
    // virtual call and a splitter is told by its name.
    struct Kind {
      const BuildingSO* definition;
      BuildingKind kind;
      bool splitter;
    };
    // What the walk keeps of one node.
    struct Node {
      bool visited = false;
      int slot = -1;       // place in inventories, -1 none
      int feeders = -1;    // where its feeding nodes start in `feeders`, -1 not looked up
      int readsLeft = 0;   // reads of its streams still to come
      Kind building{nullptr, BuildingKind::None, false};
    };
    explicit Walk(UpdateData& graph);
    const Kind& KindOf(const BuildingSO* definition);
    bool Visit(ChainTracker* node);  // false when already visited
    OfflineInventory* InventoryOf(const ChainTracker* node);  // null before it is made
    // The nodes that feed `node`, in the order of its links (null where a
    // link leads nowhere); looked up once, when it is visited.
    ChainTracker* const* FeedersOf(const ChainTracker* node) const;
    UpdateData* graph;
    std::vector<Node> nodes;
    std::vector<Kind> kinds;  // the few definitions met so far
    std::vector<ChainTracker*> feeders;
    std::vector<OfflineInventory> inventories;  // reserved up front: pointers stay valid
    std::vector<const OfflineInventory*> warehouses;
    // Scratch for one building at a time, kept to spare allocations.
    OfflineInventory::Lasts lasts;
    std::vector<FlowList> shares;
    std::vector<Frame> stack;
  };
  static void HandleUpdateData(Walk& walk);
  static std::vector<ChainTracker*> TopologicalSort(Walk& walk, const std::vector<ChainTracker*>& tails);
  static void DFS(Walk& walk, ChainTracker* node, std::vector<ChainTracker*>& order);
  static void HandleInventory(Walk& walk, ChainTracker* node);
};

}  // namespace game
