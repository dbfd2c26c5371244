#include "game/persistence/SaveSnapshot.h"

#include <memory>
#include <unordered_map>

#include "game/simulation/DataHandler.h"

// The copies between the live state and a save come from the member lists
// of SaveSchema.h: each member is copied by the overload for its kind,
// from and to the live member of the same name.

// The live member `name` of `live`; a live class that keeps that member
// behind an accessor (the graph keeps its nodes to itself) is handed over
// whole, and the kind's copy takes what it needs from it. A live member
// renamed away from its saved name then matches no copy: it fails to
// compile rather than go unsaved.
#define QS_LIVE(live, name)                                   \
  [](auto& o) -> auto& {                                      \
    if constexpr (requires { o.name; }) return o.name;        \
    else return o;                                            \
  }(live)
#define QS_COPY_OUT(kind, name) Copy(save_member::kind{}, QS_LIVE(live, name), out.name);
#define QS_COPY_IN(kind, name) Restore(save_member::kind{}, in.name, QS_LIVE(live, name));

namespace game {

namespace {

namespace m = save_member;
using Range = SavedData::Range;
using Entry = Inventory::Entry;

// The kinds kept in a save as the live state keeps them.
template <typename Kind>
concept PlainValue = std::same_as<Kind, m::Int32> || std::same_as<Kind, m::Int64> || std::same_as<Kind, m::Double> ||
                     std::same_as<Kind, m::Flag> || std::same_as<Kind, m::Text> ||
                     std::same_as<Kind, m::OptionalText> || std::same_as<Kind, m::Pos> ||
                     std::same_as<Kind, m::RequiredItems>;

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

void AppendInventory(std::vector<Entry>& out, const Inventory& inventory) {
  inventory.ForEach([&out](int id, double amount) { out.push_back({id, amount}); });
}

Inventory InventoryOf(const Entry* begin, const Entry* end) {
  Inventory inventory;
  for (const Entry* e = begin; e != end; ++e) inventory.AddToInventory(e->id, e->amount);
  return inventory;
}

// Live state into a save. Fills in place: the vectors keep their capacity
// from the save before, so a snapshot mostly copies without allocating.
class Snapshotter {
 public:
  void Take(const DataHandler& live, SavedData& out) { QS_SAVED_DATA_MEMBERS(QS_COPY_OUT) }
  void Take(int key, const FactoryData& live, SavedData::Factory& out) {
    out.key = key;
    factory_ = &out;
    QS_FACTORY_DATA_MEMBERS(QS_COPY_OUT)
  }

 private:
  template <PlainValue Kind, typename T>
  void Copy(Kind, const T& live, T& out) {
    out = live;
  }
  void Copy(m::Positions, const std::vector<TileKey>& live, Range& out) { out = Append(graph_->positions, live); }
  void Copy(m::Numbers, const std::vector<int>& live, Range& out) { out = Append(graph_->numbers, live); }
  void Copy(m::Inventory, const Inventory& live, std::vector<Entry>& out) {
    out.clear();
    AppendInventory(out, live);
  }
  // A factory's layout and graph change far less often than saves are
  // taken (a background factory's stock changes every tick, its buildings
  // hardly ever): the copies in the save before are kept while the live
  // stamps match the ones they were taken under.
  void Copy(m::Layout, const BuildingData& live, m::Layout::Stored& out) {
    const std::uint64_t stamp = live.Stamp().Current();
    if (factory_->layoutStamp == stamp) return;
    out.assign(live.Tiles().begin(), live.Tiles().end());
    factory_->layoutStamp = stamp;
  }
  void Copy(m::TechNodeSet, const IntSet& live, m::TechNodeSet::Stored& out) {
    out.present = true;
    out = live.Values();
  }
  void Copy(m::FactoryMap, const std::map<int, FactoryData>& live, m::FactoryMap::Stored& out) {
    out.present = true;
    out.resize(live.size());
    std::size_t i = 0;
    for (const auto& [key, factory] : live) Take(key, factory, out[i++]);
  }
  void Copy(m::ContractList, const std::vector<ContractData>& contracts, m::ContractList::Stored& saved) {
    saved.present = true;
    saved.resize(contracts.size());
    for (std::size_t i = 0; i < contracts.size(); ++i) {
      const ContractData& live = contracts[i];
      SavedData::Contract& out = saved[i];
      QS_CONTRACT_DATA_MEMBERS(QS_COPY_OUT)
    }
  }

