/*
 * Converts a SavedData to an nrbf object graph and back, driven in both directions by the member
 * lists of SaveSchema.h. The writer first makes its class records and container handles, then
 * builds values from the leaves up, except that a factory's graph object is made before its
 * contents so they can refer to it. The reader walks the same lists, finds members by name and
 * throws Malformed at the first fault, which ReadSaveGraph turns into a failed Result. Both sides
 * keep the current factory graph in member variables, because positions, numbers and stream inputs
 * lie in pools of that graph and nodes and records are known by index. That state must be set
 * before the overloads that use it run, so the order of the steps and of the member lists matters.
 */
#include "game/persistence/SaveGraph.h"

#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"

// The class records, the writing and the reading of every member come from
// the member lists of SaveSchema.h: each member is written and read by the
// overload for its kind.
#define QS_MEMBER_TYPE(kind, name) {#name, TypeOf(save_member::kind{})},
// Expects the saved struct to be called `s` where it is expanded. The results fill a braced list,
// which C++ evaluates left to right, so members are built in schema order.
#define QS_PUT(kind, name) Put(save_member::kind{}, s.name),
// Passes `s` whole because an inventory and a layout are kept as the content of their single
// member, so there is no `s.items` or `s.tiles` to name.
#define QS_PUT_FLAT(kind, name) Put(save_member::kind{}, s),
// Expects the object being read as `v` and the struct being filled as `out`. The member's name is
// also passed on as the text that error messages start with.
#define QS_GET(kind, name) Get(save_member::kind{}, Member(v, #name), out.name, #name);
#define QS_GET_FLAT(kind, name) Get(save_member::kind{}, Member(v, #name), out, #name);

namespace game::persistence {

using namespace nrbf;
namespace m = save_member;
using Range = SavedData::Range;
using Entry = Inventory::Entry;

namespace {

Value I(int v) { return Value::Int32(v); }
Value D(double v) { return Value::Double(v); }

// The .NET types of the members.
struct SaveTypes {
  // Members are initialised in the order they are declared, so a type must stand below the ones it
  // is built from: `pos` before `tile`, `inventory` before `flow`.
  DotNetType i32 = DotNetType::Int32(), i64 = DotNetType::Int64(), f64 = DotNetType::Double();
  DotNetType flag = DotNetType::Bool(), text = DotNetType::String();
  DotNetType pos = DotNetType::ValueTuple({i32, i32});
  DotNetType tile = DotNetType::ValueTuple({pos, i32});
  DotNetType inventory = Class(save_class::Inventory), factory = Class(save_class::FactoryData);
  DotNetType layout = Class(save_class::BuildingData), chainGraph = Class(save_class::UpdateData);
  DotNetType model = Class(save_class::FactoryChainData), node = Class(save_class::ChainTracker);
  DotNetType record = Class(save_class::BuildingFunctionSaveData), contract = Class(save_class::ContractData);
  DotNetType flow = DotNetType::ValueTuple({i32, inventory, f64});
  DotNetType required = DotNetType::ValueTuple({i32, f64});

