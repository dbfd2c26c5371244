/*
 * Turns a factory's building graph into steady rates and uses them to credit time away. A
 * depth-first walk back from the graph's tails puts the nodes in an order where feeders come
 * first. In that order each node gets one inventory, filled from the streams of the nodes feeding
 * it, and the warehouses' streams become the factory's rate model. The catch-up rebuilds that
 * model when the graph has changed, then applies the elapsed seconds to the stocks. One Walk
 * carries the state shared by these steps, looked up by each node's index.
 */
#include "game/simulation/OfflineCalculations.h"

#include "game/content/ItemInfo.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

OfflineCalculations::Walk::Walk(UpdateData& g) : graph(&g), nodes(g.NodeCount()) { feeders.reserve(g.NodeCount()); }

// The reference points into a growing vector, so a later call may invalidate it; Visit copies the
// value at once.
const OfflineCalculations::Walk::Kind& OfflineCalculations::Walk::KindOf(const BuildingSO* definition) {
  for (const Kind& k : kinds) {
    if (k.definition == definition) return k;
  }
  if (definition == nullptr) return kinds.emplace_back(Kind{nullptr, BuildingKind::None, false});
  return kinds.emplace_back(Kind{definition, definition->GetBuildingType(), definition->IsSplitter()});
}

bool OfflineCalculations::Walk::Visit(ChainTracker* node) {
  Node& n = nodes[node->index];
  if (n.visited) return false;
  n.visited = true;
  n.building = KindOf(node->GetDefinition());
  // An offset rather than a pointer, because `feeders` may reallocate as further nodes are
  // visited.
  n.feeders = static_cast<int>(feeders.size());
  for (TileKey p : node->GetDependencies()) {
    ChainTracker* feeder = graph->GetElement(p);
    feeders.push_back(feeder);
    // Every node visited is handled, and reads its feeders then.
    if (feeder) ++nodes[feeder->index].readsLeft;
  }
  return true;
}

OfflineInventory* OfflineCalculations::Walk::InventoryOf(const ChainTracker* node) {
  int s = nodes[node->index].slot;
  return s < 0 ? nullptr : &inventories[s];
}

// The pointer holds only until the next Visit, which may grow `feeders`; DFS therefore asks again
// at each step.
ChainTracker* const* OfflineCalculations::Walk::FeedersOf(const ChainTracker* node) const {
  return feeders.data() + nodes[node->index].feeders;
}

void OfflineCalculations::HandleFactory(FactoryData& factory) {
  factory.updateData->Init();  // every node has its place before the walk
  Walk walk(*factory.updateData);
  HandleUpdateData(walk);
  std::vector<const FlowList*> lists;
  lists.reserve(walk.warehouses.size());
  // These pointers lead into the walk's inventories, so the model must be calculated before `walk`
  // goes out of scope.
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
  const std::vector<ChainTracker*> order = TopologicalSort(walk, graph.GetTails());
  // The order holds each node at most once, so this reserve covers every inventory. Without it a
  // reallocation would break the pointers kept in `warehouses` and `lasts`.
  walk.inventories.reserve(order.size());
  for (ChainTracker* node : order) HandleInventory(walk, node);
}

std::vector<ChainTracker*> OfflineCalculations::TopologicalSort(Walk& walk, const std::vector<ChainTracker*>& tails) {
  std::vector<ChainTracker*> order;
  order.reserve(walk.graph->GetActiveLinks().size());
  const std::vector<ChainTracker*> copy = tails;
  for (ChainTracker* tail : copy) DFS(walk, tail, order);
  return order;
}

void OfflineCalculations::DFS(Walk& walk, ChainTracker* start, std::vector<ChainTracker*>& order) {
  // Depth first without recursion: a conveyor line can be thousands long.
  // Each node comes after everything that feeds it; a crafter that takes
  // from a node follows that node as soon as its own inputs allow.
  if (start == nullptr || !walk.Visit(start)) return;
  std::vector<Walk::Frame>& stack = walk.stack;
  stack.push_back({start, false, 0});
  while (!stack.empty()) {
    Walk::Frame& top = stack.back();
    if (!top.feedersDone) {
      if (top.next < top.node->GetDependencies().size()) {
        ChainTracker* next = walk.FeedersOf(top.node)[top.next++];
        // The push may move the stack and leave `top` dangling, so each turn of the loop fetches
        // it anew.
        if (next != nullptr && walk.Visit(next)) stack.push_back({next, false, 0});
        continue;
      }
      // With a miner feeding a conveyor feeding a warehouse, the walk starts at the warehouse and
      // the order becomes miner, conveyor, warehouse.
      order.push_back(top.node);
      top.feedersDone = true;
      // The same cursor now counts through the buildings this node feeds.
      top.next = 0;
      continue;
    }
    const std::vector<TileKey>& dependors = top.node->GetDependors();
    if (top.next < dependors.size()) {
      ChainTracker* next = walk.graph->GetElement(dependors[top.next++]);
      // Crafters reduce the streams they draw on, so they must come before the building that asked
      // for this node. If a conveyor carries 2 per second and a crafter takes 1.5, the warehouse
      // behind it should find 0.5.
      if (next == nullptr || walk.nodes[next->index].visited || !next->IsCrafter()) continue;
      walk.Visit(next);
      stack.push_back({next, false, 0});
      continue;
    }
    stack.pop_back();
  }
}

