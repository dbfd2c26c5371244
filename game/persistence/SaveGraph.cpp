#include "game/persistence/SaveGraph.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"

namespace game::persistence {

using namespace nrbf;
using Range = SavedData::Range;

namespace {

Value I(int v) { return Value::Int32(v); }
Value D(double v) { return Value::Double(v); }
Value B(bool v) { return Value::Bool(v); }

// Class records and container handles made once per save: a full factory
// holds thousands of lists and tuples.
class SaveGraphWriter {
 public:
  explicit SaveGraphWriter(Graph& graph) : graph_(graph), b_(graph) {
    const DotNetType i32 = DotNetType::Int32(), i64 = DotNetType::Int64(), f64 = DotNetType::Double();
    const DotNetType flag = DotNetType::Bool(), text = DotNetType::String();
    const DotNetType pos = DotNetType::ValueTuple({i32, i32});
    const DotNetType tile = DotNetType::ValueTuple({pos, i32});
    auto C = [](const char* name) { return DotNetType::Class(name, kSaveAssembly); };
    const DotNetType inventory = C("Inventory"), factory = C("FactoryData"), layout = C("BuildingData");
    const DotNetType chainGraph = C("UpdateData"), model = C("FactoryChainData"), node = C("ChainTracker");
    const DotNetType record = C("BuildingFunctionSaveData"), contract = C("ContractData");
    const DotNetType flow = DotNetType::ValueTuple({i32, inventory, f64});
    const DotNetType required = DotNetType::ValueTuple({i32, f64});

    saved_ = b_.Class(C("SavedData"),
                      {{"contractStars", f64}, {"warehouseInventory", inventory},
                       {"factories", DotNetType::Dictionary(i32, factory)}, {"lastOpenFactory", i32},
                       {"contractData", DotNetType::List(contract)}, {"allContractCompletionBonus", f64},
                       {"contractValueCompleted", f64}, {"completedContracts", i64}, {"powerUpgradesBought", i32},
                       {"factoriesBought", i32}, {"activeSlotsBought", i32}, {"canCloudSave", flag},
                       {"userId", text}, {"logins", i64}, {"logOutTime", i64},
                       {"unlockedTechNodes", DotNetType::HashSet(i32)}});
    inventory_ = b_.Class(inventory, {{"items", DotNetType::Dictionary(i32, f64)}});
    factory_ = b_.Class(factory, {{"iconPath", text}, {"id", i32}, {"isActiveFactory", flag}, {"buildingData", layout},
                                  {"inventory", inventory}, {"factoryName", text}, {"updateData", chainGraph},
                                  {"power", f64}});
    layout_ = b_.Class(layout, {{"tiles", DotNetType::Dictionary(pos, tile)}});
    graph_class_ = b_.Class(chainGraph, {{"allLinks", DotNetType::Dictionary(pos, node)}, {"offlineVariables", model},
                                         {"heads", DotNetType::List(node)}, {"tails", DotNetType::List(node)},
                                         {"allActiveLinks", DotNetType::List(node)}, {"hasChanged", flag},
                                         {"factoryId", i32}});
    model_ = b_.Class(model, {{"inputsToOutputs", DotNetType::List(flow)}, {"pooledInputs", inventory},
                              {"data", chainGraph}});
    node_ = b_.Class(node, {{"dependors", DotNetType::List(pos)}, {"dependencies", DotNetType::List(pos)},
                            {"data", record}, {"resolved", flag}, {"changed", flag}, {"pos", pos},
                            {"factoryId", i32}, {"splits", i32}});
    record_ = b_.Class(record, {{"buildingId", i32}, {"saveId", i32}, {"inputTiles", DotNetType::List(pos)},
                                {"powerForInputs", DotNetType::List(i32)}, {"outputTile", pos},
                                {"powerForOutput", i32}, {"linkPos", pos}});
    contract_ = b_.Class(contract, {{"requiredItems", DotNetType::List(required)}, {"reward", f64}, {"value", f64},
                                    {"completed", flag}});
    pos_ = b_.TupleClass({i32, i32});
    tile_ = b_.TupleClass({pos, i32});
    flow_ = b_.TupleClass({i32, inventory, f64});
    required_ = b_.TupleClass({i32, f64});
    amounts_ = b_.DictionaryOf(i32, f64);
    factories_ = b_.DictionaryOf(i32, factory);
    tiles_ = b_.DictionaryOf(pos, tile);
    links_ = b_.DictionaryOf(pos, node);
    contracts_ = b_.ListOf(contract);
    nodes_ = b_.ListOf(node);
    positions_ = b_.ListOf(pos);
    numbers_ = b_.ListOf(i32);
    flows_ = b_.ListOf(flow);
    requiredItems_ = b_.ListOf(required);
    techNodes_ = b_.HashSetOf(i32);
  }

