#include <gtest/gtest.h>

#include <map>

#include "game/content/TechNodeInfo.h"
#include "game/research/TechTreeLayout.h"
#include "support/GameFixture.h"
#include "research/TechTreeFixture.h"

namespace game {
namespace {

using testing_support::TechLink;
using testing_support::TechTree;

// Columns are written top row first: node names, "." for an empty cell,
// "-" for a row passing through to a deeper column. Trailing cells count:
// the longest column sizes the screen.
struct LayoutCase {
  const char* what;
  std::vector<TechLink> tree;
  std::vector<std::string> columns;
};

TEST(TechTreeLayout, Cases) {
  const LayoutCase cases[] = {
      {"a chain stays on row 0", {{"A", {"B"}}, {"B", {"C"}}}, {"A", "B", "C"}},
      {"two leaves under one root", {{"R", {"B", "C"}}}, {"R", "B C"}},
      {"roots without children stack in column 0", {{"A", {}}, {"B", {}}}, {"A B"}},
      {"first reached by the short chain: drawn deep, its row crossed in column 1",
       {{"R", {"X", "A"}}, {"A", {"X"}}},
       {"R", "- A", "X ."}},
      {"Q1 finds row 1 taken and Q steps down to it, leaving row 1 empty",
       {{"R", {"P", "Q"}}, {"P", {"P1", "P2"}}, {"Q", {"Q1"}}},
       {"R", "P . Q", "P1 P2 Q1"}},
      {"S lists Q1 without Q1 among its dependors: Q, not S, is Q1's parent for alignment",
       {{"R", {"P", "Q"}}, {"S", {}}, {"P", {"P1", "P2"}}, {"Q", {"Q1"}}, {"Q1", {}, {"S", "Q"}}},
       {"R . . S", "P . Q", "P1 P2 Q1"}},
      {"B steps down onto C: a row opens under B in its column and every one to the left",
       {{"R", {"A", "B", "C"}}, {"A", {"A1", "A2"}}, {"B", {"B1"}}},
       {"R . .", "A . B C", "A1 A2 B1"}},
      {"Y waits for its second parent: X, Z, Y; S's visit pads column 1 and Y steps down to S",
       {{"R", {"X", "Y", "Z"}}, {"S", {"Y"}}},
       {"R . . S", "X Z . Y"}},
      {"X's second visit walks X1 and X2 again: column 2 padded, T pushed to row 7",
       {{"R", {"A", "X"}}, {"S", {"X"}}, {"T", {}}, {"A", {"A1", "A2", "A3"}}, {"X", {"X1", "X2"}}},
       {"R . . . . S . T", "A . . . . X", "A1 A2 A3 X1 X2 . ."}},
      {"X steps down to S with W right below it: X's columns are pushed down, X1 along",
       {{"R", {"X", "W"}}, {"S", {"X"}}, {"X", {"X1"}, {"S", "R"}}},
       {"R . S", ". . X W .", ". . X1 . ."}},
      {"a node drawn deeper has its children searched from its reached column, so below it",
       {{"R", {"X", "A"}}, {"A", {"X"}}, {"X", {"X1"}}},
       {"R .", "- . A", ". X - .", ". X1 ."}},
      {"X, drawn one column further, skips the row where A2 already is",
       {{"R", {"A", "X", "B"}}, {"A", {"A1", "A2"}}, {"X", {}, {"B", "R"}}, {"B", {"X"}}},
       {"R", "A . - B", "A1 A2 . X"}},
      {"a loop back to A is not followed", {{"R", {"A"}}, {"A", {"B"}}, {"B", {"A"}}}, {"R", "A", "B"}},
      {"a loop no root leads to is not placed", {{"R", {"A"}}, {"C", {"D"}}, {"D", {"C"}}}, {"R", "A"}},
      {"no nodes: one empty column", {}, {""}},
  };
  for (const auto& c : cases) {
    const TechTree tree(c.tree);
    TechTreeLayout layout(tree.Nodes());
    layout.ComputeLayout();
    EXPECT_EQ(tree.Columns(layout), c.columns) << c.what;
  }
}

TEST(TechTreeLayout, PartExampleRowsAndDepths) {
  const TechTree tree({{"R", {"P", "Q"}}, {"P", {"P1", "P2"}}, {"Q", {"Q1"}}});
  TechTreeLayout layout(tree.Nodes());
  layout.ComputeLayout();
  const std::map<std::string, std::pair<int, int>> expected = {
      {"R", {0, 0}}, {"P", {1, 0}}, {"Q", {1, 2}}, {"P1", {2, 0}}, {"P2", {2, 1}}, {"Q1", {2, 2}}};
  for (const auto& [name, place] : expected) {
    EXPECT_EQ(layout.GetColumn(tree.Id(name)), place.first) << name;
    EXPECT_EQ(layout.GetRow(tree.Id(name)), place.second) << name;
  }
  EXPECT_EQ(layout.GetColumnCount(), 3);
  EXPECT_EQ(layout.GetLongestColumn(), 3);
}

// A child drawn further right writes the cells it crosses; placed by its
// next column alone it would land on A2 and A2 would be gone from the tree.
TEST(TechTreeLayout, DeeperChildNeverWritesOverANode) {
  const TechTree tree({{"R", {"A", "X", "B"}}, {"A", {"A1", "A2"}}, {"X", {}, {"B", "R"}}, {"B", {"X"}}});
  TechTreeLayout layout(tree.Nodes());
  layout.ComputeLayout();
  for (const char* name : {"R", "A", "X", "B", "A1", "A2"}) {
    EXPECT_GE(layout.GetRow(tree.Id(name)), 0) << name << " is missing";
  }
  EXPECT_EQ(layout.GetRow(tree.Id("A2")), 1);
}

TEST(TechTreeLayout, LinksToMissingNodesAreLeftOut) {
  TechSO root, child;
  root.id = 4;
  root.dependors = {99, 7};
  child.id = 7;
  child.dependencies = {98, 4};
  TechTreeLayout layout({&root, nullptr, &child});
  layout.ComputeLayout();
  EXPECT_EQ(layout.layout, (std::vector<std::vector<int>>{{4}, {7}}));
}

TEST(TechTreeLayout, ComputingAgainGivesTheSameGrid) {
  const TechTree tree({{"R", {"A", "X"}}, {"S", {"X"}}, {"A", {"A1", "A2"}}, {"X", {"X1", "X2"}}});
  TechTreeLayout layout(tree.Nodes());
  layout.ComputeLayout();
  const auto first = layout.layout;
  layout.ComputeLayout();
  EXPECT_EQ(layout.layout, first);
}

// Weight: 1 for fewer than two prerequisites; otherwise, past the first,
// +1 for each placed and -1 for each not yet placed.
TEST(TechTreeLayout, DependencyWeights) {
  const TechTree tree({{"R", {}},
                       {"P", {}},
                       {"U", {}},
                       {"none", {}},
                       {"one unplaced", {}, {"U"}},
                       {"placed", {}, {"R", "P"}},
                       {"unplaced", {}, {"R", "U"}},
                       {"first never counts", {}, {"U", "P"}},
                       {"two placed", {}, {"R", "P", "P"}},
                       {"placed and not", {}, {"R", "P", "U"}},
                       {"two unplaced", {}, {"R", "U", "U"}}});
  TechTreeLayout layout(tree.Nodes());
  layout.resolved = {tree.Id("R"), tree.Id("P")};
  const std::pair<const char*, int> rows[] = {{"none", 1},         {"one unplaced", 1},       {"placed", 1},
                                              {"unplaced", -1},    {"first never counts", 1}, {"two placed", 2},
                                              {"placed and not", 0}, {"two unplaced", -2}};
  for (const auto& [name, weight] : rows) EXPECT_EQ(layout.GetDependencyWeight(tree.Id(name)), weight) << name;
}

// The children's order for given weights: each child from the second on is
// swapped with the first one after the front that weighs less, once.
TEST(TechTreeLayout, ChildOrderSwapLoop) {
  const struct {
    std::vector<int> weights;
    std::vector<int> order;  // positions in the authored order
  } rows[] = {
      {{1, -1, 1}, {0, 2, 1}},
      {{-1, 1}, {0, 1}},  // the first child never moves
      {{1, 1, 2}, {0, 2, 1}},
      {{1, 2, 1}, {0, 1, 2}},  // swapped forward, then straight back
      {{1, -1, -1, 1, 1}, {0, 3, 4, 1, 2}},
      {{1, 0, 2, -1}, {0, 2, 1, 3}},
      {{2, 2, 2}, {0, 1, 2}},
      {{-1, -1, 0, 1}, {0, 3, 1, 2}},  // after a swap the next child's turn comes
  };
  for (const auto& row : rows) {
    // Weights made from prerequisites: P placed, U not.
    std::vector<TechLink> links = {{"R", {}}, {"P", {}}, {"U", {}}};
    for (std::size_t i = 0; i < row.weights.size(); ++i) {
      const std::string name = "C" + std::to_string(i);
      links[0].children.push_back(name);
      const int w = row.weights[i];
      std::vector<std::string> parents = {"R"};
      if (w == 0) parents = {"R", "P", "U"};
      for (int n = 1; w > 1 && n <= w; ++n) parents.push_back("P");
      for (int n = 1; w < 0 && n <= -w; ++n) parents.push_back("U");
      links.push_back({name, {}, parents});
    }
    const TechTree tree(links);
    TechTreeLayout layout(tree.Nodes());
    layout.resolved = {tree.Id("R"), tree.Id("P")};
    std::vector<int> expected;
    for (int position : row.order) expected.push_back(tree.Id("C" + std::to_string(position)));
    EXPECT_EQ(layout.OrderChildren(tree.Node("R")), expected) << ::testing::PrintToString(row.weights);
  }
}

// The authored tree: every node drawn once, in the column of its longest
// chain, to the right of each of its prerequisites.
using TechTreeContent = testing_support::GameTest;

TEST_F(TechTreeContent, EveryNodeHasACellOfItsOwn) {
  const auto& nodes = TechNodeInfo::GetAllNodes();
  ASSERT_FALSE(nodes.empty());
  TechTreeLayout layout(nodes);
  layout.ComputeLayout();
  std::map<int, int> seen;
  for (const auto& cells : layout.layout) {
    for (int cell : cells) {
      if (cell >= 0) ++seen[cell];
    }
  }
  for (const TechSO* node : nodes) {
    const int id = node->GetId();
    EXPECT_EQ(seen[id], 1) << node->GetTechName();
    EXPECT_EQ(layout.GetCell(layout.GetColumn(id), layout.GetRow(id)), id) << node->GetTechName();
    for (int parent : node->GetDependencies()) {
      EXPECT_LT(layout.GetColumn(parent), layout.GetColumn(id)) << node->GetTechName();
    }
  }
  EXPECT_EQ(seen.size(), nodes.size());
}

}  // namespace
}  // namespace game
