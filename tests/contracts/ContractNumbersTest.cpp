#include <gtest/gtest.h>

#include <cmath>

#include "contracts/ContractFixture.h"
#include "game/screens/ContractGenerator.h"

namespace game {
namespace {

using Generator = ContractGenerator;

TEST(ContractValueCap, BaseIsTheValueCompletedButAtLeast5000TimesTheSinglePrecisionFactor) {
  const struct {
    int difficulty;
    double valueCompleted, cap;
  } rows[] = {
      // A new game: the base is 5000, and the widened floats show.
      {1, 0, 1250},
      {2, 0, 2000.0000298023224},
      {3, 0, 3249.9998807907104},
      {4, 0, 4000.0000596046448},
      // Just under and over the floor of 5000.
      {1, 4999.5, 1250},
      {1, 5001, 1250.25},
      {2, 100000, 40000.00059604645},
      {4, 100000, 80000.0011920929},
      // Any other difficulty takes the whole base.
      {0, 0, 5000},
      {5, 8000, 8000},
  };
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(Generator::DetermineValueCap(r.difficulty, r.valueCompleted), r.cap)
        << "difficulty " << r.difficulty << ", completed " << r.valueCompleted;
  }
  // Exactly the widened single-precision factors, not the decimal ones.
  EXPECT_EQ(Generator::DetermineValueCap(2, 0), 5000 * static_cast<double>(0.4f));
  EXPECT_NE(Generator::DetermineValueCap(2, 0), 2000.0);
  EXPECT_EQ(Generator::DetermineValueCap(3, 0), 5000 * static_cast<double>(0.65f));
  EXPECT_EQ(Generator::DetermineValueCap(4, 100000), 100000 * static_cast<double>(0.8f));
}

TEST(ContractReward, BaseUntilTheValueBeats5000ThenScaledAndRoundedUp) {
  const struct {
    int difficulty;
    double filled, reward;
  } rows[] = {
      {1, 1250, 1}, {2, 2000, 2}, {3, 3250, 3}, {4, 4000, 4},   // a new game's minimums
      {1, 5000, 1}, {4, 5000, 4},                                // q = 1 is not above 1
      {1, 0, 1},    {4, 0, 4},                                   // nothing filled still pays the base
      {1, 25000, 4},                                             // 5 x 0.8
      {4, Generator::DetermineValueCap(4, 100000), 65},          // q a hair above 16: 65, not 64
      {4, 80000, 64},
      {2, 7500, 3},                                              // 1.5 x 1.5 = 2.25
      {3, 10000, 6},                                             // 2 x 2.75 = 5.5
      {0, 9000, 0},  {5, 9000, 0},                               // no such difficulty
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Generator::DetermineReward(r.difficulty, r.filled), r.reward)
        << "difficulty " << r.difficulty << ", filled " << r.filled;
  }
}

TEST(ContractBonus, BandsOfTheCombinedDifficulty) {
  const struct {
    int difficulty;
    double reward, bonus;
  } rows[] = {
      {4, 4, 4 * static_cast<double>(0.1f)},  // four of difficulty 1: ceil gives 1
      {0, 10, 10 * static_cast<double>(0.1f)},
      {5, 10, 10 * static_cast<double>(0.2f)},
      {8, 10, 10 * static_cast<double>(0.2f)},
      {9, 10, 10 * static_cast<double>(0.35f)},
      {12, 10, 10 * static_cast<double>(0.35f)},
      {13, 10, 5},
      {16, 16, 8},  // four of difficulty 4 at their minimum rewards
      {17, 10, 10},
      {40, 123, 123},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Generator::DetermineBonusReward({r.difficulty, r.reward}), r.bonus) << "difficulty " << r.difficulty;
  }
  EXPECT_EQ(std::ceil(Generator::DetermineBonusReward({4, 4})), 1);
  // 0.1f widened is a little above 0.1: 10 x it is above 1 and rounds up to 2.
  EXPECT_EQ(std::ceil(Generator::DetermineBonusReward({4, 10})), 2);
}

class ContractAmounts : public contracts_test::ContractContent {
 protected:
  void SetUp() override {
    Item("Gem", 7, "Final", 40);
    Item("Pin", 8, "Final", 3);
    Begin();
  }
};

TEST_F(ContractAmounts, WholeItemsDownFromOneUpBelowOneAndTheValueOfWhatIsAsked) {
  const struct {
    int id;
    double amount, asked, value;
  } rows[] = {
      {7, 0.01, 1, 40},   // a sliver of a costly item asks for one
      {7, 0.999, 1, 40},
      {7, 1, 1, 40},
      {7, 1.999, 1, 40},  // down, not to the nearest
      {7, 2.5, 2, 80},
      {8, 416.6667, 416, 1248},
      {8, 0, 0, 0},
  };
  for (const auto& r : rows) {
    ContractData contract;
    contract.AddToRequiredItems(r.id, r.amount);
    ASSERT_EQ(contract.GetRequiredItems().size(), 1u);
    EXPECT_EQ(contract.GetRequiredItems()[0].second, r.asked) << r.amount;
    EXPECT_EQ(contract.GetValue(), r.value) << r.amount;
  }
  // The amount for a share of value is the share over the item's value.
  EXPECT_DOUBLE_EQ(Generator::GetItemAmount(7, 1250), 31.25);
  EXPECT_EQ(Generator::GetItemAmount(99, 1250), 0);  // no such item
}

}  // namespace
}  // namespace game