  Value Root(const SavedData& s) {
    ClassObject* root = graph_.NewObject(saved_);
    Value factories;
    if (s.hasFactories) {
      std::vector<std::pair<Value, Value>> entries;
      entries.reserve(s.factories.size());
      for (const SavedData::Factory& f : s.factories) entries.emplace_back(I(f.key), Factory(f));
      factories = b_.Dictionary(factories_, entries);
    }
    Value contracts;
    if (s.hasContractData) {
      std::vector<Value> items;
      for (const SavedData::Contract& c : s.contractData) items.push_back(Contract(c));
      contracts = b_.List(contracts_, items);
    }
    Value techNodes;
    if (s.hasUnlockedTechNodes) {
      std::vector<Value> ids;
      for (int id : s.unlockedTechNodes) ids.push_back(I(id));
      techNodes = b_.HashSet(techNodes_, ids);
    }
    root->values = {D(s.contractStars),
                    Inventory(s.warehouseInventory.data(), s.warehouseInventory.size()),
                    factories,
                    I(s.lastOpenFactory),
                    contracts,
                    D(s.allContractCompletionBonus),
                    D(s.contractValueCompleted),
                    Value::Int64(s.completedContracts),
                    I(s.powerUpgradesBought),
                    I(s.factoriesBought),
                    I(s.activeSlotsBought),
                    B(s.canCloudSave),
                    s.userId ? b_.String(*s.userId) : Value(),
                    Value::Int64(s.logins),
                    Value::Int64(s.logOutTime),
                    techNodes};
    return Value::Ref(root);
  }

 private:
  Value P(TileKey p) { return b_.Tuple(pos_, {I(p.first), I(p.second)}); }

  Value Inventory(const Inventory::Entry* entries, std::size_t count) {
    std::vector<std::pair<Value, Value>> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(I(entries[i].id), D(entries[i].amount));
    ClassObject* inventory = graph_.NewObject(inventory_);
    inventory->values = {b_.Dictionary(amounts_, items)};
    return Value::Ref(inventory);
  }

  Value Positions(const std::vector<TileKey>& pool, Range r) {
    scratch_.clear();
    for (std::uint32_t i = 0; i < r.count; ++i) scratch_.push_back(P(pool[r.begin + i]));
    return b_.List(positions_, scratch_);
  }

  Value Numbers(const std::vector<int>& pool, Range r) {
    scratch_.clear();
    for (std::uint32_t i = 0; i < r.count; ++i) scratch_.push_back(I(pool[r.begin + i]));
    return b_.List(numbers_, scratch_);
  }

  Value Nodes(const std::vector<int>& indexes, const std::vector<Value>& nodes) {
    scratch_.clear();
    for (int i : indexes) scratch_.push_back(nodes[i]);
    return b_.List(nodes_, scratch_);
  }

