/*
 * Checks how ContractGenerator draws contracts: which products it asks for, how many of each, and
 * what it pays. Each test first writes a small catalogue of its own, then calls Begin, then
 * generates into the DataHandler that Begin returns. With a known seed the draws can be replayed,
 * so some tests compute exact amounts while others check limits over many rounds. The value
 * completed so far is set by hand, because it decides how large the contracts may be.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "contracts/ContractFixture.h"
#include "engine/Random.h"
#include "game/screens/ContractGenerator.h"

namespace game {
namespace {

using Generator = ContractGenerator;

// Puts the bonus and every contract into one line of text, so that whole sets can be compared as
// strings and shown in a failure message.
std::string Describe(const DataHandler& data) {
  std::string text = "bonus " + std::to_string(data.allContractCompletionBonus);
  for (const ContractData& c : data.contractData) {
    text += " |";
    for (const auto& [id, amount] : c.GetRequiredItems()) text += " " + std::to_string(id) + "x" + std::to_string(amount);
    text += " reward " + std::to_string(c.GetReward()) + " value " + std::to_string(c.GetValue());
    text += c.IsCompleted() ? " done" : "";
  }
  return text;
}

// Adds a ready-made catalogue in which each final product can be made from the start.
class ContractGeneration : public contracts_test::ContractContent {
 protected:
  // `finals` final products of value `value`, each made from one raw ore.
  void Finals(int finals, double value) {
    Item("Ore", 1, "Raw", 1);
    std::vector<int> recipes;
    for (int i = 0; i < finals; ++i) {
      // Finals(14, 1), for example, writes "Product A" to "Product N" as items 10 to 23, made by
      // recipes 100 to 113. The letter comes from the index, so the names are plain letters for up
      // to 26 products.
      const std::string name = "Product " + std::string(1, static_cast<char>('A' + i));
      Item(name, 10 + i, "Final", value);
      Recipe(name + " 1", 100 + i, {1}, {10 + i});
      recipes.push_back(100 + i);
    }
    // Unlocked by default, so the recipes, and with them the products, are available in a new
    // game.
    Category("Making", 1, recipes, true);
  }
};

TEST_F(ContractGeneration, WithoutAFinalProductEveryContractIsEmptyAndPaysItsMinimum) {
  Item("Ore", 1, "Raw", 1);
  Item("Engine", 10, "Final", 50);  // no recipe makes it
  DataHandler& data = Begin();
  Generator::GenerateNewContracts(session(), 6);
  ASSERT_EQ(data.contractData.size(), 6u);
  double rewards = 0;
  for (const ContractData& c : data.contractData) {
    EXPECT_TRUE(c.GetRequiredItems().empty());
    EXPECT_EQ(c.GetValue(), 0);
    EXPECT_GE(c.GetReward(), 1);
    EXPECT_LE(c.GetReward(), 4);
    rewards += c.GetReward();
  }
  // A minimum reward is the difficulty, so the rewards add up to both sums.
  const int difficulty = static_cast<int>(rewards);
  // Rewards of 1, 3, 2, 4, 1 and 1, say, give 12 for both the summed difficulty and the summed
  // reward. The bonus for those sums is rounded up to a whole number.
  EXPECT_EQ(data.allContractCompletionBonus, std::ceil(Generator::DetermineBonusReward({difficulty, rewards})));
}

// Repeats the generator's arithmetic with a second random source on the same seed. Each contract
// here takes one percentage draw, so the two stay in step just as long as the loop draws once per
// contract, in the same order.
TEST_F(ContractGeneration, OneProductIsAskedForTheFirstShareTheValueRoundedTheRewardNot) {
  Finals(1, 7);
  const std::uint64_t seed = 99;
  DataHandler& data = Begin(seed);
  data.contractValueCompleted = 100000;
  engine::Random replay(seed);  // the same draws: one product shuffles without drawing
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    std::vector<int> products{10};
    Generator::Totals totals;
    const ContractData c = Generator::CreateNewContract(session(), products, difficulty, totals);
    const double cap = Generator::DetermineValueCap(difficulty, 100000);
    // The division by 100 is done in float and then widened, as a division in double could differ
    // slightly and move the floor below by one item.
    const double part = cap * static_cast<double>(static_cast<float>(Generator::DrawPercent(replay, 101)) / 100.0f);
    ASSERT_EQ(c.GetRequiredItems().size(), 1u) << difficulty;
    EXPECT_EQ(c.GetRequiredItems()[0].first, 10);
    // A share of 1000 would ask for floor(1000 / 7) = 142 items with a value of 994, while the
    // reward is still worked out from the 1000.
    EXPECT_EQ(c.GetRequiredItems()[0].second, std::floor(part / 7)) << difficulty;
    EXPECT_EQ(c.GetValue(), 7 * std::floor(part / 7)) << difficulty;
    EXPECT_EQ(c.GetReward(), Generator::DetermineReward(difficulty, part)) << difficulty;
    EXPECT_EQ(totals.combinedDifficulty, difficulty);
    EXPECT_EQ(totals.combinedReward, c.GetReward());
  }
}

// With nothing completed yet a share is at most 4000, so 3000 goes into it once or not at all. A
// share of 2000 gives floor 0, which is raised to 1, and the contract is then worth 3000.
TEST_F(ContractGeneration, AProductWorthMoreThanItsShareIsAskedForOnce) {
  Finals(1, 3000);
  DataHandler& data = Begin();
  Generator::GenerateNewContracts(session(), 8);
  for (const ContractData& c : data.contractData) {
    ASSERT_EQ(c.GetRequiredItems().size(), 1u);
    EXPECT_EQ(c.GetRequiredItems()[0].second, 1);
    EXPECT_EQ(c.GetValue(), 3000);  // more than the value drawn
    EXPECT_LE(c.GetReward(), 4);    // paid for the value drawn, at most 4000
  }
}

// 14 products are more than the limit of ten entries, so the limit can really be reached. At a
// price of 1 each, a contract's value equals the number of items asked for.
TEST_F(ContractGeneration, ManyCheapProductsFillTheCapInAtMostTenDistinctEntries) {
  Finals(14, 1);
  DataHandler& data = Begin();
  for (double completed : {0.0, 12345.0, 2e6}) {
    data.contractValueCompleted = completed;
    for (int round = 0; round < 40; ++round) {
      Generator::GenerateNewContracts(session(), 4);
      for (const ContractData& c : data.contractData) {
        const auto& items = c.GetRequiredItems();
        EXPECT_GE(items.size(), 1u);
        EXPECT_LE(items.size(), 10u) << Describe(data);
        std::set<int> ids;
        double asked = 0;
        for (const auto& [id, amount] : items) {
          ids.insert(id);
          asked += amount;
        }
        EXPECT_EQ(ids.size(), items.size()) << "a product asked for twice: " << Describe(data);
        EXPECT_EQ(c.GetValue(), asked);
        // Each entry is rounded down by less than one item.
        const double smallestCap = Generator::DetermineValueCap(1, completed);
        // A contract does not tell its difficulty, so the lower bound uses the smallest cap,
        // difficulty 1, and the upper bound the largest, difficulty 4. A tenth of the cap is the
        // least that may be drawn, less the rounding of each entry.
        EXPECT_GT(c.GetValue(), 0.1 * smallestCap - static_cast<double>(items.size()));
        EXPECT_LE(c.GetValue(), Generator::DetermineValueCap(4, completed));
      }
    }
  }
}

// Going from 4 contracts to 3 shows that the old set is replaced and not topped up. A count of 0
// is allowed and leaves no contracts and no bonus.
TEST_F(ContractGeneration, AGenerationReplacesEveryContractCompletedOrNot) {
  Finals(3, 20);
  DataHandler& data = Begin();
  Generator::GenerateNewContracts(session(), 4);
  for (ContractData& c : data.contractData) c.SetCompleted();
  Generator::GenerateNewContracts(session(), 3);
  ASSERT_EQ(data.contractData.size(), 3u);
  for (const ContractData& c : data.contractData) EXPECT_FALSE(c.IsCompleted());
  Generator::GenerateNewContracts(session(), 0);
  EXPECT_TRUE(data.contractData.empty());
  EXPECT_EQ(data.allContractCompletionBonus, 0);
}

TEST_F(ContractGeneration, TheSeedReplaysTheSameSetAndOtherSeedsGiveOthers) {
  Finals(6, 13);
  std::set<std::string> sets;
  for (std::uint64_t seed : {5u, 5u, 6u, 7u, 8u}) {
    // Begin ends the previous run, so the reference is taken anew for each seed and the earlier
    // one is not used again.
    DataHandler& data = Begin(seed);
    data.contractValueCompleted = 40000;
    Generator::GenerateNewContracts(session(), 4);
    Generator::GenerateNewContracts(session(), 4);  // the second set follows on from the first's draws
    sets.insert(Describe(data));
  }
  EXPECT_EQ(sets.size(), 4u);  // seed 5 twice gave one set
}

}  // namespace
}  // namespace game
