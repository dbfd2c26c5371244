/*
 * Wires buildings on a factory's grid and checks that both ends of a link, the factory's power and
 * the graph's own lists stay in step. A test places buildings, links them through their records or
 * through the graph, then reads power and neighbours back. A wire of one tile is free, two tiles
 * cost 2 and three cost 5, on top of the building's own power. Later tests cover how nodes are
 * created, kept apart by factory, and moved.
 */
#include <gtest/gtest.h>

#include "support/ProductionFixture.h"

namespace game {
namespace {

// Crafter 10 draws 10 power and warehouse 20 draws 4, while conveyor 1 draws none, so a total such
// as 12 splits at once into building and wire.
class ChainGraph : public testing_support::ProductionTest {
 protected:
  ChainGraph() {
    Conveyor(1, 1);
    Crafter(10, 10);
    Crafter(11, 10, 3, 3);
    Warehouse(20, 4);
  }
  double Power() { return Factory().power; }
  static std::vector<TileKey> Keys(std::initializer_list<TileKey> keys) { return keys; }
};

TEST_F(ChainGraph, CrafterWiringChargesItsDistances) {
  for (auto [x, y] : {std::pair{8, 10}, {10, 12}}) Place(1, x, y);
  ChainTracker& crafter = Place(10, 10, 10);
  EXPECT_EQ(Power(), 10);
  // The input is two tiles away and adds 2, giving 12; the output below is one tile away and adds
  // nothing.
  crafter.GetData()->AddInputTile({8, 10}, 2);
  EXPECT_EQ(Power(), 12);
  crafter.GetData()->SetOutputTile({10, 12}, 1);
  EXPECT_EQ(Power(), 12);
  EXPECT_EQ(crafter.GetData()->GetPowerConsumption(), 12);
  const struct {
    TileKey pos;
    int distance;
  } perTile[] = {{{8, 10}, 2}, {{10, 12}, 1}, {{30, 30}, 0}};
  // Despite its name, this answers with the stored distance and not the price: the output at
  // distance 1 gives 1 though it costs 0. A tile that is not linked gives 0.
  for (auto c : perTile) EXPECT_EQ(crafter.GetData()->GetPowerConsumptionForPos(c.pos), c.distance);
  crafter.GetData()->RemoveInputTile({8, 10});
  EXPECT_EQ(Power(), 10);
  EXPECT_TRUE(Node(8, 10).GetDependors().empty());
}

TEST_F(ChainGraph, ClearingInputsUnlinksEveryConveyorAtOnce) {
  for (int x : {5, 6, 7}) Place(1, x, 5);
  ChainTracker& crafter = Place(10, 6, 6);
  crafter.GetData()->AddInputTile({5, 5}, 1);
  crafter.GetData()->AddInputTile({6, 5}, 2);
  crafter.GetData()->AddInputTile({7, 5}, 3);
  EXPECT_EQ(Power(), 10 + 0 + 2 + 5);
  crafter.GetData()->ClearInputTiles();
  EXPECT_EQ(Power(), 10);
  EXPECT_TRUE(crafter.GetData()->GetInputTiles().empty());
  EXPECT_TRUE(crafter.GetData()->powerForInputs.empty());
  EXPECT_TRUE(crafter.GetDependencies().empty());
  // The conveyors' side must be cleared too, or they would still list a crafter that no longer
  // takes from them.
  for (int x : {5, 6, 7}) EXPECT_TRUE(Node(x, 5).GetDependors().empty()) << x;
}

TEST_F(ChainGraph, ConveyorsLinkWithoutPower) {
  Place(1, 3, 4);
  Place(1, 3, 5);
  Belt({3, 4}, {3, 5});
  EXPECT_EQ(Node(3, 4).GetDependors(), Keys({{3, 5}}));
  EXPECT_EQ(Node(3, 5).GetDependencies(), Keys({{3, 4}}));
  // A link between belts lives in the nodes' dependors and dependencies; the records' input and
  // output tiles stay empty.
  EXPECT_TRUE(Node(3, 4).GetData()->GetInputTiles().empty());
  EXPECT_EQ(Node(3, 5).GetData()->GetOutputTile(), kNoTile);
  // Even a wired conveyor never touches the factory's power.
  Node(3, 5).GetData()->AddPowerForInput(3);
  EXPECT_EQ(Power(), 0);
}

TEST_F(ChainGraph, OutputRemovalWithoutOutputChangesNothingButMarksTheGraph) {
  ChainTracker& crafter = Place(10, 10, 10);
  // Placing the crafter marked the graph, so the mark is cleared first; what is seen at the end
  // then comes from RemoveOutputTile alone.
  Graph().ResolveChange();
  crafter.GetData()->RemoveOutputTile();
  EXPECT_EQ(crafter.GetData()->GetOutputTile(), kNoTile);
  EXPECT_EQ(crafter.GetData()->powerForOutput, -1);
  EXPECT_EQ(Power(), 10);
  EXPECT_TRUE(Graph().HasChanged());
}

TEST_F(ChainGraph, GraphMadeLinksUseTheCutStraightLine) {
  // Distance is the straight line with its fraction cut: (12,11) from (10,10) is the root of 5,
  // about 2.24, so 2. (13,14) is exactly 5 and costs 5, the price of three tiles, where the power
  // table itself would answer -1.
  const struct {
    TileKey conveyor;
    int distance;
    double cost;
  } cases[] = {{{12, 11}, 2, 2}, {{11, 10}, 1, 0}, {{13, 10}, 3, 5},
               // Past three tiles the wire costs as the longest one, never a refund.
               {{14, 10}, 4, 5}, {{13, 14}, 5, 5}};
  for (auto c : cases) {
    Place(1, c.conveyor.first, c.conveyor.second);
    ChainTracker& crafter = Place(10, 10, 10);
    // Taken with the crafter already placed, so the difference is the wire's price without the
    // crafter's own 10.
    double before = Power();
    crafter.AddDependency(c.conveyor);
    EXPECT_EQ(crafter.GetData()->powerForInputs.back(), c.distance);
    EXPECT_EQ(Power() - before, c.cost);
    // Both buildings go before the next case, whose expected figures assume an empty factory.
    crafter.RemoveBuilding();
    Node(c.conveyor.first, c.conveyor.second).RemoveBuilding();
    EXPECT_EQ(Power(), 0);
  }
}

TEST_F(ChainGraph, RemovingABuildingUnlinksAllAtBothEnds) {
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}}) Place(1, x, y);
  ChainTracker& warehouse = Place(20, 2, 2);
  warehouse.GetData()->AddInputTile({1, 1}, 1);
  warehouse.GetData()->AddInputTile({2, 1}, 1);
  warehouse.GetData()->SetOutputTile({3, 1}, 2);
  // The warehouse is the one tail, even though it also has an output here.
  EXPECT_EQ(Graph().GetTails().size(), 1u);
  warehouse.RemoveBuilding();
  EXPECT_EQ(warehouse.GetData(), nullptr);
  EXPECT_TRUE(warehouse.GetDependencies().empty());
  EXPECT_TRUE(warehouse.GetDependors().empty());
  EXPECT_TRUE(Node(1, 1).GetDependors().empty());
  EXPECT_TRUE(Node(2, 1).GetDependors().empty());
  EXPECT_TRUE(Node(3, 1).GetDependencies().empty());
  EXPECT_TRUE(Graph().GetTails().empty());
  // The three conveyors remain active, now without links.
  EXPECT_EQ(Graph().GetActiveLinks().size(), 3u);
  EXPECT_EQ(Power(), 0);
}