  static DotNetType Class(const char* name) { return DotNetType::Class(name, kSaveAssembly); }
};

// Class records and container handles made once per save: a full factory
// holds thousands of lists and tuples.
class SaveGraphWriter {
 public:
  // The class records ask TypeOf for their member types, which reads `t_`. That is ready here
  // because all data members are initialised before the constructor's body runs.
  explicit SaveGraphWriter(Graph& graph) : graph_(graph), b_(graph) {
    saved_ = Class(save_class::SavedData, {QS_SAVED_DATA_MEMBERS(QS_MEMBER_TYPE)});
    inventory_ = Class(save_class::Inventory, {QS_INVENTORY_MEMBERS(QS_MEMBER_TYPE)});
    factory_ = Class(save_class::FactoryData, {QS_FACTORY_DATA_MEMBERS(QS_MEMBER_TYPE)});
    layout_ = Class(save_class::BuildingData, {QS_BUILDING_DATA_MEMBERS(QS_MEMBER_TYPE)});
    graph_class_ = Class(save_class::UpdateData, {QS_UPDATE_DATA_MEMBERS(QS_MEMBER_TYPE)});
    model_ = Class(save_class::FactoryChainData, {QS_FACTORY_CHAIN_DATA_MEMBERS(QS_MEMBER_TYPE)});
    node_ = Class(save_class::ChainTracker, {QS_CHAIN_TRACKER_MEMBERS(QS_MEMBER_TYPE)});
    record_ = Class(save_class::BuildingFunctionSaveData, {QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_MEMBER_TYPE)});
    contract_ = Class(save_class::ContractData, {QS_CONTRACT_DATA_MEMBERS(QS_MEMBER_TYPE)});
    pos_ = b_.TupleClass({t_.i32, t_.i32});
    tile_ = b_.TupleClass({t_.pos, t_.i32});
    flow_ = b_.TupleClass({t_.i32, t_.inventory, t_.f64});
    required_ = b_.TupleClass({t_.i32, t_.f64});
    amounts_ = b_.DictionaryOf(t_.i32, t_.f64);
    factories_ = b_.DictionaryOf(t_.i32, t_.factory);
    tiles_ = b_.DictionaryOf(t_.pos, t_.tile);
    links_ = b_.DictionaryOf(t_.pos, t_.node);
    contracts_ = b_.ListOf(t_.contract);
    nodes_ = b_.ListOf(t_.node);
    positions_ = b_.ListOf(t_.pos);
    numbers_ = b_.ListOf(t_.i32);
    flows_ = b_.ListOf(t_.flow);
    requiredItems_ = b_.ListOf(t_.required);
    techNodes_ = b_.HashSetOf(t_.i32);
  }

  // No pool is in use at this level; `graphSaved_` is set later, when a factory's graph is
  // reached.
  Value Root(const SavedData& s) { return Object(saved_, {QS_SAVED_DATA_MEMBERS(QS_PUT)}); }

 private:
  const ClassInfo* Class(const char* name, const std::vector<std::pair<std::string, DotNetType>>& members) {
    return b_.Class(SaveTypes::Class(name), members);
  }
  // Values are matched to members by position alone, so they must come from the same schema list
  // as `info`. The arguments are built before the call, so nested objects enter the graph ahead of
  // the one that holds them.
  Value Object(const ClassInfo* info, std::initializer_list<Value> values) {
    ClassObject* object = graph_.NewObject(info);
    object->values = values;
    return Value::Ref(object);
  }

  // ---- the member types, by kind ----
  DotNetType TypeOf(m::Int32) const { return t_.i32; }
  DotNetType TypeOf(m::Int64) const { return t_.i64; }
  DotNetType TypeOf(m::Double) const { return t_.f64; }
  DotNetType TypeOf(m::Flag) const { return t_.flag; }
  DotNetType TypeOf(m::Text) const { return t_.text; }
  // The file's type is the same as for Text; a missing text shows in the value, not in the type.
  DotNetType TypeOf(m::OptionalText) const { return t_.text; }
  DotNetType TypeOf(m::Pos) const { return t_.pos; }
  DotNetType TypeOf(m::Positions) const { return DotNetType::List(t_.pos); }
  DotNetType TypeOf(m::Numbers) const { return DotNetType::List(t_.i32); }
  DotNetType TypeOf(m::Amounts) const { return DotNetType::Dictionary(t_.i32, t_.f64); }
  DotNetType TypeOf(m::Inventory) const { return t_.inventory; }
  DotNetType TypeOf(m::TileMap) const { return DotNetType::Dictionary(t_.pos, t_.tile); }
  DotNetType TypeOf(m::Layout) const { return t_.layout; }
  DotNetType TypeOf(m::RequiredItems) const { return DotNetType::List(t_.required); }
  DotNetType TypeOf(m::TechNodeSet) const { return DotNetType::HashSet(t_.i32); }
  // The saved struct holds an index, but the file declares the record's class, since Put swaps the
  // index for a reference.
  DotNetType TypeOf(m::RecordRef) const { return t_.record; }
  DotNetType TypeOf(m::NodeList) const { return DotNetType::List(t_.node); }
  DotNetType TypeOf(m::NodeMap) const { return DotNetType::Dictionary(t_.pos, t_.node); }
  DotNetType TypeOf(m::FlowList) const { return DotNetType::List(t_.flow); }
  DotNetType TypeOf(m::OwnerGraph) const { return t_.chainGraph; }
  DotNetType TypeOf(m::ChainModel) const { return t_.model; }
  DotNetType TypeOf(m::ChainGraph) const { return t_.chainGraph; }
  DotNetType TypeOf(m::FactoryMap) const { return DotNetType::Dictionary(t_.i32, t_.factory); }
  DotNetType TypeOf(m::ContractList) const { return DotNetType::List(t_.contract); }