  Value ChainGraph(const SavedData::Graph& g) {
    if (!g.present) return {};
    ClassObject* self = graph_.NewObject(graph_class_);
    std::vector<Value> records;
    records.reserve(g.records.size());
    for (const SavedData::Record& r : g.records) {
      ClassObject* record = graph_.NewObject(record_);
      record->values = {I(r.buildingId), I(r.saveId), Positions(g.positions, r.inputTiles),
                        Numbers(g.numbers, r.powerForInputs), P(r.outputTile), I(r.powerForOutput), P(r.linkPos)};
      records.push_back(Value::Ref(record));
    }
    std::vector<Value> nodes;
    std::vector<std::pair<Value, Value>> links;
    nodes.reserve(g.trackers.size());
    links.reserve(g.trackers.size());
    for (const SavedData::Tracker& t : g.trackers) {
      ClassObject* node = graph_.NewObject(node_);
      node->values = {Positions(g.positions, t.dependors), Positions(g.positions, t.dependencies),
                      t.record >= 0 ? records[t.record] : Value(), B(t.resolved), B(t.changed), P(t.pos),
                      I(t.factoryId), I(t.splits)};
      nodes.push_back(Value::Ref(node));
      links.emplace_back(P(t.pos), nodes.back());
    }
    std::vector<Value> flows;
    for (const SavedData::Flow& f : g.inputsToOutputs) {
      flows.push_back(b_.Tuple(flow_, {I(f.itemId), Inventory(g.flowInputs.data() + f.inputs.begin, f.inputs.count),
                                       D(f.amount)}));
    }
    ClassObject* model = graph_.NewObject(model_);
    model->values = {b_.List(flows_, flows), Inventory(g.pooledInputs.data(), g.pooledInputs.size()), Value::Ref(self)};
    self->values = {b_.Dictionary(links_, links), Value::Ref(model), Nodes(g.heads, nodes), Nodes(g.tails, nodes),
                    Nodes(g.allActiveLinks, nodes), B(g.hasChanged), I(g.factoryId)};
    return Value::Ref(self);
  }

  Value Factory(const SavedData::Factory& f) {
    std::vector<std::pair<Value, Value>> tiles;
    tiles.reserve(f.tiles.size());
    for (const auto& [pos, entry] : f.tiles) {
      tiles.emplace_back(P(pos), b_.Tuple(tile_, {P({entry.first.first, entry.first.second}), I(entry.second)}));
    }
    ClassObject* layout = graph_.NewObject(layout_);
    layout->values = {b_.Dictionary(tiles_, tiles)};
    ClassObject* factory = graph_.NewObject(factory_);
    factory->values = {b_.String(f.iconPath), I(f.id), B(f.isActiveFactory), Value::Ref(layout),
                       Inventory(f.inventory.data(), f.inventory.size()), b_.String(f.factoryName),
                       ChainGraph(f.updateData), D(f.power)};
    return Value::Ref(factory);
  }

  Value Contract(const SavedData::Contract& c) {
    std::vector<Value> items;
    for (const auto& [id, amount] : c.requiredItems) items.push_back(b_.Tuple(required_, {I(id), D(amount)}));
    ClassObject* contract = graph_.NewObject(contract_);
    contract->values = {b_.List(requiredItems_, items), D(c.reward), D(c.value), B(c.completed)};
    return Value::Ref(contract);
  }

  Graph& graph_;
  GraphBuilder b_;
  const ClassInfo *saved_, *inventory_, *factory_, *layout_, *graph_class_, *model_, *node_, *record_, *contract_;
  const ClassInfo *pos_, *tile_, *flow_, *required_;
  GraphBuilder::DictionaryClass amounts_, factories_, tiles_, links_;
  GraphBuilder::ListClass contracts_, nodes_, positions_, numbers_, flows_, requiredItems_;
  GraphBuilder::HashSetClass techNodes_;
  std::vector<Value> scratch_;
};

// ---- reading ----

struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <typename T>
T Take(Result<T> r, std::string_view what) {
  if (!r) throw Malformed(std::string(what) + ": " + r.error());
  return std::move(*r);
}

std::uint64_t KeyOf(TileKey p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.first)) << 32) | static_cast<std::uint32_t>(p.second);
}

