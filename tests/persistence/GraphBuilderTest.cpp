#include <gtest/gtest.h>

#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"

namespace {

using namespace game::nrbf;

// .NET grows hash containers through a table of primes (3, 7, 17, 37, ...
// each past twice the last) and lists by doubling from four; Mono reads
// these back as they are, so a wrong HashSize would still load but the
// same state must give the same bytes every time.
TEST(GraphBuilder, HashSizesAndCapacitiesGrowAsInDotNet) {
  struct Case {
    std::int64_t count;
    std::int32_t hashSize, listCapacity;
  } cases[] = {{0, 0, 0},    {1, 3, 4},      {3, 3, 4},       {4, 7, 4},        {5, 7, 8},
               {8, 17, 8},   {18, 37, 32},   {100, 197, 128}, {4096, 8419, 4096}, {5000, 8419, 8192},
               {3000000, 5999471, 4194304}};
  for (const Case& c : cases) {
    EXPECT_EQ(GrownHashSize(c.count), c.hashSize) << c.count;
    EXPECT_EQ(GrownListCapacity(c.count), c.listCapacity) << c.count;
  }
}

TEST(GraphBuilder, OneComparerPerKeyTypeAcrossDictionariesAndSets) {
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType i32 = DotNetType::Int32();
  const DotNetType pos = DotNetType::ValueTuple({i32, i32});
  const std::pair<Value, Value> entry[] = {{Value::Int32(1), Value::Double(2)}};
  const Value element[] = {Value::Int32(1)};
  Value a = b.Dictionary(i32, DotNetType::Double(), entry);
  Value c = b.HashSet(i32, element);
  Value d = b.Dictionary(pos, i32, {});
  EXPECT_EQ(MemberOf(a, "Comparer")->AsObject(), MemberOf(c, "Comparer")->AsObject());
  EXPECT_NE(MemberOf(a, "Comparer")->AsObject(), MemberOf(d, "Comparer")->AsObject());
  EXPECT_EQ(AsClass(*MemberOf(d, "Comparer"))->info->name,
            "System.Collections.Generic.GenericEqualityComparer`1[[System.ValueTuple`2[[System.Int32, mscorlib, "
            "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, "
            "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], mscorlib, Version=4.0.0.0, "
            "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
}

TEST(GraphBuilder, EmptyContainersAsDotNetWritesThem) {
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType i32 = DotNetType::Int32();
  Value dictionary = b.Dictionary(i32, i32, {});
  Value set = b.HashSet(i32, {});
  EXPECT_FALSE(AsClass(dictionary)->Find("KeyValuePairs"));
  EXPECT_EQ(MemberOf(dictionary, "HashSize")->AsInt(), 0);
  EXPECT_FALSE(AsClass(set)->Find("Elements"));
  EXPECT_EQ(MemberOf(set, "Capacity")->AsInt(), 0);
  EXPECT_TRUE(DictionaryEntries(dictionary)->empty());
  EXPECT_TRUE(HashSetElements(set)->empty());
  // HashSet lives in System.Core, so it needs a library of its own.
  ASSERT_NE(AsClass(set)->info->library, nullptr);
  EXPECT_EQ(AsClass(set)->info->library->name, kSystemCore);
  // Empty lists of one element type share .NET's one empty array.
  EXPECT_EQ(MemberOf(b.List(i32, {}), "_items")->AsObject(), MemberOf(b.List(i32, {}), "_items")->AsObject());
}

TEST(GraphBuilder, ListKeepsItsBackingArrayAndSize) {
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType pair = DotNetType::ValueTuple({DotNetType::Int32(), DotNetType::Double()});
  std::vector<Value> items;
  for (int i = 0; i < 5; ++i) items.push_back(b.Tuple({DotNetType::Int32(), DotNetType::Double()}, {Value::Int32(i), Value::Double(i)}));
  Value list = b.List(pair, items);
  const ArrayObject* backing = AsArray(*MemberOf(list, "_items"));
  EXPECT_EQ(backing->Length(), 8);
  EXPECT_EQ(MemberOf(list, "_size")->AsInt(), 5);
  // The tail holds zeroed structs, as a .NET struct array does.
  EXPECT_EQ((*TupleItems(backing->At(7), 2))[1].AsDouble(), 0.0);
  auto read = ListItems(list);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 5u);
  EXPECT_EQ((*TupleItems((*read)[4], 2))[0].AsInt(), 4);
}

// Readers of the graph check what they are given instead of trusting it.
TEST(GraphView, ContainersThatDoNotHoldTogetherAreRefused) {
  Graph graph;
  GraphBuilder b(graph);
  const DotNetType i32 = DotNetType::Int32();
  const Value three[] = {Value::Int32(1), Value::Int32(2), Value::Int32(3)};
  Value oversized = b.List(i32, three);
  AsClass(oversized)->values[1] = Value::Int32(5);  // _size past the capacity of 4
  Value negative = b.List(i32, three);
  AsClass(negative)->values[1] = Value::Int32(-1);
  Value notAnArray = b.List(i32, three);
  AsClass(notAnArray)->values[0] = Value::Int32(0);
  EXPECT_FALSE(ListItems(oversized));
  EXPECT_FALSE(ListItems(negative));
  EXPECT_FALSE(ListItems(notAnArray));
  EXPECT_FALSE(ListItems(Value()));
  EXPECT_FALSE(DictionaryEntries(b.String("not a dictionary")));
  EXPECT_FALSE(TupleItems(b.Tuple({i32, i32}, {Value::Int32(1), Value::Int32(2)}), 3));
  EXPECT_FALSE(ToInt32(Value::Int64(1)));
  EXPECT_FALSE(ToString(Value::Int32(1)));
  EXPECT_FALSE(ToString(Value())->has_value());  // null string is fine, and null
}

}  // namespace
