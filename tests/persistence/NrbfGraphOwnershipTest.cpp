// A graph keeps its objects in an arena of its own and the writer numbers
// them by their place in it: moving graphs, and objects or classes that
// belong to another graph, must not mix them up.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoSample.h"

namespace {

using namespace game::nrbf;

std::vector<std::uint8_t> Bytes(const Graph& graph) {
  auto bytes = Write(graph);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(NrbfGraphOwnership, MovedGraphsWriteTheSameBytes) {
  const std::vector<std::uint8_t> expected = Bytes(testing_support::BuildMonoSample());
  Graph built = testing_support::BuildMonoSample();
  Graph moved(std::move(built));
  EXPECT_EQ(Bytes(moved), expected);

  Graph assigned = testing_support::BuildMonoSample();  // its own objects end when it is assigned over
  assigned = std::move(moved);
  EXPECT_EQ(Bytes(assigned), expected);

  auto read = Read(expected);
  ASSERT_TRUE(read) << read.error();
  Graph fromReader = std::move(*read);
  EXPECT_EQ(CanonicalJson(fromReader), testing_support::kMonoSampleJson);

  // A graph moved from is empty and can be built again.
  EXPECT_EQ(built.ObjectCount(), 0u);
  built.root = built.NewString("again");
  auto back = Read(Bytes(built));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*ToString(Value::Ref(back->root)), std::optional<std::string>("again"));
}

// The first object and class of each graph have the same place, 0, in it:
// an object or class of the other graph must still get an id and metadata
// of its own.
TEST(NrbfGraphOwnership, ObjectsOfAnotherGraphKeepTheirOwnIds) {
  Graph other;
  StringObject* theirText = other.NewString("theirs");
  const ClassInfo* theirClass = other.AddClass(
      {"Theirs", other.AddLibrary("Other"), {"n"}, {MemberType::Primitive(PrimitiveType::Int32)}, false});
  ClassObject* theirs = other.NewObject(theirClass);
  theirs->values = {Value::Int32(5)};

  Graph graph;
  const ClassInfo* ourClass = graph.AddClass({"Ours",
                                              graph.AddLibrary("Tests"),
                                              {"text", "object", "again", "mine"},
                                              {MemberType::String(), MemberType::AnyObject(), MemberType::AnyObject(),
                                               MemberType::String()},
                                              false});
  ClassObject* root = graph.NewObject(ourClass);
  graph.root = root;
  root->values = {Value::Ref(theirText), Value::Ref(theirs), Value::Ref(theirs), Value::Ref(graph.NewString("ours"))};

  auto back = Read(Bytes(graph));
  ASSERT_TRUE(back) << back.error();
  const Value r = Value::Ref(back->root);
  EXPECT_EQ(*ToString(*MemberOf(r, "text")), std::optional<std::string>("theirs"));
  EXPECT_EQ(*ToString(*MemberOf(r, "mine")), std::optional<std::string>("ours"));
  const ClassObject* object = AsClass(*MemberOf(r, "object"));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->info->name, "Theirs");
  EXPECT_EQ(*ToInt32(*MemberOf(*MemberOf(r, "object"), "n")), 5);
  EXPECT_EQ(MemberOf(r, "again")->AsObject(), object);  // still one object
}

}  // namespace