class SaveGraphReader {
 public:
  SavedData Root(const Value& root) {
    if (!Object(root, "SavedData", "the root")) throw Malformed("the root is null");
    SavedData s;
    s.contractStars = F64(root, "contractStars");
    ReadInventory(Member(root, "warehouseInventory"), s.warehouseInventory, "warehouseInventory");
    Value factories = Member(root, "factories");
    s.hasFactories = !factories.IsNull();
    std::unordered_set<int> keys;
    for (const auto& [key, value] : Dictionary(factories, "factories")) {
      int k = Take(ToInt32(key), "factory key");
      if (!keys.insert(k).second) throw Malformed("two factories under key " + std::to_string(k));
      if (!Object(value, "FactoryData", "a factory")) continue;  // a null factory is no factory
      s.factories.push_back(ReadFactory(k, value));
    }
    s.lastOpenFactory = I32(root, "lastOpenFactory");
    Value contracts = Member(root, "contractData");
    s.hasContractData = !contracts.IsNull();
    for (const Value& c : List(contracts, "contractData")) {
      if (Object(c, "ContractData", "a contract")) s.contractData.push_back(ReadContract(c));
    }
    s.allContractCompletionBonus = F64(root, "allContractCompletionBonus");
    s.contractValueCompleted = F64(root, "contractValueCompleted");
    s.completedContracts = Take(ToInt64(Member(root, "completedContracts")), "completedContracts");
    s.powerUpgradesBought = I32(root, "powerUpgradesBought");
    s.factoriesBought = I32(root, "factoriesBought");
    s.activeSlotsBought = I32(root, "activeSlotsBought");
    s.canCloudSave = Flag(root, "canCloudSave");
    s.userId = Take(ToString(Member(root, "userId")), "userId");
    s.logins = Take(ToInt64(Member(root, "logins")), "logins");
    s.logOutTime = Take(ToInt64(Member(root, "logOutTime")), "logOutTime");
    Value techNodes = Member(root, "unlockedTechNodes");
    s.hasUnlockedTechNodes = !techNodes.IsNull();
    if (!techNodes.IsNull()) {
      std::unordered_set<int> seen;
      for (const Value& id : Take(HashSetElements(techNodes), "unlockedTechNodes")) {
        int v = Take(ToInt32(id), "a tech node");
        if (seen.insert(v).second) s.unlockedTechNodes.push_back(v);
      }
    }
    return s;
  }

 private:
  static Value Member(const Value& object, const char* name) { return Take(MemberOf(object, name), name); }
  static int I32(const Value& o, const char* name) { return Take(ToInt32(Member(o, name)), name); }
  static double F64(const Value& o, const char* name) { return Take(ToDouble(Member(o, name)), name); }
  static bool Flag(const Value& o, const char* name) { return Take(ToBool(Member(o, name)), name); }
  // A string member; a null one reads as empty, as our strings cannot be null.
  static std::string Text(const Value& o, const char* name) { return Take(ToString(Member(o, name)), name).value_or(""); }

  // An object of our class `name`, or null; anything else is a fault.
  static const ClassObject* Object(const Value& v, std::string_view name, const char* what) {
    if (v.IsNull()) return nullptr;
    const ClassObject* c = AsClass(v);
    if (!c || c->info->valueType || c->info->name != name) {
      throw Malformed(std::string(what) + " is not a " + std::string(name));
    }
    return c;
  }
  static std::vector<Value> List(const Value& v, const char* what) {
    if (v.IsNull()) return {};
    return Take(ListItems(v), what);
  }
  static std::vector<std::pair<Value, Value>> Dictionary(const Value& v, const char* what) {
    if (v.IsNull()) return {};
    return Take(DictionaryEntries(v), what);
  }
  static TileKey Pos(const Value& v, const char* what) {
    auto items = Take(TupleItems(v, 2), what);
    return {Take(ToInt32(items[0]), what), Take(ToInt32(items[1]), what)};
  }