  // ---- the values, by kind ----
  Value Put(m::Int32, int v) { return I(v); }
  Value Put(m::Int64, std::int64_t v) { return Value::Int64(v); }
  Value Put(m::Double, double v) { return D(v); }
  Value Put(m::Flag, bool v) { return Value::Bool(v); }
  Value Put(m::Text, const std::string& v) { return b_.String(v); }
  // No text becomes null and an empty text becomes an empty string, so the two stay apart when
  // read back.
  Value Put(m::OptionalText, const std::optional<std::string>& v) { return v ? b_.String(*v) : Value(); }
  Value Put(m::Pos, TileKey p) { return b_.Tuple(pos_, {I(p.first), I(p.second)}); }

  Value Put(m::Positions, Range r) {
    // One buffer serves Positions, Numbers and NodeList. This works because making their elements
    // does not touch it; a list whose elements put such lists themselves needs its own vector.
    scratch_.clear();
    // A range is a slice of the graph's pool: begin 4 and count 3 give positions 4, 5 and 6.
    for (std::uint32_t i = 0; i < r.count; ++i) scratch_.push_back(Put(m::Pos{}, graphSaved_->positions[r.begin + i]));
    return b_.List(positions_, scratch_);
  }
  Value Put(m::Numbers, Range r) {
    scratch_.clear();
    for (std::uint32_t i = 0; i < r.count; ++i) scratch_.push_back(I(graphSaved_->numbers[r.begin + i]));
    return b_.List(numbers_, scratch_);
  }

  // Takes a span so that a whole inventory and a slice of the stream input pool go through the
  // same code. Ids must be distinct: they become dictionary keys, and the reader refuses an item
  // listed twice.
  Value Put(m::Amounts, std::span<const Entry> entries) {
    std::vector<std::pair<Value, Value>> items;
    items.reserve(entries.size());
    for (const Entry& e : entries) items.emplace_back(I(e.id), D(e.amount));
    return b_.Dictionary(amounts_, items);
  }
  // An empty inventory is still written as an object with an empty dictionary, so one that was
  // null in the file comes back out as an empty object.
  Value Put(m::Inventory, std::span<const Entry> s) { return Object(inventory_, {QS_INVENTORY_MEMBERS(QS_PUT_FLAT)}); }

  Value Put(m::TileMap, const m::TileMap::Stored& tiles) {
    std::vector<std::pair<Value, Value>> entries;
    entries.reserve(tiles.size());
    // Each tile maps to its building's position and rotation. Tile (2,3) of a building at (1,3)
    // with rotation 1 is written as key (2,3) and value ((1,3), 1).
    for (const auto& [pos, entry] : tiles) {
      entries.emplace_back(Put(m::Pos{}, pos),
                           b_.Tuple(tile_, {Put(m::Pos{}, {entry.first.first, entry.first.second}), I(entry.second)}));
    }
    return b_.Dictionary(tiles_, entries);
  }
  Value Put(m::Layout, const m::Layout::Stored& s) { return Object(layout_, {QS_BUILDING_DATA_MEMBERS(QS_PUT_FLAT)}); }

