#include <gtest/gtest.h>

#include <deque>

#include "../editing/EditFixture.h"
#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/screens/RecipeBookModel.h"

namespace game {
namespace {

TEST(RecipeNames, TierIsTheLastCharacterAndBaseNameDropsTwo) {
  struct Case {
    const char* name;
    int tier;
    const char* base;
  };
  const Case cases[] = {
      {"Iron Plate 1", 1, "Iron Plate"},
      {"Iron Plate 2", 2, "Iron Plate"},
      {"Circuit Board 3", 3, "Circuit Board"},
      {"Glass 4", -1, "Glass"},  // only 1 to 3 are tiers
      {"Glass 0", -1, "Glass"},
      {"Glass", -1, "Gla"},
      {"A 1", 1, "A"},
      {"B2", 2, ""},  // two characters or fewer leave no base name
      {"3", 3, ""},
      {"", -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetRecipeTier(c.name), c.tier) << c.name;
    EXPECT_EQ(GetRecipeBaseName(c.name), c.base) << c.name;
  }
}

// Recipes made up for the sorting, named as the content names them.
class Recipes {
 public:
  const RecipeSO* Make(const std::string& name) {
    RecipeSO& r = made_.emplace_back();
    r.recordName = name;
    r.id = static_cast<int>(made_.size());
    return &r;
  }
  std::vector<const RecipeSO*> Make(std::initializer_list<const char*> names) {
    std::vector<const RecipeSO*> list;
    for (const char* n : names) list.push_back(Make(n));
    return list;
  }