  static void ReadInventory(const Value& v, std::vector<Inventory::Entry>& out, const char* what) {
    if (!Object(v, "Inventory", what)) return;
    std::unordered_set<int> ids;
    for (const auto& [key, value] : Dictionary(Member(v, "items"), what)) {
      int id = Take(ToInt32(key), what);
      if (!ids.insert(id).second) throw Malformed(std::string(what) + ": item " + std::to_string(id) + " twice");
      out.push_back({id, Take(ToDouble(value), what)});
    }
  }

  static Range Positions(const Value& list, std::vector<TileKey>& pool, const char* what) {
    Range r{static_cast<std::uint32_t>(pool.size()), 0};
    for (const Value& p : List(list, what)) pool.push_back(Pos(p, what));
    r.count = static_cast<std::uint32_t>(pool.size()) - r.begin;
    return r;
  }

  static SavedData::Record ReadRecord(const Value& v, SavedData::Graph& g) {
    SavedData::Record r;
    r.buildingId = I32(v, "buildingId");
    r.saveId = I32(v, "saveId");
    r.inputTiles = Positions(Member(v, "inputTiles"), g.positions, "inputTiles");
    r.powerForInputs.begin = static_cast<std::uint32_t>(g.numbers.size());
    for (const Value& d : List(Member(v, "powerForInputs"), "powerForInputs")) {
      g.numbers.push_back(Take(ToInt32(d), "powerForInputs"));
    }
    r.powerForInputs.count = static_cast<std::uint32_t>(g.numbers.size()) - r.powerForInputs.begin;
    r.outputTile = Pos(Member(v, "outputTile"), "outputTile");
    r.powerForOutput = I32(v, "powerForOutput");
    r.linkPos = Pos(Member(v, "linkPos"), "linkPos");
    return r;
  }

  static void ReadNodes(const Value& list, const std::unordered_map<const nrbf::Object*, int>& index,
                        std::vector<int>& out, const char* what) {
    for (const Value& v : List(list, what)) {
      const ClassObject* node = Object(v, "ChainTracker", what);
      // Only nodes of this graph's allLinks have a place in the graph.
      if (auto it = index.find(node); node && it != index.end()) out.push_back(it->second);
    }
  }

