#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "game/screens/ContractGenerator.h"

namespace game {
namespace {

using Generator = ContractGenerator;

// Hands out the listed percentages in turn and notes the bound each draw
// was asked for.
struct ScriptedDraws {
  explicit ScriptedDraws(std::vector<int> list) : percentages(std::move(list)) {}
  std::vector<int> percentages;
  std::vector<int> bounds;
  std::size_t next = 0;
  Generator::PercentDraw Draw() {
    return [this](int bound) {
      bounds.push_back(bound);
      return next < percentages.size() ? percentages[next++] : 10;
    };
  }
};

double Share(double cap, int p) { return cap * static_cast<double>(static_cast<float>(p) / 100.0f); }

TEST(ContractShares, EachShareFromTenToTheShrinkingBoundTheLastCutToTheRest) {
  const double cap = 1250;
  const struct {
    const char* what;
    std::size_t products;
    std::vector<int> draws;
    std::vector<int> bounds;    // asked of each draw
    std::vector<double> parts;  // expected, unrounded
  } rows[] = {
      {"one product takes the first share only", 1, {37}, {101}, {Share(cap, 37)}},
      {"the whole cap at once", 4, {100}, {101}, {cap}},
      {"the bound shrinks by each share", 4, {50, 30, 15}, {101, 51, 21, 6},
       {Share(cap, 50), Share(cap, 30), Share(cap, 15), cap - Share(cap, 50) - Share(cap, 30) - Share(cap, 15)}},
      {"fewer products than shares: the cap is not reached", 2, {20, 20}, {101, 81}, {Share(cap, 20), Share(cap, 20)}},
      {"a share beyond the rest is cut to it", 3, {60, 40}, {101, 41}, {Share(cap, 60), cap - Share(cap, 60)}},
  };
  for (const auto& r : rows) {
    ScriptedDraws script{r.draws};
    const Generator::Shares shares = Generator::DrawShares(cap, r.products, script.Draw());
    EXPECT_EQ(script.bounds, r.bounds) << r.what;
    ASSERT_EQ(shares.parts.size(), r.parts.size()) << r.what;
    double sum = 0;
    for (std::size_t i = 0; i < r.parts.size(); ++i) {
      EXPECT_DOUBLE_EQ(shares.parts[i], r.parts[i]) << r.what << ", share " << i;
      sum += shares.parts[i];
    }
    EXPECT_EQ(shares.filled, sum) << r.what;
    EXPECT_LE(shares.filled, cap) << r.what;
  }
}

TEST(ContractShares, FullPercentagesEndTheContractEvenWhenTheSumFallsARoundingErrorShort) {
  // Left to run on, the loop would draw once more (10, the range being
  // empty), cut that share to the few millionths of value missing and ask
  // for one whole item of a third product for them.
  const struct {
    const char* what;
    double cap;
    std::vector<int> draws;
  } rows[] = {
      // 0.1f and 0.9f widened add up to a little less than 1: 1249.99997.
      {"shares of 10 % and 90 %", 1250, {10, 90}},
      {"shares of 35 % and 65 %", 1250, {35, 65}},
      // 79 % overshoots the rest and is cut to it; added back, the rest
      // comes to 7487.359999999999.
      {"a share cut to the rest", 7487.36, {21, 79}},
  };
  for (const auto& r : rows) {
    ScriptedDraws script{r.draws};
    const Generator::Shares shares = Generator::DrawShares(r.cap, 4, script.Draw());
    EXPECT_EQ(shares.parts.size(), 2u) << r.what;
    EXPECT_LT(shares.filled, r.cap) << r.what;
    EXPECT_NEAR(shares.filled, r.cap, 1e-3) << r.what;
  }
}

TEST(ContractShares, PercentDrawnFromTenUpToTheBoundAndTenOnceTheRangeIsEmpty) {
  engine::Random random(42);
  const struct {
    int bound, low, high;
  } rows[] = {{101, 10, 100}, {51, 10, 50}, {12, 10, 11}, {11, 10, 10}, {10, 10, 10}, {1, 10, 10}, {-30, 10, 10}};
  for (const auto& r : rows) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Generator::DrawPercent(random, r.bound));
    EXPECT_EQ(*seen.begin(), r.low) << "bound " << r.bound;
    EXPECT_EQ(*seen.rbegin(), r.high) << "bound " << r.bound;
    if (r.high - r.low < 5) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.high - r.low + 1)) << "bound " << r.bound;
    }
  }
}

TEST(ContractShares, ShuffleIsAPermutationTheSeedReplaysAndEveryOrderComesUp) {
  std::set<std::vector<int>> orders;
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    engine::Random random(seed), again(seed);
    std::vector<int> list{40, 41, 42}, copy = list;
    Generator::Shuffle(random, list);
    Generator::Shuffle(again, copy);
    EXPECT_EQ(list, copy) << "seed " << seed;
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{40, 41, 42}));
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);
  engine::Random random(1);
  std::vector<int> none, one{7};
  Generator::Shuffle(random, none);
  Generator::Shuffle(random, one);
  EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
}  // namespace game
