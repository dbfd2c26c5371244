#include "game/simulation/OfflineCalculations.h"

#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

void OfflineCalculations::HandleFactory(FactoryData& factory) {
  Walk walk;
  walk.graph = factory.updateData.get();
  HandleUpdateData(walk);
  std::vector<const FlowList*> lists;
  lists.reserve(walk.warehouses.size());
  for (const OfflineInventory* w : walk.warehouses) lists.push_back(&w->GetInputsToOutputs());
  walk.graph->GetOfflineVariables().CalculateOfflineVariables(lists);
}

void OfflineCalculations::UpdateFactoryValues(FactoryData& factory) {
  if (factory.updateData->HasChanged()) HandleFactory(factory);
}

void OfflineCalculations::HandleUpdateData(Walk& walk) {
  UpdateData& graph = *walk.graph;
  // Buildings whose definition is gone take no part.
  std::erase_if(graph.allActiveLinks, [](const ChainTracker* node) { return !node->GetBuilding(); });
  for (ChainTracker* node : TopologicalSort(walk, graph.GetTails())) HandleInventory(walk, node);
}

std::vector<ChainTracker*> OfflineCalculations::TopologicalSort(Walk& walk, const std::vector<ChainTracker*>& tails) {
  std::vector<ChainTracker*> order;
  const std::vector<ChainTracker*> copy = tails;
  for (ChainTracker* tail : copy) DFS(walk, tail, order);
  return order;
}

void OfflineCalculations::DFS(Walk& walk, ChainTracker* start, std::vector<ChainTracker*>& order) {
  // Depth first without recursion: a conveyor line can be thousands long.
  // Each node comes after everything that feeds it; a crafter that takes
  // from a node follows that node as soon as its own inputs allow.
  struct Frame {
    ChainTracker* node;
    bool feedersDone;
    std::size_t next;
  };
  if (start == nullptr || !walk.visited.insert(start).second) return;
  std::vector<Frame> stack{{start, false, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const std::vector<TileKey>& links = top.feedersDone ? top.node->GetDependors() : top.node->GetDependencies();
    if (top.next < links.size()) {
      ChainTracker* next = walk.graph->GetElement(links[top.next++]);
      if (next == nullptr || (top.feedersDone && !next->IsCrafter())) continue;
      if (walk.visited.insert(next).second) stack.push_back({next, false, 0});
      continue;
    }
    if (!top.feedersDone) {
      order.push_back(top.node);
      top.feedersDone = true;
      top.next = 0;
      continue;
    }
    stack.pop_back();
  }
}

void OfflineCalculations::HandleInventory(Walk& walk, ChainTracker* node) {
  auto [it, made] = walk.inventories.try_emplace(node, node->GetBuilding());
  OfflineInventory& inventory = it->second;
  // Splitter shares live here until the building has taken from them.
  std::vector<FlowList> shares;
  shares.reserve(node->GetDependencies().size());
  OfflineInventory::Lasts lasts;
  for (TileKey p : node->GetDependencies()) {
    ChainTracker* upstream = walk.graph->GetElement(p);
    auto found = upstream ? walk.inventories.find(upstream) : walk.inventories.end();
    if (found == walk.inventories.end()) continue;  // not reached yet: a cycle is cut here
    const std::size_t outputs = upstream->GetDependors().size();
    if (upstream->IsSplitter() && outputs >= 2) {
      // Each output of a splitter receives its own share of the stream.
      shares.push_back(found->second.GetInputsToOutputs());
      OfflineInventory::ModifyIToO(shares.back(), 1.0 / static_cast<double>(outputs));
      lasts.push_back(&shares.back());
    } else {
      lasts.push_back(&found->second.GetInputsToOutputs());
    }
  }
  const BuildingFunctionSaveData* record = node->GetData();
  inventory.AddToInventory(lasts, record ? record->GetSaveId() : -1);
  if (node->IsWarehouse()) walk.warehouses.push_back(&inventory);
}

void OfflineCalculations::HandleOffline(double seconds) { HandleOfflineFactoryResources(seconds); }

void OfflineCalculations::HandleOfflineFactoryResources(double seconds) {
  DataHandler& data = *DataHandler::Instance();
  const std::vector<int> active = FactoryManager::GetAllActiveFactories();
  for (int id : active) {
    auto it = data.factories.find(id);
    if (it == data.factories.end()) continue;
    FactoryData& factory = it->second;
    if (factory.updateData->HasChanged()) {
      HandleFactory(factory);
      factory.updateData->ResolveChange();
    }
    factory.updateData->GetOfflineVariables().HandleFactoryAmountsPerSeconds(seconds, factory.inventory,
                                                                             data.warehouseInventory);
  }
}

}  // namespace game