  Value Put(m::RequiredItems, const m::RequiredItems::Stored& required) {
    std::vector<Value> items;
    for (const auto& [id, amount] : required) items.push_back(b_.Tuple(required_, {I(id), D(amount)}));
    return b_.List(requiredItems_, items);
  }

  Value Put(m::TechNodeSet, const m::TechNodeSet::Stored& nodes) {
    // An absent set is written as null, a present but empty one as an empty set; `present` carries
    // that difference through a load and a save.
    if (!nodes.present) return {};
    std::vector<Value> ids;
    for (int id : nodes) ids.push_back(I(id));
    return b_.HashSet(techNodes_, ids);
  }

  // Inside a graph: its records and nodes are objects made once and
  // referenced wherever they are listed.
  Value Put(m::RecordRef, int record) { return record >= 0 ? records_[record] : Value(); }
  // The indexes count in allLinks, so `nodeValues_` must already hold this graph's nodes and each
  // index must lie within it.
  Value Put(m::NodeList, const std::vector<int>& indexes) {
    scratch_.clear();
    for (int i : indexes) scratch_.push_back(nodeValues_[i]);
    return b_.List(nodes_, scratch_);
  }
  Value Put(m::NodeMap, const std::vector<SavedData::Tracker>& trackers) {
    std::vector<std::pair<Value, Value>> links;
    links.reserve(trackers.size());
    // Pairs by place: `nodeValues_[i]` was made from tracker i, so this must be the same list, in
    // the same order, as the one ChainGraph walked.
    for (std::size_t i = 0; i < trackers.size(); ++i) {
      links.emplace_back(Put(m::Pos{}, trackers[i].pos), nodeValues_[i]);
    }
    return b_.Dictionary(links_, links);
  }
  Value Put(m::FlowList, const std::vector<SavedData::Flow>& flows) {
    std::vector<Value> items;
    items.reserve(flows.size());
    for (const SavedData::Flow& f : flows) {
      // The stream's inputs are a view into the pool, so begin 2 and count 3 cover entries 2 to 4
      // without a copy.
      std::span<const Entry> inputs(graphSaved_->flowInputs.data() + f.inputs.begin, f.inputs.count);
      items.push_back(b_.Tuple(flow_, {I(f.itemId), Put(m::Inventory{}, inputs), D(f.amount)}));
    }
    return b_.List(flows_, items);
  }
  // Closes the loop from the model back to its graph. The object referred to has no values yet at
  // this point; ChainGraph fills them in once all members are built.
  Value Put(m::OwnerGraph, m::OwnerGraph::Stored) { return graphValue_; }
  Value Put(m::ChainModel, const SavedData::Model& s) {
    return Object(model_, {QS_FACTORY_CHAIN_DATA_MEMBERS(QS_PUT)});
  }

  // Works in a fixed order: the graph's own object, the records, the nodes, then the members. Each
  // step refers to objects made by the ones before it.
  Value Put(m::ChainGraph, const SavedData::Graph& s) {
    if (!s.present) return {};
    // Made directly and not through Object, which would build the members first and leave the
    // model no graph to refer to. `self` has to stay valid while further objects are added.
    ClassObject* self = graph_.NewObject(graph_class_);
    graphSaved_ = &s;
    graphValue_ = Value::Ref(self);
    // Indexes count within one graph, so the objects of the factory before must go; otherwise
    // index 0 would still mean that factory's first record.
    records_.clear();
    records_.reserve(s.records.size());
    for (const SavedData::Record& r : s.records) records_.push_back(Record(r));
    nodeValues_.clear();
    nodeValues_.reserve(s.allLinks.size());
    // Needs `records_` complete, because a node's `data` member looks its record up there. Two
    // nodes with the same index get the same object.
    for (const SavedData::Tracker& t : s.allLinks) nodeValues_.push_back(Node(t));
    self->values = {QS_UPDATE_DATA_MEMBERS(QS_PUT)};
    return graphValue_;
  }
  Value Record(const SavedData::Record& s) {
    return Object(record_, {QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_PUT)});
  }
  Value Node(const SavedData::Tracker& s) { return Object(node_, {QS_CHAIN_TRACKER_MEMBERS(QS_PUT)}); }

