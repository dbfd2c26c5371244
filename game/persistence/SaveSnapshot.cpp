#include "game/persistence/SaveSnapshot.h"

#include <memory>
#include <unordered_map>

#include "game/simulation/DataHandler.h"

namespace game {

namespace {

using Range = SavedData::Range;

template <typename T>
Range Append(std::vector<T>& pool, const std::vector<T>& items) {
  Range r{static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(items.size())};
  pool.insert(pool.end(), items.begin(), items.end());
  return r;
}

template <typename T>
std::vector<T> Slice(const std::vector<T>& pool, Range r) {
  return {pool.begin() + r.begin, pool.begin() + r.begin + r.count};
}

void AppendInventory(std::vector<Inventory::Entry>& out, const Inventory& inventory) {
  inventory.ForEach([&out](int id, double amount) { out.push_back({id, amount}); });
}

Inventory InventoryOf(const Inventory::Entry* begin, const Inventory::Entry* end) {
  Inventory inventory;
  for (const Inventory::Entry* e = begin; e != end; ++e) inventory.AddToInventory(e->id, e->amount);
  return inventory;
}
Inventory InventoryOf(const std::vector<Inventory::Entry>& entries) {
  return InventoryOf(entries.data(), entries.data() + entries.size());
}

void AppendNodes(std::vector<int>& out, const std::vector<ChainTracker*>& nodes, const UpdateData& graph) {
  out.reserve(nodes.size());
  const auto& all = graph.AllLinks();
  for (const ChainTracker* node : nodes) {
    // Every listed node belongs to the graph; one that does not would have
    // no place in the file's node dictionary.
    if (node && node->index >= 0 && static_cast<std::size_t>(node->index) < all.size() &&
        all[node->index].get() == node) {
      out.push_back(node->index);
    }
  }
}

// Fills `out` in place: the vectors keep their capacity from the save
// before, so a snapshot mostly copies without allocating.
void SnapshotGraph(const UpdateData& graph, SavedData::Graph& out) {
  out.present = true;
  out.positions.clear();
  out.numbers.clear();
  out.flowInputs.clear();
  out.records.clear();
  out.trackers.clear();
  out.heads.clear();
  out.tails.clear();
  out.allActiveLinks.clear();
  out.inputsToOutputs.clear();
  out.pooledInputs.clear();
  const auto& nodes = graph.AllLinks();
  out.trackers.reserve(nodes.size());
  out.positions.reserve(nodes.size() * 2);
  // Records are objects of their own: one shared by two nodes stays one.
  // A record normally belongs to the node it points back at; only the few
  // held elsewhere need looking up, which keeps the main thread's copy fast.
  std::unordered_map<const BuildingFunctionSaveData*, int> sharedIndex;
  for (const auto& node : nodes) {
    if (node->data && node->data->node != node.get()) sharedIndex.emplace(node->data.get(), -1);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The save runs with the caches full of the worker's last graph: asking
    // for the nodes a little ahead keeps the copy from waiting on memory.
    if (i + 8 < nodes.size()) {
      __builtin_prefetch(nodes[i + 8].get());
      if (const auto& ahead = nodes[i + 4]->data) __builtin_prefetch(ahead.get());
    }
    const auto& node = nodes[i];
    SavedData::Tracker t;
    t.dependors = Append(out.positions, node->dependors);
    t.dependencies = Append(out.positions, node->dependencies);
    if (const BuildingFunctionSaveData* r = node->data.get()) {
      auto shared = sharedIndex.empty() ? sharedIndex.end() : sharedIndex.find(r);
      if (shared != sharedIndex.end() && shared->second >= 0) {
        t.record = shared->second;
      } else {
        t.record = static_cast<int>(out.records.size());
        if (shared != sharedIndex.end()) shared->second = t.record;
        SavedData::Record rec;
        rec.buildingId = r->buildingId;
        rec.saveId = r->saveId;
        rec.inputTiles = Append(out.positions, r->inputTiles);
        rec.powerForInputs = Append(out.numbers, r->powerForInputs);
        rec.outputTile = r->outputTile;
        rec.powerForOutput = r->powerForOutput;
        rec.linkPos = r->linkPos;
        out.records.push_back(rec);
      }
    }
    t.resolved = node->resolved;
    t.changed = node->changed;
    t.pos = node->pos;
    t.factoryId = node->factoryId;
    t.splits = node->splits;
    out.trackers.push_back(t);
  }
  AppendNodes(out.heads, graph.heads, graph);
  AppendNodes(out.tails, graph.tails, graph);
  AppendNodes(out.allActiveLinks, graph.allActiveLinks, graph);
  for (const Flow& flow : graph.offlineVariables.inputsToOutputs) {
    SavedData::Flow f{flow.itemId, {static_cast<std::uint32_t>(out.flowInputs.size()), 0}, flow.amount};
    AppendInventory(out.flowInputs, flow.inputs);
    f.inputs.count = static_cast<std::uint32_t>(out.flowInputs.size()) - f.inputs.begin;
    out.inputsToOutputs.push_back(f);
  }
  AppendInventory(out.pooledInputs, graph.offlineVariables.pooledInputs);
  out.hasChanged = graph.hasChanged;
  out.factoryId = graph.factoryId;
}

std::shared_ptr<UpdateData> RestoreGraph(const SavedData::Graph& saved) {
  auto graph = std::make_shared<UpdateData>(saved.factoryId);
  std::vector<std::shared_ptr<BuildingFunctionSaveData>> records;
  records.reserve(saved.records.size());
  for (const SavedData::Record& r : saved.records) {
    // The default constructor: the stored power figures stand as they are.
    auto rec = std::make_shared<BuildingFunctionSaveData>();
    rec->buildingId = r.buildingId;
    rec->saveId = r.saveId;
    rec->inputTiles = Slice(saved.positions, r.inputTiles);
    rec->powerForInputs = Slice(saved.numbers, r.powerForInputs);
    rec->outputTile = r.outputTile;
    rec->powerForOutput = r.powerForOutput;
    rec->linkPos = r.linkPos;
    records.push_back(std::move(rec));
  }
  std::vector<ChainTracker*> nodes;
  nodes.reserve(saved.trackers.size());
  for (const SavedData::Tracker& t : saved.trackers) {
    ChainTracker& node = graph->AddElement(t.pos, t.factoryId);
    node.dependors = Slice(saved.positions, t.dependors);
    node.dependencies = Slice(saved.positions, t.dependencies);
    if (t.record >= 0) {
      node.data = records[t.record];
      if (node.data->node == nullptr) node.data->node = &node;
    }
    node.resolved = t.resolved;
    node.changed = t.changed;
    node.splits = t.splits;
    nodes.push_back(&node);
  }
  for (int i : saved.heads) graph->heads.push_back(nodes[i]);
  for (int i : saved.tails) graph->tails.push_back(nodes[i]);
  for (int i : saved.allActiveLinks) graph->allActiveLinks.push_back(nodes[i]);
  for (const SavedData::Flow& f : saved.inputsToOutputs) {
    const Inventory::Entry* begin = saved.flowInputs.data() + f.inputs.begin;
    graph->offlineVariables.inputsToOutputs.push_back({f.itemId, InventoryOf(begin, begin + f.inputs.count), f.amount});
  }
  graph->offlineVariables.pooledInputs = InventoryOf(saved.pooledInputs);
  graph->hasChanged = saved.hasChanged;
  return graph;
}

}  // namespace

void SnapshotFactory(int key, const FactoryData& factory, SavedData::Factory& out) {
  out.key = key;
  out.iconPath = factory.iconPath;
  out.id = factory.id;
  out.isActiveFactory = factory.isActiveFactory;
  out.tiles.assign(factory.buildingData.Tiles().begin(), factory.buildingData.Tiles().end());
  out.inventory.clear();
  AppendInventory(out.inventory, factory.inventory);
  out.factoryName = factory.factoryName;
  if (factory.updateData) {
    SnapshotGraph(*factory.updateData, out.updateData);
  } else {
    out.updateData = {};
    out.updateData.present = false;
  }
  out.power = factory.power;
}

SavedData TakeSnapshot(const DataHandler& data) {
  SavedData s;
  TakeSnapshot(data, s);
  return s;
}

void TakeSnapshot(const DataHandler& data, SavedData& s) {
  s.hasFactories = s.hasContractData = s.hasUnlockedTechNodes = true;
  s.contractStars = data.contractStars;
  s.warehouseInventory.clear();
  AppendInventory(s.warehouseInventory, data.warehouseInventory);
  s.factories.resize(data.factories.size());
  std::size_t i = 0;
  for (const auto& [key, factory] : data.factories) SnapshotFactory(key, factory, s.factories[i++]);
  s.lastOpenFactory = data.lastOpenFactory;
  s.contractData.clear();
  for (const ContractData& c : data.contractData) s.contractData.push_back({c.requiredItems, c.reward, c.value, c.completed});
  s.allContractCompletionBonus = data.allContractCompletionBonus;
  s.contractValueCompleted = data.contractValueCompleted;
  s.completedContracts = data.completedContracts;
  s.powerUpgradesBought = data.powerUpgradesBought;
  s.factoriesBought = data.factoriesBought;
  s.activeSlotsBought = data.activeSlotsBought;
  s.canCloudSave = data.canCloudSave;
  s.userId = data.userId;
  s.logins = data.logins;
  s.logOutTime = data.logOutTime;
  s.unlockedTechNodes = data.unlockedTechNodes.Values();
}

FactoryData RestoreFactory(const SavedData::Factory& saved) {
  FactoryData factory = FactoryData::Restored(saved.id);
  factory.iconPath = saved.iconPath;
  // The active list is rebuilt from this flag by the start sequence.
  factory.isActiveFactory = saved.isActiveFactory;
  for (const auto& [pos, entry] : saved.tiles) factory.buildingData.SetTileBuilding(pos, entry.first, entry.second);
  factory.inventory = InventoryOf(saved.inventory);
  factory.factoryName = saved.factoryName;
  factory.updateData = saved.updateData.present ? RestoreGraph(saved.updateData) : std::make_shared<UpdateData>(saved.id);
  factory.power = saved.power;
  return factory;
}

void ApplySnapshot(DataHandler& data, const SavedData& saved) {
  data.alreadyLoaded = true;
  data.contractStars = saved.contractStars;
  data.warehouseInventory = InventoryOf(saved.warehouseInventory);
  data.factories.clear();
  for (const SavedData::Factory& f : saved.factories) data.factories.insert_or_assign(f.key, RestoreFactory(f));
  data.lastOpenFactory = saved.lastOpenFactory;
  data.contractData.clear();
  for (const SavedData::Contract& c : saved.contractData) {
    ContractData contract(c.requiredItems, c.reward, c.value);
    contract.completed = c.completed;
    data.contractData.push_back(std::move(contract));
  }
  data.allContractCompletionBonus = saved.allContractCompletionBonus;
  data.contractValueCompleted = saved.contractValueCompleted;
  data.completedContracts = saved.completedContracts;
  data.powerUpgradesBought = saved.powerUpgradesBought;
  data.factoriesBought = saved.factoriesBought;
  data.activeSlotsBought = saved.activeSlotsBought;
  data.canCloudSave = saved.canCloudSave;
  data.userId = saved.userId;
  data.logins = saved.logins;
  data.logOutTime = saved.logOutTime;
  data.unlockedTechNodes.Clear();
  for (int id : saved.unlockedTechNodes) data.unlockedTechNodes.Add(id);
}

}  // namespace game
