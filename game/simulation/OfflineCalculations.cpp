#include "game/simulation/OfflineCalculations.h"

#include "game/content/ItemInfo.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

OfflineCalculations::Walk::Walk(UpdateData& g)
    : graph(&g), visited(g.NodeCount(), 0), slot(g.NodeCount(), -1) {
  inventories.reserve(g.NodeCount());
}

bool OfflineCalculations::Walk::Visit(const ChainTracker* node) {
  char& seen = visited[node->index];
  if (seen) return false;
  seen = 1;
  return true;
}

OfflineInventory* OfflineCalculations::Walk::InventoryOf(const ChainTracker* node) {
  int s = slot[node->index];
  return s < 0 ? nullptr : &inventories[s];
}

void OfflineCalculations::HandleFactory(FactoryData& factory) {
  factory.updateData->Init();  // every node has its place before the walk
  Walk walk(*factory.updateData);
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
  if (std::erase_if(graph.allActiveLinks, [](const ChainTracker* node) { return !node->GetDefinition(); }) > 0) {
    graph.MarkUnsaved();
  }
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
  if (start == nullptr || !walk.Visit(start)) return;
  std::vector<Frame> stack{{start, false, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const std::vector<TileKey>& links = top.feedersDone ? top.node->GetDependors() : top.node->GetDependencies();
    if (top.next < links.size()) {
      ChainTracker* next = walk.graph->GetElement(links[top.next++]);
      if (next == nullptr || (top.feedersDone && !next->IsCrafter())) continue;
      if (walk.Visit(next)) stack.push_back({next, false, 0});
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
  walk.slot[node->index] = static_cast<int>(walk.inventories.size());
  OfflineInventory& inventory = walk.inventories.emplace_back(node->GetDefinition());
  // Splitter shares live here until the building has taken from them.
  std::vector<FlowList> shares;
  shares.reserve(node->GetDependencies().size());
  OfflineInventory::Lasts lasts;
  for (TileKey p : node->GetDependencies()) {
    ChainTracker* upstream = walk.graph->GetElement(p);
    OfflineInventory* found = upstream ? walk.InventoryOf(upstream) : nullptr;
    if (found == nullptr) continue;  // not reached yet: a cycle is cut here
    const std::size_t outputs = upstream->GetDependors().size();
    if (upstream->IsSplitter() && outputs >= 2) {
      // Each output of a splitter receives its own share of the stream.
      shares.push_back(found->GetInputsToOutputs());
      OfflineInventory::ModifyIToO(shares.back(), 1.0 / static_cast<double>(outputs));
      lasts.push_back(&shares.back());
    } else {
      lasts.push_back(&found->GetInputsToOutputs());
    }
  }
  const BuildingFunctionSaveData* record = node->GetData();
  inventory.AddToInventory(lasts, record ? record->GetSaveId() : -1);
  if (node->IsWarehouse()) walk.warehouses.push_back(&inventory);
}

void OfflineCalculations::HandleOffline(double seconds, OfflineReport* report) {
  HandleOfflineFactoryResources(seconds, report);
}

namespace {

// The factory's line of the report from what this catch-up delivered.
OfflineReport::Factory ReportLine(const FactoryData& factory, const Inventory& delivered, double seconds,
                                  bool capped) {
  OfflineReport::Factory line;
  line.id = factory.id;
  line.name = factory.factoryName;
  line.seconds = seconds;
  line.capped = capped;
  delivered.ForEach([&line](int id, double amount) {
    if (!(amount > 0)) return;
    line.made.AddToInventory(id, amount);
    if (const ItemSO* item = ItemInfo::GetItemInfo(id)) line.value += item->GetValue() * amount;
  });
  return line;
}

}  // namespace

void OfflineCalculations::HandleOfflineFactoryResources(double seconds, OfflineReport* report) {
  DataHandler& data = *DataHandler::Instance();
  const std::vector<int> active = FactoryManager::GetAllActiveFactories();
  Inventory delivered;
  for (int id : active) {
    auto it = data.factories.find(id);
    if (it == data.factories.end()) continue;
    FactoryData& factory = it->second;
    if (factory.updateData->HasChanged()) {
      HandleFactory(factory);
      factory.updateData->ResolveChange();
    }
    delivered.ClearInventory();
    factory.updateData->GetOfflineVariables().HandleFactoryAmountsPerSeconds(seconds, factory.inventory,
                                                                             data.warehouseInventory,
                                                                             report ? &delivered : nullptr);
    if (report) report->factories.push_back(ReportLine(factory, delivered, seconds, report->capped));
  }
}

}  // namespace game
