#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/simulation/FactoryChainData.h"
#include "game/simulation/UpdateData.h"

namespace game {
namespace {

using Amounts = std::vector<Inventory::Entry>;

Inventory Make(const Amounts& entries) {
  Inventory inv;
  for (const auto& e : entries) inv.AddToInventory(e.id, e.amount);
  return inv;
}

struct ApplyCase {
  std::string name;
  FlowList model;  // one warehouse's streams
  Amounts stock;
  double seconds;
  Amounts stockAfter;
  Amounts delivered;
};

void ExpectAmounts(const Inventory& inv, const Amounts& expected, const std::string& what) {
  auto items = inv.GetItems();
  ASSERT_EQ(items.size(), expected.size()) << what;
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].id) << what << " entry " << i;
    EXPECT_NEAR(items[i].amount, expected[i].amount, 1e-9) << what << " entry " << i;
  }
}

class RateModelApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(RateModelApply, MovesTheseItems) {
  const ApplyCase& c = GetParam();
  UpdateData graph(0);
  FactoryChainData& model = graph.GetOfflineVariables();
  model.AddInputsToOutputs(c.model);
  Inventory stock = Make(c.stock), warehouse;
  model.HandleFactoryAmountsPerSeconds(c.seconds, stock, warehouse);
  ExpectAmounts(stock, c.stockAfter, "stock");
  ExpectAmounts(warehouse, c.delivered, "warehouse");
}

INSTANTIATE_TEST_SUITE_P(
    RateModel, RateModelApply,
    ::testing::Values(
        ApplyCase{"EnoughStock", {{9, Make({{7, 0.5}}), 0.5}}, {{7, 10}}, 5, {{7, 7.5}}, {{9, 2.5}}},
        ApplyCase{"ShortStockRunsAtItsRatio", {{9, Make({{7, 0.5}}), 0.5}}, {{7, 1}}, 5, {}, {{9, 1}}},
        ApplyCase{"NothingInStockDeliversNothing", {{9, Make({{7, 0.5}}), 0.5}}, {}, 5, {}, {}},
        ApplyCase{"MinerNeedsNoStock", {{3, Inventory{}, 0.25}}, {}, 5, {}, {{3, 1.25}}},
        ApplyCase{"ShortageLeavesOtherStreamsWhole",
                  {{3, Inventory{}, 0.25}, {9, Make({{7, 1}}), 1}, {8, Make({{6, 1}}), 2}},
                  {{7, 10}, {6, 2}},
                  5,
                  {{7, 5}},
                  {{3, 1.25}, {9, 5}, {8, 4}}},
        // Two short inputs of one stream: the first round (A at 0.2) uses up
        // A; the second round may not make products out of the A already
        // spent, so the stream ends at 0.2 of its full amount.
        ApplyCase{"StreamWithTwoShortInputsNeverOverdrawsEither",
                  {{9, Make({{1, 1}, {2, 1}}), 1}},
                  {{1, 1}, {2, 2.5}},
                  5,
                  {{2, 1.5}},
                  {{9, 1}}},
        // A's round lowers B's ratio below A's: the rebuilt order puts B
        // first, the walk moves on to A again (which has nothing left) and
        // B gets no round of its own, so the B-only stream stands still.
        ApplyCase{"RebuiltOrderSkipsTheLoweredInput",
                  {{9, Make({{1, 1}, {2, 1}}), 1}, {8, Make({{2, 1}}), 1}},
                  {{1, 0.5}, {2, 1.2}},
                  1,
                  {{2, 0.7}},
                  {{9, 0.5}}},
        ApplyCase{"ZeroSecondsMovesNothing", {{9, Make({{7, 0.5}}), 0.5}, {3, Inventory{}, 1}}, {{7, 1}}, 0,
                  {{7, 1}}, {{9, 0}, {3, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(RateModel, MergesLikeStreamsButNotMinerStreams) {
  UpdateData graph(0);
  FactoryChainData& model = graph.GetOfflineVariables();
  model.AddInputsToOutputs({{9, Make({{7, 0.5}}), 0.5}, {3, Inventory{}, 1}});
  model.AddInputsToOutputs({{9, Make({{7, 0.25}}), 0.25}, {3, Inventory{}, 1}, {9, Make({{6, 1}}), 1}});
  ASSERT_EQ(model.inputsToOutputs.size(), 4u);
  EXPECT_EQ(model.inputsToOutputs[0].itemId, 9);
  EXPECT_DOUBLE_EQ(model.inputsToOutputs[0].amount, 0.75);
  EXPECT_DOUBLE_EQ(model.inputsToOutputs[0].inputs.GetAmount(7), 0.75);
  EXPECT_EQ(model.inputsToOutputs[1].itemId, 3);
  EXPECT_EQ(model.inputsToOutputs[2].itemId, 3);  // miner streams stay apart
  EXPECT_EQ(model.inputsToOutputs[3].inputs.GetAllItems(), std::vector<int>{6});
  EXPECT_DOUBLE_EQ(model.pooledInputs.GetAmount(7), 0.75);
  EXPECT_DOUBLE_EQ(model.pooledInputs.GetAmount(6), 1);
  EXPECT_EQ(model.data, &graph);
}

TEST(RateModel, RebuildReplacesTheWholeModel) {
  UpdateData graph(0);
  FactoryChainData& model = graph.GetOfflineVariables();
  FlowList first{{9, Make({{7, 1}}), 1}}, second{{3, Inventory{}, 2}};
  model.CalculateOfflineVariables({&first});
  model.CalculateOfflineVariables({&second, &second});
  ASSERT_EQ(model.inputsToOutputs.size(), 2u);
  EXPECT_TRUE(model.pooledInputs.Empty());
}

}  // namespace
}  // namespace game
