/*
 * Builds the sample object graph by hand and spells out the JSON expected for it. Objects are
 * created first and given their values afterwards, because several of them point at each other.
 * Values are matched to members by position, so a new member needs an entry at the same place in
 * the member list and the value list, and in the JSON text as well.
 */
#include "support/MonoSample.h"

#include <utility>
#include <vector>

#include "game/persistence/nrbf/GraphBuilder.h"

namespace testing_support {

using game::nrbf::ClassObject;
using game::nrbf::DotNetType;
using game::nrbf::Graph;
using game::nrbf::GraphBuilder;
using game::nrbf::Value;
using Members = std::vector<std::pair<std::string, DotNetType>>;

game::nrbf::Graph BuildMonoSample() {
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType i32 = DotNetType::Int32(), f64 = DotNetType::Double();
  const DotNetType item = DotNetType::Class("Item", kHarnessAssembly);
  const DotNetType link = DotNetType::Class("Link", kHarnessAssembly);
  const DotNetType sample = DotNetType::Class("Sample", kHarnessAssembly);
  const DotNetType pos = DotNetType::ValueTuple({i32, i32});
  // A tuple inside a tuple: the first element is itself a pair of ints, which makes tiles a
  // dictionary with a tuple key and a nested tuple value.
  const DotNetType tile = DotNetType::ValueTuple({pos, i32});
  const DotNetType pair = DotNetType::ValueTuple({i32, f64});
  const DotNetType triple = DotNetType::ValueTuple({i32, item, f64});

  // The root gets its members now and its values last, since item a needs a reference to it as
  // owner before the root's own values exist.
  ClassObject* root = b.NewObject(sample, Members{
      {"stars", f64}, {"count", i32}, {"ticks", DotNetType::Int64()}, {"ratio", DotNetType::Single()},
      {"flag", DotNetType::Bool()}, {"name", DotNetType::String()}, {"missingName", DotNetType::String()},
      {"numbers", DotNetType::List(i32)}, {"items", DotNetType::List(item)}, {"shared", item},
      {"byId", DotNetType::Dictionary(i32, item)}, {"amounts", DotNetType::Dictionary(i32, f64)},
      {"noAmounts", DotNetType::Dictionary(i32, f64)}, {"tileIds", DotNetType::Dictionary(pos, i32)},
      {"tiles", DotNetType::Dictionary(pos, tile)}, {"nodes", DotNetType::HashSet(i32)},
      {"noNodes", DotNetType::HashSet(i32)}, {"clearedNodes", DotNetType::HashSet(i32)},
      {"pairs", DotNetType::List(pair)}, {"triples", DotNetType::List(triple)}, {"pos", pos},
      {"emptyItems", DotNetType::List(item)}, {"missingList", DotNetType::List(i32)}, {"loop", link}});
  graph.root = root;
  const Members itemMembers{{"id", i32}, {"label", DotNetType::String()}, {"owner", sample}};
  ClassObject* a = b.NewObject(item, itemMembers);
  ClassObject* c = b.NewObject(item, itemMembers);
  // One string value serves as the label of both items. The JSON prints the text twice and does
  // not show the sharing.
  Value first = b.String("first");
  // Closes the first cycle: root holds a, and a names root as its owner. Item c has a null owner,
  // so both cases occur.
  a->values = {Value::Int32(7), first, Value::Ref(root)};
  c->values = {Value::Int32(9), first, Value()};
  auto P = [&](int x, int y) { return b.Tuple({i32, i32}, {Value::Int32(x), Value::Int32(y)}); };
  auto I = [](int v) { return Value::Int32(v); };
  auto D = [](double v) { return Value::Double(v); };

  const Value numbers[] = {I(3), I(1), I(4), I(1), I(5)};
  // Item a stands at index 0 and again at index 3, with a null at index 2. The interop test checks
  // those two positions for identity with shared, so moving entries here breaks it.
  const Value items[] = {Value::Ref(a), Value::Ref(c), Value(), Value::Ref(a)};
  const std::pair<Value, Value> byId[] = {{I(7), Value::Ref(a)}, {I(9), Value::Ref(c)}};
  const std::pair<Value, Value> amounts[] = {{I(1), D(2.5)}, {I(2), D(-0.125)}, {I(300), D(1e300)}};
  const std::pair<Value, Value> tileIds[] = {{P(0, 0), I(5)}, {P(63, 12), I(6)}};
  const std::pair<Value, Value> tiles[] = {{P(1, 2), b.Tuple({pos, i32}, {P(1, 2), I(3)})},
                                           {P(4, 5), b.Tuple({pos, i32}, {P(-1, -1), I(0)})}};
  const Value nodes[] = {I(10), I(20), I(30)};
  const Value pairs[] = {b.Tuple({i32, f64}, {I(1), D(0.5)}), b.Tuple({i32, f64}, {I(2), D(1.5)})};
  const Value triples[] = {b.Tuple({i32, item, f64}, {I(1), Value::Ref(a), D(2.0)}),
                           b.Tuple({i32, item, f64}, {I(2), Value(), D(3.0)})};
  // The second cycle: l1 leads to l2 and l2 back to l1. Both must exist before either gets its
  // values.
  ClassObject* l1 = b.NewObject(link, {{"tag", i32}, {"next", link}});
  ClassObject* l2 = b.NewObject(link, {{"tag", i32}, {"next", link}});
  l1->values = {I(1), Value::Ref(l2)};
  l2->values = {I(2), Value::Ref(l1)};

  // The harness clears a set that held one element: it keeps its buckets
  // and writes an empty Elements array.
  ClassObject* cleared = b.NewObject(DotNetType::HashSet(i32), Members{{"Version", i32},
      {"Comparer", DotNetType::GenericEqualityComparer(i32)}, {"Capacity", i32}, {"Elements", DotNetType::ArrayOf(i32)}});
  // Written member by member: Version 2, the comparer, Capacity 3 and a zero-length array. The
  // JSON shows [] both for this set and for noNodes, so that text alone cannot reveal a wrong
  // capacity.
  cleared->values = {I(2), b.Comparer(i32), I(3), Value::Ref(graph.NewArray(b.MemberTypeOf(i32), 0))};

  // These follow the root's member list one for one. A plain Value() is a null, used for
  // missingName and missingList, while emptyItems is a real list without elements.
  root->values = {D(12345.678901234), I(-42), Value::Int64(638000000000000000LL), Value::Single(0.15f),
                  Value::Bool(true), b.String("Fabrik \xc3\xa9\xe4\xb8\xad"), Value(),
                  b.List(i32, numbers), b.List(item, items), Value::Ref(a),
                  b.Dictionary(i32, item, byId), b.Dictionary(i32, f64, amounts), b.Dictionary(i32, f64, {}),
                  b.Dictionary(pos, i32, tileIds), b.Dictionary(pos, tile, tiles), b.HashSet(i32, nodes),
                  b.HashSet(i32, {}), Value::Ref(cleared), b.List(pair, pairs), b.List(triple, triples), P(31, 32),
                  b.List(item, {}), Value(), Value::Ref(l1)};
  return graph;
}

const char* const kMonoSampleJson =
    R"({"$id":0,"stars":"d:40c81cd6e63c529f","count":-42,"ticks":638000000000000000,"ratio":"d:3fc3333340000000",)"
    R"("flag":true,"name":"Fabrik \u00e9\u4e2d","missingName":null,"numbers":[3,1,4,1,5],)"
    R"("items":[{"$id":1,"id":7,"label":"first","owner":{"$ref":0}},{"$id":2,"id":9,"label":"first","owner":null},null,{"$ref":1}],)"
    R"("shared":{"$ref":1},"byId":[[7,{"$ref":1}],[9,{"$ref":2}]],)"
    R"("amounts":[[1,"d:4004000000000000"],[2,"d:bfc0000000000000"],[300,"d:7e37e43c8800759c"]],"noAmounts":[],)"
    R"("tileIds":[[[0,0],5],[[63,12],6]],"tiles":[[[1,2],[[1,2],3]],[[4,5],[[-1,-1],0]]],)"
    R"("nodes":[10,20,30],"noNodes":[],"clearedNodes":[],)"
    R"("pairs":[[1,"d:3fe0000000000000"],[2,"d:3ff8000000000000"]],)"
    R"("triples":[[1,{"$ref":1},"d:4000000000000000"],[2,null,"d:4008000000000000"]],)"
    R"("pos":[31,32],"emptyItems":[],"missingList":null,)"
    R"("loop":{"$id":3,"tag":1,"next":{"$id":4,"tag":2,"next":{"$ref":3}}}})";

}  // namespace testing_support