void OfflineCalculations::HandleInventory(Walk& walk, ChainTracker* node) {
  Walk::Node& self = walk.nodes[node->index];
  // Set before the inventory is filled, so a building that feeds itself finds its own inventory
  // below.
  self.slot = static_cast<int>(walk.inventories.size());
  OfflineInventory& inventory = walk.inventories.emplace_back(self.building.definition);
  const std::size_t links = node->GetDependencies().size();
  ChainTracker* const* feeders = walk.FeedersOf(node);
  // Splitter shares live here until the building has taken from them.
  std::vector<FlowList>& shares = walk.shares;
  shares.clear();
  // `lasts` points at elements of `shares`; room for every link keeps them from moving.
  shares.reserve(links);
  OfflineInventory::Lasts& lasts = walk.lasts;
  lasts.clear();
  for (std::size_t i = 0; i < links; ++i) {
    const ChainTracker* upstream = feeders[i];
    OfflineInventory* found = upstream ? walk.InventoryOf(upstream) : nullptr;
    if (found == nullptr) continue;  // not reached yet: a cycle is cut here
    Walk::Node& from = walk.nodes[upstream->index];
    // The last reader of a stream may take it, but the warehouses' streams
    // are read once more by the model, and a building that feeds itself is
    // still gathering its own.
    const bool lastRead =
        --from.readsLeft == 0 && from.building.kind != BuildingKind::Warehouse && upstream != node;
    FlowList& streams = found->GetInputsToOutputs();
    const std::size_t outputs = upstream->GetDependors().size();
    if (from.building.splitter && outputs >= 2) {
      // Each output of a splitter receives its own share of the stream.
      shares.push_back(lastRead ? std::move(streams) : streams);
      // With three outputs, a stream of 6 per second arrives here as 2, its raw inputs scaled
      // alike.
      OfflineInventory::ModifyIToO(shares.back(), 1.0 / static_cast<double>(outputs));
      // The share belongs to this building alone, so it may always be moved from.
      lasts.push_back({&shares.back(), true});
    } else {
      lasts.push_back({&streams, lastRead});
    }
  }
  // A crafter reads this id as its recipe, a spawner as its item; -1 means there is no record.
  const BuildingFunctionSaveData* record = node->GetData();
  inventory.AddToInventory(lasts, record ? record->GetSaveId() : -1);
  if (self.building.kind == BuildingKind::Warehouse) walk.warehouses.push_back(&inventory);
}

void OfflineCalculations::HandleOffline(double seconds, OfflineReport* report) {
  HandleOfflineFactoryResources(seconds, report);
}

namespace {

// The factory's line of the report from what this catch-up delivered.
OfflineReport::Factory ReportLine(const FactoryData& factory, const Inventory& delivered, const Inventory& used,
                                  double seconds, bool capped) {
  OfflineReport::Factory line;
  line.id = factory.id;
  line.name = factory.factoryName;
  line.seconds = seconds;
  line.capped = capped;
  delivered.ForEach([&line](int id, double amount) {
    // Written this way round, the test also drops an amount that is not a number.
    if (!(amount > 0)) return;
    line.made.AddToInventory(id, amount);
    // An item without info is still listed as made but adds no value; 10 of an item worth 3 add
    // 30.
    if (const ItemSO* item = ItemInfo::GetItemInfo(id)) line.value += item->GetValue() * amount;
  });
  line.used = used;
  return line;
}

}  // namespace

void OfflineCalculations::HandleOfflineFactoryResources(double seconds, OfflineReport* report) {
  DataHandler& data = *DataHandler::Instance();
  const std::vector<int> active = FactoryManager::GetAllActiveFactories();
  Inventory delivered, used;
  for (int id : active) {
    auto it = data.factories.find(id);
    if (it == data.factories.end()) continue;
    FactoryData& factory = it->second;
    if (factory.updateData->HasChanged()) {
      HandleFactory(factory);
      // HandleFactory leaves the changed flag alone, so the change is resolved here, after the
      // rebuild.
      factory.updateData->ResolveChange();
    }
    // Both are reused from factory to factory; uncleared, one factory's figures would run into the
    // next one's line.
    delivered.ClearInventory();
    used.ClearInventory();
    // Each factory has its own stock but all share the main warehouse, so they are credited one
    // after another in the active list's order.
    factory.updateData->GetOfflineVariables().HandleFactoryAmountsPerSeconds(
        seconds, factory.inventory, data.warehouseInventory, report ? &delivered : nullptr, report ? &used : nullptr);
    if (report) report->factories.push_back(ReportLine(factory, delivered, used, seconds, report->capped));
  }
}

}  // namespace game