  void Copy(m::ChainGraph, const std::shared_ptr<UpdateData>& graph, SavedData::Graph& out) {
    if (!graph) {
      out = {};
      out.present = false;
      factory_->graphStamp = 0;
      return;
    }
    const std::uint64_t stamp = graph->Stamp().Current();
    if (factory_->graphStamp == stamp) return;
    factory_->graphStamp = stamp;
    const UpdateData& live = *graph;
    out.present = true;
    out.positions.clear();
    out.numbers.clear();
    out.flowInputs.clear();
    out.records.clear();
    liveGraph_ = &live;
    graph_ = &out;
    QS_UPDATE_DATA_MEMBERS(QS_COPY_OUT)
  }
  void Copy(m::NodeMap, const UpdateData& graph, std::vector<SavedData::Tracker>& trackers) {
    const auto& nodes = graph.AllLinks();
    trackers.clear();
    trackers.reserve(nodes.size());
    graph_->positions.reserve(nodes.size() * 2);
    // Records are objects of their own: one shared by two nodes stays one.
    // A record normally belongs to the node it points back at; only the few
    // held elsewhere need looking up, which keeps the main thread's copy fast.
    sharedIndex_.clear();
    for (const auto& node : nodes) {
      if (node->data && node->data->node != node.get()) sharedIndex_.emplace(node->data.get(), -1);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // The save runs with the caches full of the worker's last graph: asking
      // for the nodes a little ahead keeps the copy from waiting on memory.
      if (i + 8 < nodes.size()) {
        __builtin_prefetch(nodes[i + 8].get());
        if (const auto& ahead = nodes[i + 4]->data) __builtin_prefetch(ahead.get());
      }
      const ChainTracker& live = *nodes[i];
      SavedData::Tracker& out = trackers.emplace_back();
      QS_CHAIN_TRACKER_MEMBERS(QS_COPY_OUT)
    }
  }
  void Copy(m::RecordRef, const std::shared_ptr<BuildingFunctionSaveData>& record, int& out) {
    out = m::RecordRef::kNone;
    const BuildingFunctionSaveData* r = record.get();
    if (!r) return;
    auto shared = sharedIndex_.empty() ? sharedIndex_.end() : sharedIndex_.find(r);
    if (shared != sharedIndex_.end() && shared->second >= 0) {
      out = shared->second;
      return;
    }
    out = static_cast<int>(graph_->records.size());
    if (shared != sharedIndex_.end()) shared->second = out;
    CopyRecord(*r, graph_->records.emplace_back());
  }
  void CopyRecord(const BuildingFunctionSaveData& live, SavedData::Record& out) {
    QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_COPY_OUT)
  }
  // Every listed node belongs to the graph; one that does not would have
  // no place in the file's node dictionary.
  void Copy(m::NodeList, const std::vector<ChainTracker*>& nodes, std::vector<int>& out) {
    out.clear();
    out.reserve(nodes.size());
    const auto& all = liveGraph_->AllLinks();
    for (const ChainTracker* node : nodes) {
      if (node && node->index >= 0 && static_cast<std::size_t>(node->index) < all.size() &&
          all[node->index].get() == node) {
        out.push_back(node->index);
      }
    }
  }
  void Copy(m::ChainModel, const FactoryChainData& live, SavedData::Model& out) {
    QS_FACTORY_CHAIN_DATA_MEMBERS(QS_COPY_OUT)
  }
  void Copy(m::FlowList, const FlowList& flows, std::vector<SavedData::Flow>& out) {
    out.clear();
    for (const Flow& flow : flows) {
      SavedData::Flow f{flow.itemId, {static_cast<std::uint32_t>(graph_->flowInputs.size()), 0}, flow.amount};
      AppendInventory(graph_->flowInputs, flow.inputs);
      f.inputs.count = static_cast<std::uint32_t>(graph_->flowInputs.size()) - f.inputs.begin;
      out.push_back(f);
    }
  }
  void Copy(m::OwnerGraph, const UpdateData* const&, m::OwnerGraph::Stored&) {}

  // The factory and the graph being copied.
  SavedData::Factory* factory_ = nullptr;
  const UpdateData* liveGraph_ = nullptr;
  SavedData::Graph* graph_ = nullptr;
  std::unordered_map<const BuildingFunctionSaveData*, int> sharedIndex_;
};

// A save into the live state.
class Restorer {
 public:
  void Apply(const SavedData& in, DataHandler& live) { QS_SAVED_DATA_MEMBERS(QS_COPY_IN) }
  FactoryData Factory(const SavedData::Factory& in) {
    // Restored without side effects: the active list is rebuilt from the
    // saved flag by the start sequence.
    FactoryData live = FactoryData::Restored(in.id);
    QS_FACTORY_DATA_MEMBERS(QS_COPY_IN)
    return live;
  }