  Value Put(m::FactoryMap, const m::FactoryMap::Stored& factories) {
    if (!factories.present) return {};
    std::vector<std::pair<Value, Value>> entries;
    entries.reserve(factories.size());
    for (const SavedData::Factory& s : factories) {
      // The dictionary key comes from `s.key`, which is kept apart from the factory's own `id`
      // member.
      entries.emplace_back(I(s.key), Object(factory_, {QS_FACTORY_DATA_MEMBERS(QS_PUT)}));
    }
    return b_.Dictionary(factories_, entries);
  }

  Value Put(m::ContractList, const m::ContractList::Stored& contracts) {
    if (!contracts.present) return {};
    std::vector<Value> items;
    for (const SavedData::Contract& s : contracts) {
      items.push_back(Object(contract_, {QS_CONTRACT_DATA_MEMBERS(QS_PUT)}));
    }
    return b_.List(contracts_, items);
  }

  // Held by reference, so the graph must outlive the writer.
  Graph& graph_;
  GraphBuilder b_;
  SaveTypes t_;
  const ClassInfo *saved_, *inventory_, *factory_, *layout_, *graph_class_, *model_, *node_, *record_, *contract_;
  const ClassInfo *pos_, *tile_, *flow_, *required_;
  GraphBuilder::DictionaryClass amounts_, factories_, tiles_, links_;
  GraphBuilder::ListClass contracts_, nodes_, positions_, numbers_, flows_, requiredItems_;
  GraphBuilder::HashSetClass techNodes_;
  std::vector<Value> scratch_;
  // The graph being written: its pools, its object, its records and nodes.
  const SavedData::Graph* graphSaved_ = nullptr;
  // Meaningful while ChainGraph builds its members; the next factory's graph replaces it.
  Value graphValue_;
  // Entry i is the object made for record i, or for node i of allLinks, of the current graph.
  std::vector<Value> records_, nodeValues_;
};

// ---- reading ----

struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Unwraps a result or throws with `what` in front, as in "logins: " followed by the reason.
// Throwing lets the overloads below chain reads without checking each one, and the half-filled
// save is dropped as the stack unwinds.
template <typename T>
T Take(nrbf::Result<T> r, std::string_view what) {
  if (!r) throw Malformed(std::string(what) + ": " + r.error());
  return std::move(*r);
}

// Packs a position into one number for the hash sets below: (1,2) becomes 0x0000000100000002. The
// inner cast keeps a negative second half from spreading its sign into the upper bits; without it
// (0,-1) and (5,-1) would both give all ones.
std::uint64_t KeyOf(TileKey p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.first)) << 32) | static_cast<std::uint32_t>(p.second);
}

class SaveGraphReader {
 public:
  // Object lets null pass, so a null root has to be refused separately.
  SavedData Root(const Value& v) {
    if (!Object(v, save_class::SavedData, "the root")) throw Malformed("the root is null");
    SavedData out;
    QS_SAVED_DATA_MEMBERS(QS_GET)
    return out;
  }

 private:
  // A member that is not there is a fault, not a default, so adding one to the schema makes files
  // without it fail to load.
  static Value Member(const Value& object, const char* name) { return Take(MemberOf(object, name), name); }

  // An object of our class `name`, or null; anything else is a fault.
  static const ClassObject* Object(const Value& v, std::string_view name, const char* what) {
    // Null is handed back for the caller to judge: the root refuses it, an inventory stays empty,
    // a null factory is skipped.
    if (v.IsNull()) return nullptr;
    const ClassObject* c = AsClass(v);
    // The class is recognised by its exact name, and a value type of that name does not count. The
    // library it is recorded under is not compared.
    if (!c || c->info->valueType || c->info->name != name) {
      throw Malformed(std::string(what) + " is not a " + std::string(name));
    }
    return c;
  }
  static std::vector<Value> List(const Value& v, const char* what) {
    if (v.IsNull()) return {};
    return Take(ListItems(v), what);
  }
  // Gives the entries as a plain list, so repeated keys are still in it; each caller checks for
  // them in its own way.
  static std::vector<std::pair<Value, Value>> Dictionary(const Value& v, const char* what) {
    if (v.IsNull()) return {};
    return Take(DictionaryEntries(v), what);
  }
  static TileKey Pos(const Value& v, const char* what) {
    auto items = Take(TupleItems(v, 2), what);
    return {Take(ToInt32(items[0]), what), Take(ToInt32(items[1]), what)};
  }