 private:
  std::deque<RecipeSO> made_;
};

std::vector<std::string> Names(const std::vector<const RecipeSO*>& sorted) {
  std::vector<std::string> names;
  for (const RecipeSO* r : sorted) names.push_back(r ? r->GetName() : "-");
  return names;
}

TEST(SortRecipes, LaysEachBaseNameOutInTierTriples) {
  struct Case {
    std::vector<const char*> catalogue;
    std::vector<std::string> sorted;  // "-" for an empty slot
  };
  const std::vector<Case> cases = {
      {{"A 3", "A 1", "A 2"}, {"A 1", "A 2", "A 3"}},
      {{"A 1", "B 1", "A 2", "B 2", "A 3", "B 3"}, {"A 1", "A 2", "A 3", "B 1", "B 2", "B 3"}},
      {{"B 2", "A 1", "B 1", "A 3", "B 3", "A 2"}, {"B 1", "B 2", "B 3", "A 1", "A 2", "A 3"}},
      // Incomplete triples leave their missing tiers empty.
      {{"A 1", "A 2", "B 1"}, {"A 1", "A 2", "-", "B 1", "-", "-"}},
      {{"A 3"}, {"-", "-", "A 3"}},
      {{"A 2", "B 3", "A 3"}, {"-", "A 2", "A 3", "-", "-", "B 3"}},
      // Three recipes of three names are three triples, not one.
      {{"A 1", "B 2", "C 3"}, {"A 1", "-", "-", "-", "B 2", "-", "-", "-", "C 3"}},
      // A tier given twice starts a triple of its own.
      {{"A 1", "A 1", "A 2"}, {"A 1", "A 2", "-", "A 1", "-", "-"}},
      // A name without a tier digit takes its triple's first slot.
      {{"Odd", "A 1"}, {"Odd", "-", "-", "A 1", "-", "-"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    Recipes recipes;
    std::vector<const RecipeSO*> unsorted;
    for (const char* n : c.catalogue) unsorted.push_back(recipes.Make(n));
    EXPECT_EQ(Names(SortRecipes(unsorted)), c.sorted) << ::testing::PrintToString(c.catalogue);
  }
}

TEST(RecipeBookStack, GoesBackOnlyWithTwoOrMoreItems) {
  RecipeBookStack stack;
  EXPECT_EQ(stack.Current(), -1);
  EXPECT_FALSE(stack.Back());

  stack.Open(7);
  EXPECT_FALSE(stack.CanGoBack());
  EXPECT_FALSE(stack.Back());
  EXPECT_EQ(stack.Current(), 7);

  EXPECT_FALSE(stack.Follow(-1));  // the arrow
  EXPECT_FALSE(stack.Follow(7));   // the item shown
  EXPECT_EQ(stack.Items(), std::vector<int>{7});

  EXPECT_TRUE(stack.Follow(3));
  EXPECT_TRUE(stack.Follow(9));
  EXPECT_TRUE(stack.CanGoBack());
  EXPECT_EQ(stack.Items(), (std::vector<int>{7, 3, 9}));

  EXPECT_TRUE(stack.Back());
  EXPECT_EQ(stack.Current(), 3);
  EXPECT_TRUE(stack.CanGoBack());
  EXPECT_TRUE(stack.Back());
  EXPECT_EQ(stack.Current(), 7);
  EXPECT_FALSE(stack.CanGoBack());
  EXPECT_FALSE(stack.Back());
  EXPECT_EQ(stack.Current(), 7);

  // Opening on another entry starts the path afresh.
  stack.Follow(4);
  stack.Open(5);
  EXPECT_EQ(stack.Items(), std::vector<int>{5});
  stack.Clear();
  EXPECT_EQ(stack.Current(), -1);
}

class RecipeBookContentTest : public EditTest {};

// Every item the content makes by recipe: each section holds one base
// name's tiers in order, and there is one section per crafter that offers
// the triple, counted per category it shares.
TEST_F(RecipeBookContentTest, SectionsHoldOneRecipesTiersForEachCrafterThatRunsIt) {
  int itemsWithRecipes = 0;
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    const std::vector<const RecipeSO*> sorted = SortRecipes(RecipeInfo::GetRecipesForOutputItem(item->GetId()));
    if (sorted.empty()) continue;
    ++itemsWithRecipes;
    std::size_t expected = 0;
    for (std::size_t g = 0; g < sorted.size(); g += 3) {
      for (const RecipeCategorySO* category : RecipeCategoryInfo::GetCategoriesForRecipe(sorted[g]->GetId())) {
        expected += BuildingInfo::GetBuildingsThatContainCategory(category->GetId()).size();
      }
    }
    const ItemMakers makers = GetItemMakers(item->GetId());
    EXPECT_EQ(makers.sections.size(), expected) << item->GetName();
    for (const RecipeSection& section : makers.sections) {
      ASSERT_NE(section.building, nullptr);
      ASSERT_NE(section.tiers[0], nullptr) << item->GetName();
      const std::string base = GetRecipeBaseName(section.tiers[0]->GetName());
      for (int tier = 1; tier <= 3; ++tier) {
        const RecipeSO* recipe = section.tiers[tier - 1];
        ASSERT_NE(recipe, nullptr) << item->GetName() << " tier " << tier;
        EXPECT_EQ(GetRecipeTier(recipe->GetName()), tier) << recipe->GetName();
        EXPECT_EQ(GetRecipeBaseName(recipe->GetName()), base) << recipe->GetName();
      }
    }
  }
  EXPECT_GT(itemsWithRecipes, 0);
}

TEST_F(RecipeBookContentTest, RawItemsShowTheirMinersAndOthersNone) {
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    const ItemMakers makers = GetItemMakers(item->GetId());
    if (item->GetItemType() == ItemType::Raw) {
      EXPECT_EQ(makers.miners, BuildingInfo::GetCreatorsThatSpawnItem(item->GetId())) << item->GetName();
    } else {
      EXPECT_TRUE(makers.miners.empty()) << item->GetName();
    }
  }
  EXPECT_FALSE(GetItemMakers(2).miners.empty());  // iron ore is mined
  const ItemMakers none = GetItemMakers(9999);
  EXPECT_TRUE(none.miners.empty());
  EXPECT_TRUE(none.sections.empty());
}

// A triple without its first tier is still offered, by the crafters of its
// next tier, with the first row left empty.
TEST_F(RecipeBookContentTest, ATripleMissingATierKeepsItsGap) {
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    const std::vector<const RecipeSO*> full = SortRecipes(RecipeInfo::GetRecipesForOutputItem(item->GetId()));
    if (full.size() < 3) continue;
    const std::vector<const RecipeSO*> gapped = SortRecipes({full[2], full[1]});
    ASSERT_EQ(gapped.size(), 3u);
    EXPECT_EQ(gapped[0], nullptr);
    std::size_t expected = 0;
    for (const RecipeCategorySO* category : RecipeCategoryInfo::GetCategoriesForRecipe(full[1]->GetId())) {
      expected += BuildingInfo::GetBuildingsThatContainCategory(category->GetId()).size();
    }
    const std::vector<RecipeSection> sections = GetRecipeSections(gapped);
    ASSERT_EQ(sections.size(), expected) << item->GetName();
    for (const RecipeSection& section : sections) {
      EXPECT_EQ(section.tiers[0], nullptr);
      EXPECT_EQ(section.tiers[1], full[1]);
      EXPECT_EQ(section.tiers[2], full[2]);
    }
    return;
  }
  FAIL() << "no item of the content has a recipe in three tiers";
}

}  // namespace
}  // namespace game