 private:
  template <PlainValue Kind, typename T>
  void Restore(Kind, const T& in, T& live) {
    live = in;
  }
  void Restore(m::Positions, Range in, std::vector<TileKey>& live) { live = Slice(graph_->positions, in); }
  void Restore(m::Numbers, Range in, std::vector<int>& live) { live = Slice(graph_->numbers, in); }
  void Restore(m::Inventory, const std::vector<Entry>& in, Inventory& live) {
    live = InventoryOf(in.data(), in.data() + in.size());
  }
  void Restore(m::Layout, const m::Layout::Stored& in, BuildingData& live) {
    for (const auto& [pos, entry] : in) live.SetTileBuilding(pos, entry.first, entry.second);
  }
  void Restore(m::TechNodeSet, const m::TechNodeSet::Stored& in, IntSet& live) {
    live.Clear();
    for (int id : in) live.Add(id);
  }
  void Restore(m::FactoryMap, const m::FactoryMap::Stored& in, std::map<int, FactoryData>& live) {
    live.clear();
    for (const SavedData::Factory& f : in) live.insert_or_assign(f.key, Factory(f));
  }
  void Restore(m::ContractList, const m::ContractList::Stored& saved, std::vector<ContractData>& contracts) {
    contracts.clear();
    for (const SavedData::Contract& in : saved) {
      ContractData& live = contracts.emplace_back();
      QS_CONTRACT_DATA_MEMBERS(QS_COPY_IN)
    }
  }

  // A factory without a graph in the file keeps the empty one it was made with.
  void Restore(m::ChainGraph, const SavedData::Graph& in, std::shared_ptr<UpdateData>& graph) {
    if (!in.present) return;
    graph = std::make_shared<UpdateData>(in.factoryId);
    UpdateData& live = *graph;
    graph_ = &in;
    records_.clear();
    records_.reserve(in.records.size());
    for (const SavedData::Record& record : in.records) {
      // The default constructor: the stored power figures stand as they are.
      RestoreRecord(record, *records_.emplace_back(std::make_shared<BuildingFunctionSaveData>()));
    }
    QS_UPDATE_DATA_MEMBERS(QS_COPY_IN)
  }
  void RestoreRecord(const SavedData::Record& in, BuildingFunctionSaveData& live) {
    QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_COPY_IN)
  }
  void Restore(m::NodeMap, const std::vector<SavedData::Tracker>& trackers, UpdateData& graph) {
    nodes_.clear();
    nodes_.reserve(trackers.size());
    for (const SavedData::Tracker& in : trackers) {
      ChainTracker& live = graph.AddElement(in.pos, in.factoryId);
      QS_CHAIN_TRACKER_MEMBERS(QS_COPY_IN)
      if (live.data && live.data->node == nullptr) live.data->node = &live;
      nodes_.push_back(&live);
    }
  }
  void Restore(m::RecordRef, int in, std::shared_ptr<BuildingFunctionSaveData>& live) {
    if (in != m::RecordRef::kNone) live = records_[in];
  }
  void Restore(m::NodeList, const std::vector<int>& in, std::vector<ChainTracker*>& live) {
    for (int i : in) live.push_back(nodes_[i]);
  }
  void Restore(m::ChainModel, const SavedData::Model& in, FactoryChainData& live) {
    QS_FACTORY_CHAIN_DATA_MEMBERS(QS_COPY_IN)
  }
  void Restore(m::FlowList, const std::vector<SavedData::Flow>& in, FlowList& live) {
    for (const SavedData::Flow& f : in) {
      const Entry* begin = graph_->flowInputs.data() + f.inputs.begin;
      live.push_back({f.itemId, InventoryOf(begin, begin + f.inputs.count), f.amount});
    }
  }
  // The model points at its graph from the start.
  void Restore(m::OwnerGraph, m::OwnerGraph::Stored, UpdateData*&) {}

  // The graph being restored.
  const SavedData::Graph* graph_ = nullptr;
  std::vector<std::shared_ptr<BuildingFunctionSaveData>> records_;
  std::vector<ChainTracker*> nodes_;
};

}  // namespace

SavedData TakeSnapshot(const DataHandler& data) {
  SavedData s;
  TakeSnapshot(data, s);
  return s;
}

void TakeSnapshot(const DataHandler& data, SavedData& s) { Snapshotter().Take(data, s); }

FactoryData RestoreFactory(const SavedData::Factory& saved) { return Restorer().Factory(saved); }

void ApplySnapshot(DataHandler& data, const SavedData& saved) {
  data.alreadyLoaded = true;
  Restorer().Apply(saved, data);
}

}  // namespace game
