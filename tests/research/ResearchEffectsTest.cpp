/*
 * Checks that researched nodes unlock the right buildings and recipe categories. Each case creates
 * the data handler first, then applies effects either for one node directly or for the saved set
 * of nodes through LoadEffects, and asks the static unlock queries for the result.
 */
#include <gtest/gtest.h>

#include "game/content/TechNodeInfo.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using ResearchEffects = testing_support::GameTest;

TEST_F(ResearchEffects, NodeThirtyTwoBringsThreeCraftersWithTheirCategories) {
  DataHandler::Create();
  TechTreeEffects::HandleResearchEffects(32);
  for (int building : {15, 16, 17}) EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(building)) << building;
  for (int category : {16, 17, 18, 31, 32, 33, 37, 38, 39}) {
    EXPECT_TRUE(TechTreeEffects::IsRecipeCategoryUnlocked(category)) << category;
  }
}

TEST_F(ResearchEffects, TableRows) {
  DataHandler::Create();
  const struct {
    int node;
    std::vector<int> buildings, categories;
  } rows[] = {{1, {5}, {}},  {2, {6}, {}},     {11, {52}, {}}, {30, {32}, {}},
              {31, {}, {22, 23, 24, 40, 41, 42}}, {33, {}, {25, 26, 27}},
              {34, {}, {28, 29, 30, 34, 35, 36}}, {38, {46}, {}}};
  for (const auto& row : rows) {
    // Without a fresh start, an unlock left by an earlier row could satisfy a later one.
    Restart();
    DataHandler::Create();
    TechTreeEffects::HandleResearchEffects(row.node);
    TechTreeEffects::HandleResearchEffects(row.node);  // twice changes nothing
    for (int b : row.buildings) EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(b)) << "node " << row.node;
    for (int c : row.categories) EXPECT_TRUE(TechTreeEffects::IsRecipeCategoryUnlocked(c)) << "node " << row.node;
  }
}

TEST_F(ResearchEffects, StartCountsDefaultNodesAndReappliesResearch) {
  DataHandler& data = DataHandler::Create();
  // Node 2 is the one that opens building 6, so the building check below shows that a saved node
  // is applied again on loading.
  data.unlockedTechNodes.Add(2);
  TechTreeEffects::LoadEffects();
  for (const auto& node : TechNodeInfo::GetAllNodes()) {
    if (node->IsDefaultUnlocked()) {
      EXPECT_TRUE(data.unlockedTechNodes.Contains(node->GetId())) << node->GetId();
    }
  }
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(6));
  // A second start over the same saved nodes gives the same effects.
  auto nodes = data.unlockedTechNodes;
  // The nodes were copied by value before this restart, so they can be put into the new handler as
  // a save would be.
  Restart();
  DataHandler::Create().unlockedTechNodes = nodes;
  TechTreeEffects::LoadEffects();
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(6));
  // Loading must add nothing to a set that already holds the default nodes.
  EXPECT_EQ(DataHandler::Instance()->unlockedTechNodes, nodes);
}

}  // namespace
}  // namespace game
