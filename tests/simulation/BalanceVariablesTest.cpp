/*
 * Compares the balance formulas with tables of expected figures, including counts and distances
 * outside the useful range. The formulas are static and share no state, so the cases can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/simulation/BalanceVariables.h"

namespace game {
namespace {

using BV = BalanceVariables;

TEST(BalanceVariables, TileAwayPower) {
  // One tile is free, two cost 2 and three cost 5; -1 marks a distance with no price, here 0, 4
  // and -1.
  const std::pair<int, float> cases[] = {{0, -1}, {1, 0}, {2, 2}, {3, 5}, {4, -1}, {-1, -1}};
  for (auto [distance, power] : cases) EXPECT_EQ(BV::GetTileAwayPower(distance), power) << "distance " << distance;
}

TEST(BalanceVariables, MaxInputsAndOutputs) {
  // The limit stops growing at 6 inputs, so 9 tiles get no more than 6 do, and zero or negative
  // sizes get none.
  const std::pair<int, int> cases[] = {{1, 2}, {2, 4}, {3, 4}, {4, 4}, {6, 6}, {8, 6}, {9, 6}, {0, 0}, {-4, 0}};
  for (auto [tiles, inputs] : cases) EXPECT_EQ(BV::GetMaxInputs(tiles), inputs) << tiles << " tiles";
  EXPECT_EQ(BV::GetMaxOutputs(true), 1);
  EXPECT_EQ(BV::GetMaxOutputs(false), 0);
}

// Each formula over 0, 1, 2, ... bought.
struct SeriesCase {
  const char* name;
  double (*formula)(int);
  std::vector<double> values;
};

TEST(BalanceVariables, CostAndGainSeries) {
  // Index 0 is the price with nothing bought yet. Factories grow by half, 1000 to 1500 to 2250,
  // and active slots triple, 2500 to 7500 to 22500.
  const SeriesCase cases[] = {
      {"power per upgrade", BV::GetPowerPerUpgrade, {5, 7, 8, 10, 13, 16, 20, 24}},
      {"star cost per upgrade", BV::GetContractStarCostPerUpgrade, {1, 2, 3, 4, 6, 8, 12, 18, 26, 39}},
      {"next factory", BV::GetNextFactoryCost, {1000, 1500, 2250, 3375, 5062.5, 7593.75}},
      {"next active slot", BV::GetNextActiveSlotCost, {2500, 7500, 22500, 67500}},
  };
  for (const SeriesCase& c : cases) {
    for (std::size_t n = 0; n < c.values.size(); ++n) {
      EXPECT_EQ(c.formula(static_cast<int>(n)), c.values[n]) << c.name << " after " << n << " bought";
    }
  }
}

TEST(BalanceVariables, AdvertRewardsUseWidenedFloats) {
  // The figures match a rise of 15 percent rounded up: 10 gives 11.5 and pays 12, while 20 gives
  // 23 and must not slip to 24.
  const std::pair<double, double> popup[] = {{1, 2}, {10, 12}, {20, 23}, {100, 115}};
  for (auto [bonus, reward] : popup) EXPECT_EQ(BV::GetPopupAdReward(bonus), reward) << "bonus " << bonus;
  struct {
    double itemValue, contractValue, amount;
  } more[] = {{1, 10, 3}, {3, 100, 7}, {5, 5, 1}};
  for (auto c : more) {
    EXPECT_EQ(BV::GetGetMoreRewardAmount(c.itemValue, c.contractValue), c.amount)
        << c.itemValue << ", " << c.contractValue;
  }
}

// 2880 minutes are 48 hours, the longest absence counted.
TEST(BalanceVariables, FixedFigures) {
  EXPECT_EQ(BV::GetStartingBasePower(), 100);
  EXPECT_EQ(BV::GetMaxActiveFactories(), 10);
  EXPECT_EQ(BV::GetMaxMinutesOffline(), 2880);
}

}  // namespace
}  // namespace game
