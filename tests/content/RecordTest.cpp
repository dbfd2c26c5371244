/*
 * Checks what building and recipe records work out from their own fields: the kind, the splitter
 * test, the typed view, the tile count and the production rates. The records are built in memory
 * with just the fields a test needs, so no session or content folder is involved.
 */
#include <gtest/gtest.h>

#include "game/content/BuildingSO.h"
#include "game/content/RecipeSO.h"

namespace {

using namespace game;

// Both conditions must hold: the kind is Conveyor, and the name matches with its exact case. A
// crafter named "Splitter" fails the first and a conveyor named "splitter" the second.
TEST(BuildingRecord, OnlyAConveyorCalledSplitterIsASplitter) {
  ConveyorSO splitter;
  splitter.baseName = "Splitter";
  ConveyorSO belt;
  belt.baseName = "Conveyor";
  CrafterSO namedSplitter;
  namedSplitter.baseName = "Splitter";
  ConveyorSO lowerCase;
  lowerCase.baseName = "splitter";

  EXPECT_EQ(splitter.GetBuildingType(), BuildingKind::Conveyor);
  EXPECT_TRUE(splitter.IsSplitter());
  EXPECT_FALSE(belt.IsSplitter());
  EXPECT_EQ(namedSplitter.GetBuildingType(), BuildingKind::Crafter);
  EXPECT_FALSE(namedSplitter.IsSplitter());
  EXPECT_FALSE(lowerCase.IsSplitter());
}

// Tries each of the five records against each of the five types, so of 25 casts exactly the five
// matching ones may be non-null.
TEST(BuildingRecord, AsGivesTheSubtypeOnlyForItsOwnKind) {
  const ConveyorSO conveyor;
  const CrafterSO crafter;
  const SpawnerSO spawner;
  const WarehouseSO warehouse;
  const PowerPlantSO plant;
  const BuildingSO* records[] = {&conveyor, &crafter, &spawner, &warehouse, &plant};
  for (const BuildingSO* b : records) {
    SCOPED_TRACE(static_cast<int>(b->GetBuildingType()));
    EXPECT_EQ(b->As<ConveyorSO>() != nullptr, b == &conveyor);
    EXPECT_EQ(b->As<CrafterSO>() != nullptr, b == &crafter);
    EXPECT_EQ(b->As<SpawnerSO>() != nullptr, b == &spawner);
    EXPECT_EQ(b->As<WarehouseSO>() != nullptr, b == &warehouse);
    EXPECT_EQ(b->As<PowerPlantSO>() != nullptr, b == &plant);
  }
}

TEST(BuildingRecord, TileSizeIsWidthTimesHeight) {
  struct Case {
    int width, height, tiles;
  } cases[] = {{1, 1, 1}, {1, 2, 2}, {2, 3, 6}, {3, 2, 6}, {3, 3, 9}};
  for (auto c : cases) {
    WarehouseSO w;
    w.width = c.width;
    w.height = c.height;
    EXPECT_EQ(w.GetTileSize(), c.tiles) << c.width << "x" << c.height;
  }
}

TEST(BuildingRecord, SpawnerRateIsTheSameForEveryItem) {
  SpawnerSO s;
  s.itemIds = {2, 3};
  s.amountProduced = 1.1f;
  s.secondsToProduce = 0.7f;
  // Widened from float on purpose: 1.1f as a double is about 1.10000002, so a plain 1.1 here would
  // not compare equal.
  const auto expected = std::pair<double, double>{static_cast<double>(1.1f), static_cast<double>(0.7f)};
  // 99 and -1 are not in itemIds and still get the rate: the argument is not checked against the
  // list.
  for (int item : {2, 3, 99, -1}) EXPECT_EQ(s.GetAmountAndSecondsToProduce(item), expected) << item;
}

// The division happens in float and the result is widened afterwards. For 2 / 0.1f that gives 20,
// where a division in double would give about 19.9999997.
TEST(RecipeRecord, PerSecondAmountsAreSinglePrecisionQuotientsWidened) {
  struct Case {
    std::vector<float> amounts;
    float seconds;
    std::vector<double> perSecond;
  } cases[] = {
      {{3, 1}, 2, {1.5, 0.5}},
      {{1}, 3, {0.3333333432674408}},  // 1/3 in float, not in double
      {{2}, 0.1f, {static_cast<double>(2.0f / 0.1f)}},
      {{}, 1, {}},
  };
  for (const auto& c : cases) {
    RecipeSO r;
    r.inputItemAmounts = c.amounts;
    r.outputItemAmounts = c.amounts;
    r.seconds = c.seconds;
    EXPECT_EQ(r.GetInputItemAmountsPerSecond(), c.perSecond);
    EXPECT_EQ(r.GetOutputItemAmountsPerSecond(), c.perSecond);
  }
  RecipeSO third;
  third.outputItemAmounts = {1};
  third.seconds = 3;
  EXPECT_NE(third.GetOutputItemAmountsPerSecond()[0], 1.0 / 3.0);
}

// Writing 100 into the first list must not show in the second, which is again 4 / 2 = 2.
TEST(RecipeRecord, EachCallGivesAFreshList) {
  RecipeSO r;
  r.inputItemAmounts = {4};
  r.seconds = 2;
  auto first = r.GetInputItemAmountsPerSecond();
  first[0] = 100;
  EXPECT_EQ(r.GetInputItemAmountsPerSecond()[0], 2.0);
}

}  // namespace
