#include <gtest/gtest.h>

#include <vector>

#include "contracts/ContractFixture.h"
#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/research/TechTreeEffects.h"
#include "game/screens/ContractGenerator.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using Generator = ContractGenerator;

// Ore is raw; Bar is smelted from ore; Kit, Lamp and Vase are finals.
// "Loop" and "Knot" are made only from each other, and "Self" only from
// itself; "Ring" has a recipe from Loop and another from Bar.
class UnlockedProducts : public contracts_test::ContractContent {
 protected:
  void SetUp() override {
    Item("Ore", 1, "Raw", 2);
    Item("Bar", 2, "Refined", 5);
    Item("Loop", 3, "Component", 9);
    Item("Knot", 4, "Component", 9);
    Item("Self", 5, "Component", 9);
    Item("Ring", 6, "Component", 9);
    // Names sort the catalogue: Amulet, Kit, Lamp, Statue, Vase.
    Item("Vase", 10, "Final", 30);
    Item("Kit", 11, "Final", 30);
    Item("Lamp", 12, "Final", 30);
    Item("Amulet", 13, "Final", 30);
    Item("Statue", 14, "Final", 30);
    Recipe("Bar 1", 100, {1}, {2});
    Recipe("Loop 1", 101, {4}, {3});
    Recipe("Knot 1", 102, {3}, {4});
    Recipe("Self 1", 103, {5}, {5});
    Recipe("Ring 1", 104, {3}, {6});  // tried first: Loop cannot be made
    Recipe("Ring 2", 105, {2}, {6});
    Recipe("Vase 1", 110, {2}, {10});
    Recipe("Kit 1", 111, {6, 1}, {11});
    Recipe("Lamp 1", 112, {3}, {12});  // needs the loop
    Recipe("Amulet 1", 113, {5}, {13});  // needs itself, through Self
    Recipe("Statue 1", 114, {2}, {14});  // in a category research opens
    Category("Basics", 1, {100, 101, 102, 103, 104, 105, 110, 111, 112, 113}, true);
    Category("Sculpture", 2, {114}, false);
    Begin();
  }
};

TEST_F(UnlockedProducts, RecipeCyclesEndWithoutMakingTheItem) {
  const struct {
    int id;
    bool unlocked;
  } rows[] = {
      {1, true},    // raw
      {2, true},    // from raw
      {3, false},   // Loop <- Knot <- Loop
      {4, false},
      {5, false},   // Self <- Self
      {6, true},    // the recipe through the loop is passed over, the one from Bar counts
      {10, true},
      {11, true},   // Ring and Ore
      {12, false},  // Lamp needs the loop
      {13, false},  // Amulet needs Self
      {14, false},  // its category is closed
      {99, false},  // no such item
  };
  for (const auto& r : rows) EXPECT_EQ(Generator::IsUnlocked(r.id), r.unlocked) << "item " << r.id;
}

TEST_F(UnlockedProducts, FinalsInCatalogueOrderAndResearchOpensMore) {
  EXPECT_EQ(Generator::GetUnlockedFinalProducts(), (std::vector<int>{11, 10}));  // Kit, Vase
  TechTreeEffects::UnlockRecipeCategory(2);
  EXPECT_EQ(Generator::GetUnlockedFinalProducts(), (std::vector<int>{11, 14, 10}));  // Kit, Statue, Vase
}

TEST(UnlockedProductsOfThePack, ANewGameAsksForTheFourStartingFinalsAndMetallurgyAddsTheToolbox) {
  testing_support::TempDir data;
  Session session(testing_support::TestOptions(data.Path()));
  DataHandler::Create();
  // Flower Pot, Frying Pan, Wooden Chair, Wooden Crate in catalogue (name) order.
  EXPECT_EQ(Generator::GetUnlockedFinalProducts(), (std::vector<int>{42, 41, 43, 40}));
  TechTreeEffects::HandleResearchEffects(31);
  EXPECT_EQ(Generator::GetUnlockedFinalProducts(), (std::vector<int>{42, 41, 44, 43, 40}));
}

// Whether a new player can build a line that makes the item: a miner
// unlocked from the start digs it, or a recipe of an open category, run by
// a crafter unlocked from the start, makes it from items such lines make.
bool Buildable(int id, int depth = 0) {
  if (depth > 10) return false;
  for (const BuildingSO* building : BuildingInfo::GetAllBuildings()) {
    const SpawnerSO* miner = building->As<SpawnerSO>();
    if (miner && miner->IsMiner() && TechTreeEffects::IsBuildingUnlocked(building->GetId()) &&
        Generator::ContainsId(miner->GetItemIds(), id)) {
      return true;
    }
  }
  for (const BuildingSO* building : BuildingInfo::GetAllBuildings()) {
    const CrafterSO* crafter = building->As<CrafterSO>();
    if (crafter == nullptr || !TechTreeEffects::IsBuildingUnlocked(building->GetId())) continue;
    for (int categoryId : crafter->GetCategoryIds()) {
      const RecipeCategorySO* category = RecipeCategoryInfo::GetRecipeCategoryInfo(categoryId);
      if (category == nullptr || !TechTreeEffects::IsRecipeCategoryUnlocked(categoryId)) continue;
      for (int recipeId : category->GetRecipes()) {
        const RecipeSO* recipe = RecipeInfo::GetRecipeInfo(recipeId);
        if (recipe == nullptr || !Generator::ContainsId(recipe->GetOutputItemIds(), id)) continue;
        bool inputs = true;
        for (int input : recipe->GetInputItemIds()) inputs = inputs && Buildable(input, depth + 1);
        if (inputs) return true;
      }
    }
  }
  return false;
}

TEST(UnlockedProductsOfThePack, WhatTheFirstContractsAskForANewPlayerCanBuild) {
  testing_support::TempDir data;
  Session session(testing_support::TestOptions(data.Path()));
  DataHandler::Create();
  const std::vector<int> products = Generator::GetUnlockedFinalProducts();
  ASSERT_FALSE(products.empty());
  for (int id : products) EXPECT_TRUE(Buildable(id)) << ItemInfo::GetItemInfo(id)->GetName();
}

}  // namespace
}  // namespace game