  // ---- the values, by kind ----
  void Get(m::Int32, const Value& v, int& out, const char* what) { out = Take(ToInt32(v), what); }
  void Get(m::Int64, const Value& v, std::int64_t& out, const char* what) { out = Take(ToInt64(v), what); }
  void Get(m::Double, const Value& v, double& out, const char* what) { out = Take(ToDouble(v), what); }
  void Get(m::Flag, const Value& v, bool& out, const char* what) { out = Take(ToBool(v), what); }
  // A null text reads as an empty one here, while OptionalText below keeps it as no text.
  void Get(m::Text, const Value& v, std::string& out, const char* what) { out = Take(ToString(v), what).value_or(""); }
  void Get(m::OptionalText, const Value& v, std::optional<std::string>& out, const char* what) {
    out = Take(ToString(v), what);
  }
  void Get(m::Pos, const Value& v, TileKey& out, const char* what) { out = Pos(v, what); }

  void Get(m::Positions, const Value& v, Range& out, const char* what) {
    std::vector<TileKey>& pool = graph_->positions;
    // The list is appended to the shared pool and remembered as a range: with 5 positions already
    // there, a list of 3 gives begin 5 and count 3. `graph_` must be set, so this kind belongs
    // inside a graph.
    out.begin = static_cast<std::uint32_t>(pool.size());
    for (const Value& p : List(v, what)) pool.push_back(Pos(p, what));
    out.count = static_cast<std::uint32_t>(pool.size()) - out.begin;
  }
  void Get(m::Numbers, const Value& v, Range& out, const char* what) {
    std::vector<int>& pool = graph_->numbers;
    out.begin = static_cast<std::uint32_t>(pool.size());
    for (const Value& d : List(v, what)) pool.push_back(Take(ToInt32(d), what));
    out.count = static_cast<std::uint32_t>(pool.size()) - out.begin;
  }

  // Appends to `out`: a stream's inputs go into the graph's pool.
  void Get(m::Amounts, const Value& v, std::vector<Entry>& out, const char* what) {
    // The set is new for each call, so an item may appear in several streams of the pool but not
    // twice in one dictionary.
    std::unordered_set<int> ids;
    for (const auto& [key, value] : Dictionary(v, what)) {
      int id = Take(ToInt32(key), what);
      if (!ids.insert(id).second) throw Malformed(std::string(what) + ": item " + std::to_string(id) + " twice");
      out.push_back({id, Take(ToDouble(value), what)});
    }
  }
  void Get(m::Inventory, const Value& v, std::vector<Entry>& out, const char* what) {
    if (!Object(v, save_class::Inventory, what)) return;
    QS_INVENTORY_MEMBERS(QS_GET_FLAT)
  }

  void Get(m::TileMap, const Value& v, m::TileMap::Stored& out, const char* what) {
    std::unordered_set<std::uint64_t> seen;
    for (const auto& [key, value] : Dictionary(v, what)) {
      TileKey at = Pos(key, "a tile's key");
      // A set of packed keys is used because the standard library has no hash for pairs.
      if (!seen.insert(KeyOf(at)).second) throw Malformed("one tile stored twice");
      auto items = Take(TupleItems(value, 2), "a tile");
      TileKey building = Pos(items[0], "a tile's building");
      out.push_back({at, {building, Take(ToInt32(items[1]), "a tile's rotation")}});
    }
  }
  void Get(m::Layout, const Value& v, m::Layout::Stored& out, const char* what) {
    if (!Object(v, save_class::BuildingData, what)) return;
    QS_BUILDING_DATA_MEMBERS(QS_GET_FLAT)
  }