TEST_F(ChainGraph, AssigningOverARecordOnlyChangesItsBuilding) {
  ChainTracker& node = Place(10, 4, 4);
  node.GetData()->SetSaveId(7);
  // The node already has a record, so its id changes and nothing else: power stays 10 rather than
  // the warehouse's 4, and no tail is added.
  node.AssignBuilding(20);
  EXPECT_EQ(node.GetData()->GetBuildingID(), 20);
  EXPECT_EQ(node.GetData()->GetSaveId(), 7);
  EXPECT_TRUE(Graph().GetTails().empty());
  EXPECT_EQ(Graph().GetActiveLinks().size(), 1u);
  EXPECT_EQ(Power(), 10);
}

TEST_F(ChainGraph, NodesAreMadeOnFirstLookup) {
  Data().factories.emplace(1, FactoryData(1));
  EXPECT_EQ(Graph(1).NodeCount(), 0u);
  // The first lookup makes the whole 64 by 64 grid, 4096 nodes; asking for the count before it
  // made none.
  ChainTracker* corner = Graph(1).GetElement(TileKey{63, 63});
  EXPECT_EQ(Graph(1).NodeCount(), 4096u);
  EXPECT_EQ(corner->GetFactoryId(), 1);
  EXPECT_EQ(Graph(1).AllLinks()[1]->GetPosition(), (TileKey{0, 1}));  // column by column
  EXPECT_EQ(Graph(1).GetElement(TileKey{64, 0}), nullptr);
  EXPECT_EQ(Graph(1).GetElement(-1.0f, 3.0f), nullptr);
}

TEST_F(ChainGraph, AStoredPartialGraphKeepsItsNodes) {
  Data().factories.emplace(1, FactoryData(1));
  ChainTracker& stored = Graph(1).AddElement({5, 5}, 1);
  stored.dependors.push_back({5, 6});
  // Init fills in the 4095 missing nodes around the stored one, which keeps its address and links.
  Graph(1).Init();
  EXPECT_EQ(Graph(1).NodeCount(), 4096u);
  EXPECT_EQ(Graph(1).GetElement(TileKey{5, 5}), &stored);
  EXPECT_EQ(stored.GetDependors(), Keys({{5, 6}}));
}

TEST_F(ChainGraph, FactoriesKeepSeparateGraphs) {
  Data().factories.emplace(1, FactoryData(1));
  Place(1, 3, 3, -1, 0);
  Place(1, 3, 4, -1, 0);
  Place(1, 3, 3, -1, 1);
  Belt({3, 3}, {3, 4});
  // Same tile, other factory: the belt laid in factory 0 must not show here.
  EXPECT_EQ(Node(3, 3, 1).GetDependors().size(), 0u);
  EXPECT_EQ(Node(3, 4, 1).GetData(), nullptr);
}

TEST_F(ChainGraph, MovingABuildingKeepsItsChoiceAndThePowerFigure) {
  Place(1, 0, 0);
  ChainTracker& from = Place(10, 1, 1, 42);
  from.GetData()->AddInputTile({0, 0}, 2);
  EXPECT_EQ(Power(), 12);
  // Fetched before the removal, after which the node has no record to give.
  auto record = from.GetDataRef();
  from.RemoveBuilding();
  ChainTracker& to = Node(20, 20);
  to.AssignBuilding(10);
  // The record moves in after AssignBuilding has charged the crafter's 10. It keeps its choice,
  // 42, but takes the new position and drops its old input, whose 2 power is no longer counted.
  to.SetData(record, true);
  EXPECT_EQ(Power(), 10);  // its links went with the move
  EXPECT_EQ(to.GetData()->GetSaveId(), 42);
  EXPECT_EQ(to.GetData()->linkPos, (TileKey{20, 20}));
  EXPECT_TRUE(to.GetData()->GetInputTiles().empty());
  EXPECT_TRUE(Node(0, 0).GetDependors().empty());
}

}  // namespace
}  // namespace game
