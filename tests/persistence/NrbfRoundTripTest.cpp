/*
 * Writes object graphs to NRBF bytes, reads them back and compares what returns with what went in.
 * RoundTrip carries a graph through Write and Read and gives back a graph with a null root when
 * either fails, so its callers check root before they look further. Graphs come from the shared
 * sample or are built by hand to reach the edges of types, length prefixes and null runs. One test
 * adds the gzip layer, and the last two expect Write to refuse graphs it cannot express.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/persistence/CompressedGraph.h"
#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoSample.h"

namespace {

using namespace game::nrbf;

// EXPECT, not ASSERT, since ASSERT returns without a value and this function has one to return. If
// Write fails, Read gets an empty vector, fails too, and the result is an empty graph.
Graph RoundTrip(const Graph& graph) {
  auto bytes = Write(graph);
  EXPECT_TRUE(bytes) << bytes.error();
  auto back = Read(bytes ? *bytes : std::vector<std::uint8_t>{});
  EXPECT_TRUE(back) << back.error();
  return back ? std::move(*back) : Graph{};
}

TEST(NrbfRoundTrip, KeepsEveryValueOfTheSample) {
  Graph back = RoundTrip(testing_support::BuildMonoSample());
  ASSERT_NE(back.root, nullptr);
  EXPECT_EQ(CanonicalJson(back), testing_support::kMonoSampleJson);
}

TEST(NrbfRoundTrip, SharedObjectsAndCyclesStayOneObject) {
  Graph back = RoundTrip(testing_support::BuildMonoSample());
  ASSERT_NE(back.root, nullptr);
  Value root = Value::Ref(back.root);
  Object* shared = MemberOf(root, "shared")->AsObject();
  auto items = ListItems(*MemberOf(root, "items"));
  auto byId = DictionaryEntries(*MemberOf(root, "byId"));
  auto triples = ListItems(*MemberOf(root, "triples"));
  ASSERT_TRUE(items && byId && triples);
  // These compare addresses, so equal copies would fail. One object must be reached from the
  // member, two list slots, a dictionary value and a tuple.
  EXPECT_EQ((*items)[0].AsObject(), shared);
  EXPECT_EQ((*items)[3].AsObject(), shared);
  EXPECT_EQ((*byId)[0].second.AsObject(), shared);
  EXPECT_EQ((*TupleItems((*triples)[0], 3))[1].AsObject(), shared);
  EXPECT_EQ(MemberOf(Value::Ref(shared), "owner")->AsObject(), back.root);  // back to the root
  Value loop = *MemberOf(root, "loop");
  // Two steps along next must lead back to the very same object.
  EXPECT_EQ(MemberOf(*MemberOf(loop, "next"), "next")->AsObject(), loop.AsObject());
}

TEST(NrbfRoundTrip, NullMembersAndNullCollectionsStayNull) {
  Graph back = RoundTrip(testing_support::BuildMonoSample());
  ASSERT_NE(back.root, nullptr);
  Value root = Value::Ref(back.root);
  EXPECT_TRUE(MemberOf(root, "missingName")->IsNull());
  EXPECT_TRUE(MemberOf(root, "missingList")->IsNull());
  EXPECT_FALSE(ListItems(*MemberOf(root, "missingList")));  // a null list is not an empty one
  EXPECT_TRUE(ListItems(*MemberOf(root, "emptyItems"))->empty());
}

// One member of each primitive type, at the edges of its range.
TEST(NrbfRoundTrip, EveryPrimitiveKeepsItsValue) {
  const Value values[] = {
      Value::Bool(true),
      Value::Byte(255),
      Value::SByte(-128),
      Value::Int16(-32768),
      Value::UInt16(65535),
      Value::Int32(std::numeric_limits<std::int32_t>::min()),
      Value::UInt32(std::numeric_limits<std::uint32_t>::max()),
      Value::Int64(std::numeric_limits<std::int64_t>::min()),
      Value::UInt64(std::numeric_limits<std::uint64_t>::max()),
      Value::Single(-0.0f),
      Value::Single(std::numeric_limits<float>::denorm_min()),
      Value::Double(std::numeric_limits<double>::quiet_NaN()),
      Value::Double(-std::numeric_limits<double>::infinity()),
      Value::Char('A'),
      Value::Char(0xE9),
      Value::Char(0x4E2D),
      Value::TimeSpan(-1),
      Value::DateTime(0x8000000000000001ull),
  };
  Graph graph;
  ClassInfo info;
  info.name = "AllPrimitives";
  info.library = graph.AddLibrary("Tests");
  for (std::size_t i = 0; i < std::size(values); ++i) {
    info.memberNames.push_back("m" + std::to_string(i));
    // The declared type is taken from the value itself. Entry i of names, types and values must
    // stay in step, because Write refuses a value that does not fit its type.
    info.memberTypes.push_back(MemberType::Primitive(values[i].primitive()));
  }
  ClassObject* o = graph.NewObject(graph.AddClass(info));
  o->values.assign(std::begin(values), std::end(values));
  graph.root = o;
  Graph back = RoundTrip(graph);
  ASSERT_NE(back.root, nullptr);
  const auto* got = static_cast<const ClassObject*>(back.root);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(got->values[i].primitive(), values[i].primitive()) << i;
    // Comparing as floating point would fail for NaN, which equals nothing, and would miss a lost
    // sign on -0.0, which equals 0.0.
    EXPECT_EQ(got->values[i].AsUInt(), values[i].AsUInt()) << i;  // the same bits
  }
}

TEST(NrbfRoundTrip, StringsOfEveryLengthPrefixSize) {
  // Seven bits of length go in each prefix byte: 127 fits one, 128 to 16383 take two, 16384 takes
  // three, and 2097152, which is 2^21, takes four.
  for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097152u}) {
    Graph graph;
    graph.root = graph.NewString(std::string(length, 'x'));
    Graph back = RoundTrip(graph);
    ASSERT_NE(back.root, nullptr) << length;
    EXPECT_EQ(static_cast<const StringObject*>(back.root)->value.size(), length);
  }
}

// Nulls inside object arrays are written as single nulls or runs; the
// reader must put every later element back at its own index.
TEST(NrbfRoundTrip, NullRunsKeepElementPositions) {
  // A run's count is a byte or a 32-bit integer, so 255 and 256 lie on either side of the change.
  // In {2, 0, 300} the length is 304, with "a" at index 2 and 7 at index 3.
  struct Case {
    int leading, between, trailing;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 300}, {255, 256, 0}, {0, 70000, 5}, {0, 0, 1 << 20}};
  for (const Case& c : cases) {
    Graph graph;
    GraphBuilder b(graph);
    std::int32_t length = c.leading + 1 + c.between + 1 + c.trailing;
    ArrayObject* array = graph.NewArray(MemberType::AnyObject(), length);
    array->elements[c.leading] = b.String("a");
    array->elements[c.leading + 1 + c.between] = Value::Int32(7);  // a boxed primitive
    graph.root = array;
    Graph back = RoundTrip(graph);
    ASSERT_NE(back.root, nullptr);
    const auto* got = static_cast<const ArrayObject*>(back.root);
    EXPECT_EQ(got->Length(), length);
    EXPECT_EQ(AsString(got->At(c.leading))->value, "a");
    EXPECT_EQ(got->At(c.leading + 1 + c.between).AsInt(), 7);
    // With nulls between, this index is the last of them: {1, 1, 1} looks at 2. With none, it is
    // the index of "a", hence the second condition.
    EXPECT_TRUE(got->At(c.leading + c.between).IsNull() || c.between == 0);
    // The unused tail is not materialised.
    EXPECT_EQ(got->elements.size(), static_cast<std::size_t>(c.leading + 2 + c.between));
  }
}

TEST(NrbfRoundTrip, ThroughGzipToo) {
  auto bytes = game::persistence::EncodeCompressedGraph(testing_support::BuildMonoSample());
  ASSERT_TRUE(bytes) << bytes.error();
  auto back = game::persistence::DecodeCompressedGraph(*bytes);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(CanonicalJson(*back), testing_support::kMonoSampleJson);
}

// A graph that does not fit its declared types is refused, not written
// half right.
TEST(NrbfWriter, RefusesValuesThatDoNotFitTheirTypes) {
  // A string object is made by a graph, and each row gets its own graph inside the loop, so
  // stringValue asks the loop to make one there.
  struct Case {
    const char* name;
    MemberType type;
    bool stringValue;
    Value value;
  } cases[] = {
      {"null in an int", MemberType::Primitive(PrimitiveType::Int32), false, Value()},
      {"int64 in an int", MemberType::Primitive(PrimitiveType::Int32), false, Value::Int64(1)},
      {"string in an int", MemberType::Primitive(PrimitiveType::Int32), true, {}},
      {"int in a string member", MemberType::String(), false, Value::Int32(1)},
  };
  for (const Case& c : cases) {
    Graph graph;
    ClassInfo info{"Broken", graph.AddLibrary("Tests"), {"m"}, {c.type}, false};
    ClassObject* o = graph.NewObject(graph.AddClass(info));
    o->values[0] = c.stringValue ? Value::Ref(graph.NewString("x")) : c.value;
    graph.root = o;
    EXPECT_FALSE(Write(graph)) << c.name;
  }
  Graph empty;
  // A graph without a root has nothing to start from and is refused.
  EXPECT_FALSE(Write(empty));
}

TEST(NrbfWriter, RefusesStructsNestedWithoutEnd) {
  Graph graph;
  // The final true marks a struct, which is written inline in its holder. A cycle of class objects
  // can close with a reference by id, but a struct holding itself would expand forever.
  ClassInfo info{"Loop", nullptr, {"self"}, {MemberType::SystemClass("Loop")}, true};
  ClassObject* s = graph.NewObject(graph.AddClass(info));
  s->values[0] = Value::Ref(s);  // a struct that contains itself
  ClassInfo holderInfo{"Holder", graph.AddLibrary("Tests"), {"s"}, {MemberType::SystemClass("Loop")}, false};
  ClassObject* holder = graph.NewObject(graph.AddClass(holderInfo));
  holder->values[0] = Value::Ref(s);
  graph.root = holder;
  EXPECT_FALSE(Write(graph));
}

}  // namespace