  static SavedData::Graph ReadGraph(const Value& v) {
    SavedData::Graph g;
    if (!Object(v, "UpdateData", "updateData")) {
      g.present = false;
      return g;
    }
    std::unordered_map<const nrbf::Object*, int> nodeIndex, recordIndex;
    std::unordered_set<std::uint64_t> positions;
    for (const auto& [key, value] : Dictionary(Member(v, "allLinks"), "allLinks")) {
      const TileKey at = Pos(key, "allLinks key");
      const ClassObject* node = Object(value, "ChainTracker", "a node");
      if (!node) continue;
      SavedData::Tracker t;
      t.pos = Pos(Member(value, "pos"), "pos");
      if (t.pos != at) throw Malformed("a node listed under another position than its own");
      if (!positions.insert(KeyOf(at)).second) throw Malformed("two nodes at one position");
      if (!nodeIndex.try_emplace(node, static_cast<int>(g.trackers.size())).second) {
        throw Malformed("one node at two positions");
      }
      t.dependors = Positions(Member(value, "dependors"), g.positions, "dependors");
      t.dependencies = Positions(Member(value, "dependencies"), g.positions, "dependencies");
      Value data = Member(value, "data");
      if (const ClassObject* record = Object(data, "BuildingFunctionSaveData", "a node's data")) {
        auto [it, fresh] = recordIndex.try_emplace(record, static_cast<int>(g.records.size()));
        if (fresh) g.records.push_back(ReadRecord(data, g));
        t.record = it->second;
      }
      t.resolved = Flag(value, "resolved");
      t.changed = Flag(value, "changed");
      t.factoryId = I32(value, "factoryId");
      t.splits = I32(value, "splits");
      g.trackers.push_back(t);
    }
    ReadNodes(Member(v, "heads"), nodeIndex, g.heads, "heads");
    ReadNodes(Member(v, "tails"), nodeIndex, g.tails, "tails");
    ReadNodes(Member(v, "allActiveLinks"), nodeIndex, g.allActiveLinks, "allActiveLinks");
    Value model = Member(v, "offlineVariables");
    if (Object(model, "FactoryChainData", "offlineVariables")) {
      for (const Value& flow : List(Member(model, "inputsToOutputs"), "inputsToOutputs")) {
        auto items = Take(TupleItems(flow, 3), "a stream of the model");
        SavedData::Flow f;
        f.itemId = Take(ToInt32(items[0]), "a stream's item");
        f.inputs.begin = static_cast<std::uint32_t>(g.flowInputs.size());
        ReadInventory(items[1], g.flowInputs, "a stream's inputs");
        f.inputs.count = static_cast<std::uint32_t>(g.flowInputs.size()) - f.inputs.begin;
        f.amount = Take(ToDouble(items[2]), "a stream's amount");
        g.inputsToOutputs.push_back(f);
      }
      ReadInventory(Member(model, "pooledInputs"), g.pooledInputs, "pooledInputs");
      // The model always belongs to the graph that holds it.
      Object(Member(model, "data"), "UpdateData", "the model's data");
    }
    g.hasChanged = Flag(v, "hasChanged");
    g.factoryId = I32(v, "factoryId");
    return g;
  }

  static SavedData::Factory ReadFactory(int key, const Value& v) {
    SavedData::Factory f;
    f.key = key;
    f.iconPath = Text(v, "iconPath");
    f.id = I32(v, "id");
    f.isActiveFactory = Flag(v, "isActiveFactory");
    Value layout = Member(v, "buildingData");
    if (Object(layout, "BuildingData", "buildingData")) {
      std::unordered_set<std::uint64_t> seen;
      for (const auto& [key, value] : Dictionary(Member(layout, "tiles"), "tiles")) {
        TileKey at = Pos(key, "a tile's key");
        if (!seen.insert(KeyOf(at)).second) throw Malformed("one tile stored twice");
        auto items = Take(TupleItems(value, 2), "a tile");
        TileKey building = Pos(items[0], "a tile's building");
        f.tiles.push_back({at, {building, Take(ToInt32(items[1]), "a tile's rotation")}});
      }
    }
    ReadInventory(Member(v, "inventory"), f.inventory, "inventory");
    f.factoryName = Text(v, "factoryName");
    f.updateData = ReadGraph(Member(v, "updateData"));
    f.power = F64(v, "power");
    return f;
  }

  static SavedData::Contract ReadContract(const Value& v) {
    SavedData::Contract c;
    for (const Value& item : List(Member(v, "requiredItems"), "requiredItems")) {
      auto items = Take(TupleItems(item, 2), "a required item");
      c.requiredItems.emplace_back(Take(ToInt32(items[0]), "a required item"), Take(ToDouble(items[1]), "an amount"));
    }
    c.reward = F64(v, "reward");
    c.value = F64(v, "value");
    c.completed = Flag(v, "completed");
    return c;
  }
};

}  // namespace

nrbf::Graph BuildSaveGraph(const SavedData& saved) {
  Graph graph;
  SaveGraphWriter writer(graph);
  graph.root = writer.Root(saved).AsObject();
  return graph;
}

Result<SavedData> ReadSaveGraph(const nrbf::Graph& graph) {
  try {
    return SaveGraphReader().Root(Value::Ref(graph.root));
  } catch (const Malformed& e) {
    return Result<SavedData>::Fail(e.what());
  }
}

}  // namespace game::persistence