  void Get(m::RequiredItems, const Value& v, m::RequiredItems::Stored& out, const char* what) {
    for (const Value& item : List(v, what)) {
      auto items = Take(TupleItems(item, 2), "a required item");
      out.emplace_back(Take(ToInt32(items[0]), "a required item"), Take(ToDouble(items[1]), "an amount"));
    }
  }

  void Get(m::TechNodeSet, const Value& v, m::TechNodeSet::Stored& out, const char* what) {
    // Set before the null check so that an absent set is remembered as absent.
    out.present = !v.IsNull();
    if (v.IsNull()) return;
    std::unordered_set<int> seen;
    for (const Value& id : Take(HashSetElements(v), what)) {
      int n = Take(ToInt32(id), "a tech node");
      // A repeated tech node is dropped quietly, unlike a repeated item or factory key, which is a
      // fault. The first occurrence keeps its place.
      if (seen.insert(n).second) out.push_back(n);
    }
  }

  // A record shared by two nodes stays one record.
  void Get(m::RecordRef, const Value& v, int& out, const char* what) {
    const ClassObject* record = Object(v, save_class::BuildingFunctionSaveData, what);
    // A null record leaves `out` at the value its struct starts with.
    if (!record) return;
    // Keyed by the object's address, with the index the record is about to get. With 3 records
    // stored a new one gets 3, and a second node pointing at the same object finds 3 again.
    // Reading a record must not add records itself, or the index would be off.
    auto [it, fresh] = recordIndex_.try_emplace(record, static_cast<int>(graph_->records.size()));
    if (fresh) {
      SavedData::Record r;
      Read(v, r);
      graph_->records.push_back(r);
    }
    out = it->second;
  }
  void Read(const Value& v, SavedData::Record& out) { QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_GET) }

  // Only nodes of this graph's allLinks have a place in the graph.
  void Get(m::NodeList, const Value& v, std::vector<int>& out, const char* what) {
    for (const Value& item : List(v, what)) {
      const ClassObject* node = Object(item, save_class::ChainTracker, what);
      // Null entries and nodes that are not in this graph's allLinks are left out, so the list can
      // come back shorter than it was in the file.
      if (auto it = nodeIndex_.find(node); node && it != nodeIndex_.end()) out.push_back(it->second);
    }
  }
  void Get(m::NodeMap, const Value& links, std::vector<SavedData::Tracker>& out, const char* what) {
    std::unordered_set<std::uint64_t> positions;
    for (const auto& [key, v] : Dictionary(links, what)) {
      const TileKey at = Pos(key, "allLinks key");
      const ClassObject* node = Object(v, save_class::ChainTracker, "a node");
      if (!node) continue;
      // The index is the size of `out` before the node is added, so this has to stay ahead of
      // emplace_back. It becomes the node's place in allLinks, which the node lists store.
      if (!nodeIndex_.try_emplace(node, static_cast<int>(out.size())).second) {
        throw Malformed("one node at two positions");
      }
      SavedData::Tracker& t = out.emplace_back();
      Read(v, t);
      // Can be checked only after Read, which fills in the node's own position.
      if (t.pos != at) throw Malformed("a node listed under another position than its own");
      if (!positions.insert(KeyOf(at)).second) throw Malformed("two nodes at one position");
    }
  }
  void Read(const Value& v, SavedData::Tracker& out) { QS_CHAIN_TRACKER_MEMBERS(QS_GET) }

  void Get(m::FlowList, const Value& v, std::vector<SavedData::Flow>& out, const char* what) {
    for (const Value& flow : List(v, what)) {
      auto items = Take(TupleItems(flow, 3), "a stream of the model");
      SavedData::Flow& f = out.emplace_back();
      f.itemId = Take(ToInt32(items[0]), "a stream's item");
      // Taken before the inputs are appended, and the count after: with 4 entries in the pool, a
      // stream with 2 inputs gets begin 4 and count 2. A null inventory gives count 0.
      f.inputs.begin = static_cast<std::uint32_t>(graph_->flowInputs.size());
      Get(m::Inventory{}, items[1], graph_->flowInputs, "a stream's inputs");
      f.inputs.count = static_cast<std::uint32_t>(graph_->flowInputs.size()) - f.inputs.begin;
      f.amount = Take(ToDouble(items[2]), "a stream's amount");
    }
  }
  // The model always belongs to the graph that holds it.
  void Get(m::OwnerGraph, const Value& v, m::OwnerGraph::Stored&, const char* what) {
    // Checks the class and stores nothing, since writing supplies this reference anew from the
    // graph being written.
    Object(v, save_class::UpdateData, what);
  }
  void Get(m::ChainModel, const Value& v, SavedData::Model& out, const char* what) {
    if (!Object(v, save_class::FactoryChainData, what)) return;
    QS_FACTORY_CHAIN_DATA_MEMBERS(QS_GET)
  }

  // allLinks comes first in the file's order: the node lists after it
  // refer to its nodes.
  void Get(m::ChainGraph, const Value& v, SavedData::Graph& out, const char* what) {
    if (!Object(v, save_class::UpdateData, what)) {
      out.present = false;
      return;
    }
    // Points the pool overloads at this graph; everything read below appends to its positions,
    // numbers, stream inputs and records.
    graph_ = &out;
    // Nodes and records seen in another factory must not be found here, as their indexes refer to
    // that factory's lists.
    nodeIndex_.clear();
    recordIndex_.clear();
    QS_UPDATE_DATA_MEMBERS(QS_GET)
    graph_ = nullptr;
  }

  void Get(m::FactoryMap, const Value& v, m::FactoryMap::Stored& out, const char* what) {
    out.present = !v.IsNull();
    std::unordered_set<int> keys;
    for (const auto& [key, value] : Dictionary(v, what)) {
      int k = Take(ToInt32(key), "factory key");
      // Checked before the null test below, so a null factory still takes up its key and a second
      // entry under that key is refused.
      if (!keys.insert(k).second) throw Malformed("two factories under key " + std::to_string(k));
      if (!Object(value, save_class::FactoryData, "a factory")) continue;  // a null factory is no factory
      SavedData::Factory& f = out.emplace_back();
      f.key = k;
      Read(value, f);
    }
  }
  void Read(const Value& v, SavedData::Factory& out) { QS_FACTORY_DATA_MEMBERS(QS_GET) }

  void Get(m::ContractList, const Value& v, m::ContractList::Stored& out, const char* what) {
    out.present = !v.IsNull();
    for (const Value& c : List(v, what)) {
      // Null contracts are skipped, so the ones after them move up.
      if (Object(c, save_class::ContractData, "a contract")) Read(c, out.emplace_back());
    }
  }
  void Read(const Value& v, SavedData::Contract& out) { QS_CONTRACT_DATA_MEMBERS(QS_GET) }

  // The graph being read, and its objects seen so far.
  SavedData::Graph* graph_ = nullptr;
  // Objects are told apart by address, which holds because the decoded graph outlives the reader
  // and is not changed. The type is qualified because plain `Object` names the member function in
  // this class.
  std::unordered_map<const nrbf::Object*, int> nodeIndex_, recordIndex_;
};

}  // namespace

nrbf::Graph BuildSaveGraph(const SavedData& saved) {
  Graph graph;
  SaveGraphWriter writer(graph);
  // The writer is needed until the root is set; what remains lives in `graph`.
  graph.root = writer.Root(saved).AsObject();
  return graph;
}

Result<SavedData> ReadSaveGraph(const nrbf::Graph& graph) {
  try {
    // A fresh reader for each call, so a fault halfway through leaves no state behind for the next
    // load. Exceptions other than Malformed, such as running out of memory, pass on to the caller.
    return SaveGraphReader().Root(Value::Ref(graph.root));
  } catch (const Malformed& e) {
    return Result<SavedData>::Fail(e.what());
  }
}

}  // namespace game::persistence
