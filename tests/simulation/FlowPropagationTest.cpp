/*
 * Checks the rate model of a factory: which items reach a warehouse, how much a second, and what
 * they draw from the stock on the way. Each test places buildings on the grid, wires them through
 * Output, Input and Belt, and calls Model, which has OfflineCalculations compute the list of flows
 * from the graph. A flow that begins at a miner has no inputs, while one from a stock spawner
 * carries the stock it uses, even through a crafter. The tests go from single caps and shares to
 * cycles, streams with several readers, and the graph's own upkeep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/simulation/OfflineCalculations.h"
#include "support/ProductionFixture.h"

namespace game {
namespace {

// Ids of the fixture's definitions.
enum : int { kMiner = 1, kSlowConveyor, kConveyor, kSpawner, kSplitter, kCrafter, kWarehouse, kStopped, kMaker };
// The miner offers only A and B. C comes from recipes alone, which makes it a wrong choice for the
// miner in one test, and D is drawn from the stock.
enum : int { kItemA = 1, kItemB, kItemC, kItemD };
enum : int { kRecipe2A1B = 1, kRecipeFromNothing };

class FlowPropagation : public testing_support::ProductionTest {
 protected:
  FlowPropagation() {
    Spawner(kMiner, {kItemA, kItemB}, 1, 1, true);     // 1 per second
    Spawner(kMaker, {kItemA}, 2, 4, true);             // 2 per 4 seconds
    Spawner(kSpawner, {kItemD}, 1, 2, false);          // from the factory's stock
    Conveyor(kSlowConveyor, 0.25f);
    Conveyor(kConveyor, 1);
    // A belt that carries nothing, for the case where sharing out its capacity could divide by
    // zero.
    Conveyor(kStopped, 0);
    Splitter(kSplitter);
    Crafter(kCrafter, 0);
    Warehouse(kWarehouse);
    Recipe(kRecipe2A1B, {kItemA, kItemB}, {2, 1}, {kItemC}, {1}, 2);
    Recipe(kRecipeFromNothing, {}, {}, {kItemC}, {3}, 2);
  }

  // A building that hands its products to the conveyor at `to`.
  void Output(TileKey from, TileKey to) { Node(from.first, from.second).GetData()->SetOutputTile(to, 1); }
  // The link is kept on the building that takes the items, and names the conveyor it takes them
  // from.
  void Input(TileKey building, TileKey conveyor) { Node(building.first, building.second).GetData()->AddInputTile(conveyor, 1); }

  // Computes the model anew on every call, whether or not the graph has changed. The result refers
  // to the list inside the graph, so another call can change what an earlier reference shows.
  const FlowList& Model() {
    OfflineCalculations::HandleFactory(Factory());
    return Graph().GetOfflineVariables().inputsToOutputs;
  }
};

// Inputs are compared in order, entry by entry. The small tolerance allows for rounding but not
// for the gap between a float such as 0.9f and the double 0.9, so expected values must start from
// the same float.
void ExpectFlow(const Flow& f, int item, std::vector<Inventory::Entry> inputs, double amount) {
  EXPECT_EQ(f.itemId, item);
  EXPECT_NEAR(f.amount, amount, 1e-9);
  auto got = f.inputs.GetItems();
  ASSERT_EQ(got.size(), inputs.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].id, inputs[i].id);
    EXPECT_NEAR(got[i].amount, inputs[i].amount, 1e-9);
  }
}

// The miner makes 2 in 4 seconds, 0.5 a second, and the belt lets 0.25 of it through.
TEST_F(FlowPropagation, ConveyorCapsAMiner) {
  Place(kMaker, 0, 0, kItemA);
  Place(kSlowConveyor, 1, 0);
  Place(kWarehouse, 2, 0);
  Output({0, 0}, {1, 0});
  Input({2, 0}, {1, 0});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 1u);
  ExpectFlow(model[0], kItemA, {}, 0.25);
}

TEST_F(FlowPropagation, SpawnerDrawsOnTheFactoryStock) {
  Place(kSpawner, 0, 0, kItemD);
  Place(kConveyor, 1, 0);
  Place(kWarehouse, 2, 0);
  Output({0, 0}, {1, 0});
  Input({2, 0}, {1, 0});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 1u);
  // 1 in 2 seconds is 0.5 a second, and the same 0.5 of D is listed as drawn from the stock.
  ExpectFlow(model[0], kItemD, {{kItemD, 0.5}}, 0.5);
}

TEST_F(FlowPropagation, SpawnerWithoutAValidItemStartsNothing) {
  // -1 means no item was chosen; C is a real item, but not one this miner offers.
  for (int item : {-1, static_cast<int>(kItemC)}) {
    Place(kMiner, 0, 0, item);
    Place(kConveyor, 1, 0);
    Place(kWarehouse, 2, 0);
    Output({0, 0}, {1, 0});
    Input({2, 0}, {1, 0});
    EXPECT_TRUE(Model().empty()) << item;
    // Clears the tiles so that the next item starts from an empty grid.
    for (auto x : {0, 1, 2}) Node(x, 0).RemoveBuilding();
  }
}

// Two streams of 1 ask for 2 on a belt that carries 1, so each is cut to half.
TEST_F(FlowPropagation, ConveyorSharesItsCapacity) {
  Place(kMiner, 0, 0, kItemA);
  Place(kMiner, 0, 2, kItemB);
  Place(kConveyor, 0, 1);
  Place(kWarehouse, 1, 1);
  Output({0, 0}, {0, 1});
  Output({0, 2}, {0, 1});
  Input({1, 1}, {0, 1});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 2u);
  ExpectFlow(model[0], kItemA, {}, 0.5);
  ExpectFlow(model[1], kItemB, {}, 0.5);
}

TEST_F(FlowPropagation, ConveyorOfNoCapacityStopsEverythingWithoutNaN) {
  Place(kSpawner, 0, 0, kItemD);
  Place(kStopped, 1, 0);
  Place(kWarehouse, 2, 0);
  Output({0, 0}, {1, 0});
  Input({2, 0}, {1, 0});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 1u);
  // The flow stays in the list with a rate of 0. Its inputs are empty too: a spawner whose items
  // cannot move takes nothing from the stock.
  ExpectFlow(model[0], kItemD, {}, 0);
  // A stream of nothing through it gives no NaN either.
  Node(0, 0).GetData()->SetSaveId(-1);
  for (const Flow& f : Model()) EXPECT_FALSE(std::isnan(f.amount));
}

TEST_F(FlowPropagation, SplitterHandsEachOutputItsShare) {
  // Miner 0.9/s is capped by nothing; splitter with three consumers.
  Spawner(20, {kItemA}, 0.9f, 1, true);
  // Definition 20 exists only in this test, next to the fixture's own.
  Place(20, 0, 0, kItemA);
  Place(kSplitter, 1, 0);
  Output({0, 0}, {1, 0});
  // Each warehouse names the splitter as its input, and those three links are what the stream is
  // divided among.
  for (int y : {1, 2, 3}) {
    Place(kWarehouse, 2, y);
    Input({2, y}, {1, 0});
  }
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 3u);
  // Worked out from 0.9f, since 0.3 would be off by more than the tolerance.
  for (const Flow& f : model) ExpectFlow(f, kItemA, {}, 0.9f / 3.0);
}

// With a single reader the share is the whole stream.
TEST_F(FlowPropagation, SplitterWithOneOutputPassesItAll) {
  Place(kMiner, 0, 0, kItemA);
  Place(kSplitter, 1, 0);
  Place(kWarehouse, 2, 0);
  Output({0, 0}, {1, 0});
  Input({2, 0}, {1, 0});
  ASSERT_EQ(Model().size(), 1u);
  ExpectFlow(Model()[0], kItemA, {}, 1);
}

TEST_F(FlowPropagation, CrafterRunsAtItsScarcestInput) {
  // 2 A + 1 B -> 1 C in 2 s needs 1 A and 0.5 B a second; it gets 0.5 A
  // (slow miner) and 1 B: it runs at half, and the B belt keeps 0.75.
  Spawner(21, {kItemA}, 0.5f, 1, false);  // A from the stock
  Place(21, 0, 0, kItemA);
  Place(kMiner, 0, 2, kItemB);
  Place(kConveyor, 1, 0);
  Place(kConveyor, 1, 2);
  Place(kCrafter, 2, 1, kRecipe2A1B);
  Place(kConveyor, 3, 1);
  Place(kWarehouse, 4, 1);
  Place(kWarehouse, 1, 3);  // also takes the B belt
  Output({0, 0}, {1, 0});
  Output({0, 2}, {1, 2});
  Input({2, 1}, {1, 0});
  Input({2, 1}, {1, 2});
  Output({2, 1}, {3, 1});
  Input({4, 1}, {3, 1});
  // The B belt now has two readers, the crafter and this warehouse, which gets what the crafter
  // leaves.
  Input({1, 3}, {1, 2});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 2u);
  // A is at 0.5 of the 1 needed, so 0.25 C is made instead of 0.5. It carries the 0.5 A taken from
  // the stock; the B came from a miner and adds no entry.
  ExpectFlow(model[0], kItemC, {{kItemA, 0.5}}, 0.25);
  // At half speed the crafter takes 0.25 B, which leaves 1 - 0.25 = 0.75.
  ExpectFlow(model[1], kItemB, {}, 0.75);
}

TEST_F(FlowPropagation, CrafterWithoutInputsRunsFullAndOneWithoutFeedNot) {
  Place(kCrafter, 0, 0, kRecipeFromNothing);
  Place(kConveyor, 1, 0);
  Place(kWarehouse, 2, 0);
  Output({0, 0}, {1, 0});
  Input({2, 0}, {1, 0});
  ASSERT_EQ(Model().size(), 1u);
  ExpectFlow(Model()[0], kItemC, {}, 1);  // 3 per 2 s, capped at 1 by the belt
  // The recipe now needs A and B but no belt leads in, so there is no flow at all, not one with a
  // rate of 0 as behind the stopped belt.
  Node(0, 0).GetData()->SetSaveId(kRecipe2A1B);  // fed nothing at all
  EXPECT_TRUE(Model().empty());
}

TEST_F(FlowPropagation, ACycleIsCutWhereTheWalkMeetsItself) {
  // Miner -> belt P; P and Q feed each other; Q -> warehouse.
  Place(kMiner, 0, 0, kItemA);
  Place(kConveyor, 1, 0);  // P
  Place(kConveyor, 2, 0);  // Q
  Place(kWarehouse, 3, 0);
  Output({0, 0}, {1, 0});
  Belt({1, 0}, {2, 0});
  // Closes the loop. The walk has to end here and must not count the miner's stream a second time,
  // so the warehouse still gets a single flow of 1.
  Belt({2, 0}, {1, 0});
  Input({3, 0}, {2, 0});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 1u);
  ExpectFlow(model[0], kItemA, {}, 1);
}

TEST_F(FlowPropagation, AStreamCanReachTwoWarehouses) {
  Place(kMiner, 0, 0, kItemA);
  Place(kConveyor, 1, 0);
  Place(kConveyor, 2, 0);
  Place(kWarehouse, 1, 1);
  Place(kWarehouse, 3, 0);
  Output({0, 0}, {1, 0});
  Belt({1, 0}, {2, 0});
  // A plain belt doesn't divide its stream among its readers as a splitter does: this warehouse
  // and the next belt are both given the full 1.
  Input({1, 1}, {1, 0});
  Input({3, 0}, {2, 0});
  const FlowList& model = Model();
  ASSERT_EQ(model.size(), 2u);
  ExpectFlow(model[0], kItemA, {}, 1);
  ExpectFlow(model[1], kItemA, {}, 1);
}

TEST_F(FlowPropagation, EveryReaderOfAStreamGetsAllOfIt) {
  // Miner -> belt (1, 0) -> warehouse (2, 0), and a second reader of a
  // stream on the way: belts from `from` to a second warehouse. The last
  // reader of a stream may take it rather than copy it; the model must
  // still hold it in both warehouses.
  struct Case {
    // The belts lead on from `from` in order. With none, the second warehouse reads straight from
    // that tile.
    const char* name;
    TileKey from;
    std::vector<TileKey> belts;
    TileKey warehouse;
  };
  for (const Case& c : std::vector<Case>{
           {"a belt that also feeds a belt", {1, 0}, {{1, 1}}, {1, 2}},
           {"a belt that also feeds a warehouse", {1, 0}, {}, {1, 1}},
           {"a warehouse that feeds on", {2, 0}, {{3, 0}}, {4, 0}},
       }) {
    SCOPED_TRACE(c.name);
    Place(kMiner, 0, 0, kItemA);
    Place(kConveyor, 1, 0);
    Place(kWarehouse, 2, 0);
    Output({0, 0}, {1, 0});
    Input({2, 0}, {1, 0});
    TileKey last = c.from;
    for (TileKey belt : c.belts) {
      Place(kConveyor, belt.first, belt.second);
      // In the third row the first link starts at a warehouse, which passes its stream on to a
      // belt.
      Belt(last, belt);
      last = belt;
    }
    Place(kWarehouse, c.warehouse.first, c.warehouse.second);
    Input(c.warehouse, last);
    const FlowList& model = Model();
    ASSERT_EQ(model.size(), 2u);
    for (const Flow& f : model) ExpectFlow(f, kItemA, {}, 1);
    // Covers the tiles used by the rows above, the farthest being (4, 0) and (1, 2). A row that
    // reaches further needs wider bounds, or its buildings stay for the next one.
    for (int x = 0; x <= 4; ++x) {
      for (int y = 0; y <= 2; ++y) {
        if (Node(x, y).HasBuilding()) Node(x, y).RemoveBuilding();
      }
    }
  }
}

TEST_F(FlowPropagation, BuildingsWithoutADefinitionAreDropped) {
  Place(kMiner, 0, 0, kItemA);
  // No definition has this id. The building counts as an active link until the model is computed.
  Place(999, 5, 5);
  EXPECT_EQ(Graph().GetActiveLinks().size(), 2u);
  // Called only for its effect on the graph: computing the model drops the unknown building and
  // keeps the miner, although nothing is wired to it.
  Model();
  EXPECT_EQ(Graph().GetActiveLinks().size(), 1u);
}

TEST_F(FlowPropagation, ComputingTheModelLeavesTheChangedFlag) {
  Place(kMiner, 0, 0, kItemA);
  ASSERT_TRUE(Graph().HasChanged());
  // Computing the model doesn't settle the change; that takes the separate call to ResolveChange
  // below.
  Model();
  EXPECT_TRUE(Graph().HasChanged());
  Graph().ResolveChange();
  Graph().GetOfflineVariables().ClearOfflineVariables();
  OfflineCalculations::UpdateFactoryValues(Factory());  // unchanged: not recomputed
  EXPECT_TRUE(Graph().GetOfflineVariables().inputsToOutputs.empty());
}

}  // namespace
}  // namespace game
