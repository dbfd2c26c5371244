/*
 * Checks how the content catalogues load, answer look-ups and feed the set of unlocked content.
 * The look-ups take no session argument, so a session on the wanted folder has to be alive before
 * the first call. Loading waits for that first call, which lets a test register its own records
 * ahead of the folder's. Full lists keep every loaded record in load order, while a look-up by id
 * gives a single winner, and several tests compare the two.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentTestSupport.h"
#include "game/content/BuildingInfo.h"
#include "game/content/CategoryInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/content/TechNodeInfo.h"
#include "game/research/TechTreeEffects.h"

namespace {

using namespace game;

// The framework builds a new fixture object for each test, so each gets its own session, and
// records or unlocks added by one test do not reach the next.
class Catalogues : public ::testing::Test {
 protected:
  std::unique_ptr<Session> session = content_test::SessionOn(content_test::Fixture("catalogue"));
};

template <typename Ref>
std::vector<std::string> Names(const std::vector<Ref>& records) {
  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r->recordName);
  return names;
}

TEST_F(Catalogues, LoadInRecordNameOrder) {
  EXPECT_EQ(Names(BuildingInfo::GetAllBuildings()),
            (std::vector<std::string>{"A Drill", "B Deep Drill", "C Feeder", "D Well", "E Smelter", "F Belt",
                                      "G Belt Again", "H Splitter"}));
  EXPECT_EQ(Names(CategoryInfo::GetAllCategories()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Catalogues, TheLaterOfTwoRecordsWithOneIdAnswersLookUps) {
  EXPECT_EQ(BuildingInfo::GetBuildingInfo(9)->GetSpriteName(), "G Belt Again");
  // The list still holds both records with id 9; only the look-up by id has to choose.
  const auto& all = BuildingInfo::GetAllBuildings();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const BuildingSO* b) { return b->GetId() == 9; }), 2);
}

// Definitions made in code (tests, benchmarks) beside the folder's.
std::unique_ptr<WarehouseSO> Warehouse(int id, const char* name) {
  auto w = std::make_unique<WarehouseSO>();
  // The flag makes the record count as unlocked without research, which the test with id 77 relies
  // on.
  w->id = id, w->baseName = name, w->recordName = name, w->unlocked = true;
  return w;
}

TEST_F(Catalogues, ARecordMadeInCodeWinsOverTheFolderEvenBeforeTheFirstLookUp) {
  // Nothing has loaded yet: the folder's "A Drill" (id 1) must not replace
  // the record set here when the first look-up reads the folder.
  BuildingInfo::SetBuilding(Warehouse(1, "Code Warehouse"));
  EXPECT_EQ(BuildingInfo::GetBuildingInfo(1)->GetSpriteName(), "Code Warehouse");
  EXPECT_EQ(BuildingInfo::GetBuildingTypeOf(1), BuildingKind::Warehouse);
  // Kept for look-ups by id only; the load order stays the folder's.
  EXPECT_EQ(BuildingInfo::GetAllBuildings().size(), 8u);
}

TEST_F(Catalogues, AReplacedRecordStaysValidForWhoeverHoldsIt) {
  // The plain pointers are taken before each replacement and read after it, one to a record from
  // the folder and one to a record made in code. Freeing a replaced record would leave them
  // dangling.
  const BuildingSO* belt = BuildingInfo::GetBuildingInfo(9);
  BuildingInfo::SetBuilding(Warehouse(9, "First"));
  const BuildingSO* first = BuildingInfo::GetBuildingInfo(9);
  BuildingInfo::SetBuilding(Warehouse(9, "Second"));
  EXPECT_EQ(BuildingInfo::GetBuildingInfo(9)->GetSpriteName(), "Second");
  // Wiring records remember definitions; the catalogue frees none of them.
  EXPECT_EQ(belt->GetSpriteName(), "G Belt Again");
  EXPECT_EQ(first->GetSpriteName(), "First");
  BuildingInfo::SetBuilding(Warehouse(77, "Unlocked"));
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(77));
}

TEST_F(Catalogues, UnknownIdsGiveNull) {
  EXPECT_EQ(BuildingInfo::GetBuildingInfo(1234), nullptr);
  // The kind of an unknown id is a value of its own, so this question needs no null check, unlike
  // the look-ups that return a pointer.
  EXPECT_EQ(BuildingInfo::GetBuildingTypeOf(1234), BuildingKind::None);
  EXPECT_EQ(BuildingInfo::GetBuildingTypeOf(5), BuildingKind::Crafter);
  EXPECT_EQ(ItemInfo::GetItemInfo(-1), nullptr);
  EXPECT_EQ(RecipeInfo::GetRecipeInfo(77), nullptr);
  EXPECT_EQ(RecipeCategoryInfo::GetRecipeCategoryInfo(77), nullptr);
  EXPECT_EQ(TechNodeInfo::GetTechNodeInfo(77), nullptr);
  EXPECT_EQ(CategoryInfo::GetCategoryInfo(77), nullptr);
}

TEST_F(Catalogues, SortedCategoriesKeepLoadOrderForEqualIds) {
  // Loaded with ids 3 (a), 1 (b), 2 (c), 1 (d).
  EXPECT_EQ(Names(CategoryInfo::GetSortedCategories()), (std::vector<std::string>{"b", "d", "c", "a"}));
  EXPECT_EQ(CategoryInfo::GetCategoryInfo(1)->GetName(), "d");
}

TEST_F(Catalogues, CreatorsOfAnItemAreTheBasicMinersOnly) {
  // The tier 2 drill and the non-miner feeder list item 5 as well.
  EXPECT_EQ(Names(BuildingInfo::GetCreatorsThatSpawnItem(5)), (std::vector<std::string>{"A Drill", "D Well"}));
  // An item nobody creates gives an empty list, so callers can loop over the result without a
  // check.
  EXPECT_TRUE(BuildingInfo::GetCreatorsThatSpawnItem(99).empty());
}

TEST_F(Catalogues, SearchesListARecordOnceEvenWhenTheIdRepeats) {
  // Whole lists are compared, so a record added once per matching entry, or in another order,
  // would fail here.
  EXPECT_EQ(Names(BuildingInfo::GetBuildingsThatContainCategory(7)), (std::vector<std::string>{"E Smelter"}));
  EXPECT_EQ(Names(RecipeInfo::GetRecipesForOutputItem(4)), (std::vector<std::string>{"Twice 1"}));
  EXPECT_EQ(Names(RecipeCategoryInfo::GetCategoriesForRecipe(0)), (std::vector<std::string>{"Plain", "SmeltingT1"}));
  EXPECT_TRUE(BuildingInfo::GetBuildingsThatContainCategory(5).empty());  // id 5 is a crafter's id, not a category
}

TEST_F(Catalogues, TheStartingContentIsUnlockedWithoutResearch) {
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(1));
  EXPECT_FALSE(TechTreeEffects::IsBuildingUnlocked(2));
  // Id 9: the first record is unlocked, the later one is not; the first
  // registered it and nothing takes that back.
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(9));
  EXPECT_TRUE(TechTreeEffects::IsRecipeCategoryUnlocked(7));
  EXPECT_FALSE(TechTreeEffects::IsRecipeCategoryUnlocked(8));
}

TEST_F(Catalogues, UnlockingTwiceChangesNothing) {
  (void)TechTreeEffects::IsBuildingUnlocked(1);  // the defaults count from the first question on
  // This must be a copy of the set. A reference would follow the change below and compare the set
  // with itself.
  auto before = session->Get<TechTreeEffectsState>().unlockedBuildings;
  TechTreeEffects::UnlockBuilding(1);
  EXPECT_EQ(session->Get<TechTreeEffectsState>().unlockedBuildings, before);
  TechTreeEffects::UnlockRecipeCategory(8);
  TechTreeEffects::UnlockRecipeCategory(8);
  // Id 7 comes from the starting content and id 8 from the two calls above, which leave a single
  // entry.
  EXPECT_EQ(session->Get<TechTreeEffectsState>().unlockedRecipeCategories, (std::set<int>{7, 8}));
}

TEST(CataloguesPerSession, AFreshSessionStartsEmptyAndMissingFoldersGiveEmptyCatalogues) {
  {
    auto first = content_test::SessionOn(content_test::Fixture("catalogue"));
    ASSERT_FALSE(BuildingInfo::GetAllBuildings().empty());
  }
  // The first session has ended with its block, so nothing it loaded may show up below. The folder
  // is declared before the second session and therefore outlives it.
  content_test::TempDir empty;
  auto second = content_test::SessionOn(empty.Path());
  EXPECT_TRUE(BuildingInfo::GetAllBuildings().empty());
  EXPECT_TRUE(CategoryInfo::GetSortedCategories().empty());
  EXPECT_TRUE(RecipeInfo::GetRecipesForOutputItem(4).empty());
  EXPECT_FALSE(TechTreeEffects::IsBuildingUnlocked(1));
  // An absent record folder counts as an empty catalogue, not as a load fault.
  EXPECT_TRUE(BuildingInfo::GetLoadFaults().empty());
}

}  // namespace
