// The save's mapping reads only graphs of the shape it writes: anything
// else loads as no save (never a half-read state), except the nulls a
// file may hold where our lists and objects cannot be null.
#include <gtest/gtest.h>

#include <functional>

#include "game/persistence/CompressedGraph.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/simulation/DataHandler.h"
#include "support/SmallSave.h"

namespace game {
namespace {

using namespace nrbf;
using testing_support::SmallSave;

// Takes the graph of a small valid save, damages one spot, encodes it and sends the bytes through
// DataHandler::GetDataFromSave, the loader under test. The helpers walk from the root to the
// factory, its chain graph and its nodes. The Values they return refer to objects inside the
// graph, so writing through Member changes the graph itself. The first test shows that the
// undamaged graph loads, which ties each later refusal to the damage done. The last test covers
// the nulls that must load as empty instead.
ClassObject* Obj(const Value& v) { return AsClass(v); }
Value* Member(const Value& object, const char* name) { return Obj(object)->Find(name); }
Value Root(Graph& g) { return Value::Ref(g.root); }
// The path is followed without checks, so this and the helpers built on it need a graph that still
// has its factories dictionary with at least one entry.
Value Factory(Graph& g) { return DictionaryEntries(*Member(Root(g), "factories"))->at(0).second; }
Value ChainGraph(Graph& g) { return *Member(Factory(g), "updateData"); }
// The index counts entries in the order the dictionary stores them; it is not a tile position.
Value Node(Graph& g, int i) { return DictionaryEntries(*Member(ChainGraph(g), "allLinks"))->at(i).second; }
// This is the list's backing array. Its length is separate from the list's _size member, so a test
// can change one and leave the other.
ArrayObject* Items(const Value& list) { return AsArray(*Member(list, "_items")); }
// Names belong to the ClassInfo, not to the object, so the rename holds for whatever objects share
// that info. The values stay in place and only the lookup by the old name fails.
void RenameMember(const Value& object, const char* from, const char* to) {
  auto* info = const_cast<ClassInfo*>(Obj(object)->info);
  for (auto& name : info->memberNames) {
    if (name == from) name = to;
  }
}

// Gives a member another declared type, so the writer accepts the values
// a test puts there.
void Retype(const Value& object, const char* member, MemberType type) {
  // memberTypes runs parallel to memberNames, so the index found by name picks the type. The
  // member has to exist under that name.
  auto* info = const_cast<ClassInfo*>(Obj(object)->info);
  info->memberTypes[info->IndexOf(member)] = type;
}
MemberType Primitive(PrimitiveType t) { return MemberType::Primitive(t); }

std::optional<SavedData> Load(Graph& graph) {
  auto bytes = persistence::EncodeCompressedGraph(graph);
  // A graph the writer refuses must count as a failure of its own. Without this, the nullopt
  // returned below would satisfy EXPECT_FALSE(Load(graph)) although the loader never saw the
  // graph.
  if (!bytes) ADD_FAILURE() << bytes.error();
  return bytes ? DataHandler::GetDataFromSave(*bytes) : std::nullopt;
}

TEST(SaveGraphStrictness, TheSmallSaveReadsBack) {
  Graph graph = persistence::BuildSaveGraph(SmallSave());
  auto saved = Load(graph);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->factories.size(), 1u);
  EXPECT_EQ(saved->factories[0].updateData.allLinks.size(), 2u);
  // In the graph the heads are node objects, while SavedData holds them as ints; the single head
  // comes back as 0.
  EXPECT_EQ(saved->factories[0].updateData.heads, std::vector<int>{0});
}

TEST(SaveGraphStrictness, GraphsOfAnotherShapeLoadAsNoSave) {
  const struct {
    const char* name;
    std::function<void(Graph&)> spoil;
  } cases[] = {
      {"a root of another class", [](Graph& g) { g.root = Member(Root(g), "warehouseInventory")->AsObject(); }},
      {"a number of another type", [](Graph& g) {
         Retype(Root(g), "contractStars", Primitive(PrimitiveType::Int32));
         *Member(Root(g), "contractStars") = Value::Int32(5);
       }},
      {"a text that is a number", [](Graph& g) {
         Retype(Root(g), "userId", Primitive(PrimitiveType::Int64));
         *Member(Root(g), "userId") = Value::Int64(5);
       }},
      {"a missing member", [](Graph& g) { RenameMember(Root(g), "logins", "logons"); }},
      {"a missing member of a node", [](Graph& g) { RenameMember(Node(g, 0), "splits", "split"); }},
      {"a node under another position", [](Graph& g) { *Member(Node(g, 0), "pos") = *Member(Node(g, 1), "pos"); }},
      {"two nodes at one position",
       [](Graph& g) {
         // Key and pos of the second node are changed together. With only one of them changed, the
         // node would disagree with its key, which is the case above, and the duplicate itself
         // would go untested.
         auto* pairs = AsArray(*Member(*Member(ChainGraph(g), "allLinks"), "KeyValuePairs"));
         *Member(pairs->elements[1], "key") = *Member(pairs->elements[0], "key");
         *Member(Node(g, 1), "pos") = *Member(Node(g, 0), "pos");
       }},
      {"a head of another class", [](Graph& g) { Items(*Member(ChainGraph(g), "heads"))->elements[0] = *Member(Factory(g), "inventory"); }},
      {"a record of another class", [](Graph& g) { *Member(Node(g, 0), "data") = *Member(Factory(g), "inventory"); }},
      {"a model pointing at another class", [](Graph& g) { *Member(*Member(ChainGraph(g), "offlineVariables"), "data") = Node(g, 0); }},
      {"a factory of another class", [](Graph& g) {
         // Factory() returns its Value by copy, so replacing the entry itself has to go through
         // the KeyValuePairs array.
         auto* pairs = AsArray(*Member(*Member(Root(g), "factories"), "KeyValuePairs"));
         *Member(pairs->elements[0], "value") = Node(g, 0);
       }},
      {"a list longer than its items", [](Graph& g) { *Member(*Member(ChainGraph(g), "heads"), "_size") = Value::Int32(1000); }},
      {"a position that is no tuple", [](Graph& g) {
         // One Retype serves both nodes because they share a class description. Both positions
         // must then become ints, since a tuple left in the second would no longer fit its
         // declared type.
         Retype(Node(g, 0), "pos", Primitive(PrimitiveType::Int32));
         *Member(Node(g, 0), "pos") = *Member(Node(g, 1), "pos") = Value::Int32(0);
       }},
      {"a factory's power that is no number", [](Graph& g) {
         Retype(Factory(g), "power", Primitive(PrimitiveType::Boolean));
         *Member(Factory(g), "power") = Value::Bool(true);
       }},
  };
  for (const auto& c : cases) {
    // Each case gets a new graph, because the spoilers edit it in place, class descriptions
    // included.
    Graph graph = persistence::BuildSaveGraph(SmallSave());
    SCOPED_TRACE(c.name);
    c.spoil(graph);
    EXPECT_FALSE(Load(graph));
  }
}

TEST(SaveGraphStrictness, NullsWhereWeHoldNoNullReadAsEmpty) {
  Graph graph = persistence::BuildSaveGraph(SmallSave());
  *Member(Factory(graph), "inventory") = Value();
  *Member(Factory(graph), "buildingData") = Value();
  *Member(Factory(graph), "factoryName") = Value();
  *Member(Node(graph, 0), "dependors") = Value();
  *Member(ChainGraph(graph), "offlineVariables") = Value();
  // Only the entry becomes null; the list keeps its _size. Reading must skip the entry, so tails
  // is expected empty below while heads still holds its node.
  Items(*Member(ChainGraph(graph), "tails"))->elements[0] = Value();
  auto saved = Load(graph);
  ASSERT_TRUE(saved);
  const SavedData::Factory& f = saved->factories.at(0);
  EXPECT_TRUE(f.inventory.empty());
  EXPECT_TRUE(f.buildingData.empty());
  EXPECT_EQ(f.factoryName, "");
  EXPECT_EQ(f.updateData.allLinks[0].dependors.count, 0u);
  EXPECT_TRUE(f.updateData.offlineVariables.inputsToOutputs.empty());
  EXPECT_TRUE(f.updateData.tails.empty());
  EXPECT_EQ(f.updateData.heads, std::vector<int>{0});

  // A null graph gives the factory an empty one of its own.
  *Member(Factory(graph), "updateData") = Value();
  saved = Load(graph);
  ASSERT_TRUE(saved);
  // The null stays visible as present == false, so it can be told apart from a graph that is there
  // but has no nodes.
  EXPECT_FALSE(saved->factories.at(0).updateData.present);
}

}  // namespace
}  // namespace game
