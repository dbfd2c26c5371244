/*
 * Checks that FindBottlenecks names, for each stream reaching a warehouse, the tile and the reason
 * that hold it back. Each row of a table builds a small factory;
 * OfflineCalculations::HandleFactory then computes its rate model, and FindBottlenecks is run on
 * the result. That order matters, since the layout and the power figures must be in place before
 * the model and the streams are worked out. The same test checks that the streams add up to the
 * model's rates and that looking for limits changes nothing in the graph. A last test feeds
 * hand-made limits to LimitText and checks the sentences.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game/core/Session.h"
#include "game/editing/LimitText.h"
#include "game/simulation/Bottlenecks.h"
#include "game/simulation/OfflineCalculations.h"
#include "game/simulation/PowerBudget.h"
#include "support/ProductionFixture.h"

namespace game {
namespace {

// Ids of the fixture's definitions.
enum : int { kMiner = 1, kHalfMiner, kStockSpawner, kConveyor, kSlowConveyor, kSlowerConveyor, kSplitter, kCrafter, kWarehouse };
enum : int { kItemA = 1, kItemB, kItemC };
// These start at 1 again and overlap the item ids. The number given to Place is read as an item
// for a spawner and as a recipe for a crafter, so the two never meet.
enum : int { kRecipe2A1B = 1, kRecipe1A, kRecipeFromNothing };

// The helpers are public because the rows of kCases build their layouts in plain lambdas that take
// a Layout&, outside the class; the using lines open Node and Place to them as well.
class Layout : public testing_support::ProductionTest {
 public:
  using ProductionTest::Node;
  using ProductionTest::Place;
  Layout() {
    // The two numbers are the amount made and the seconds it takes, so 2 in 4 seconds is 0.5 a
    // second. The flag marks a miner, which uses up no stock.
    Spawner(kMiner, {kItemA, kItemB}, 1, 1, true);     // 1 a second
    Spawner(kHalfMiner, {kItemA}, 2, 4, true);         // 0.5 a second
    Spawner(kStockSpawner, {kItemA}, 1, 2, false);     // 0.5 a second from the stock
    Conveyor(kConveyor, 1);
    Conveyor(kSlowConveyor, 0.25f);
    Conveyor(kSlowerConveyor, 0.1f);
    Splitter(kSplitter);
    Crafter(kCrafter, 0);
    Warehouse(kWarehouse);
    Recipe(kRecipe2A1B, {kItemA, kItemB}, {2, 1}, {kItemC}, {1}, 2);  // needs 1 A and 0.5 B a second
    Recipe(kRecipe1A, {kItemA}, {1}, {kItemC}, {1}, 2);               // needs 0.5 A a second
    // 3 C in 2 seconds is 1.5 a second, more than the plain conveyor's 1, so the belt after it
    // becomes the limit.
    Recipe(kRecipeFromNothing, {}, {}, {kItemC}, {3}, 2);
  }
  // A building hands its products to the conveyor at `to`; one takes from it.
  void Output(TileKey from, TileKey to) { Node(from.first, from.second).GetData()->SetOutputTile(to, 1); }
  void Input(TileKey building, TileKey conveyor) { Node(building.first, building.second).GetData()->AddInputTile(conveyor, 1); }
  // A line of buildings left to right along y, each wired to the next.
  void Line(int y, std::vector<std::pair<int, int>> buildings) {
    // The whole line is placed before any of it is linked, because Link asks both ends whether
    // they are conveyors.
    for (std::size_t x = 0; x < buildings.size(); ++x) Place(buildings[x].first, static_cast<int>(x), y, buildings[x].second);
    // Written as x + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t x = 0; x + 1 < buildings.size(); ++x) Link(static_cast<int>(x), y, static_cast<int>(x) + 1, y);
  }
  // Wires the building at (x, y) into the one at (tx, ty), as the player would.
  void Link(int x, int y, int tx, int ty) {
    // Where a link is stored depends on its ends: between two belts it goes through Belt, from a
    // belt into a building it is kept as the building's input, and otherwise as the building's
    // output. The last branch expects a belt at the target, so a layout needs one between two
    // buildings.
    const bool fromBelt = Node(x, y).IsConveyor(), toBelt = Node(tx, ty).IsConveyor();
    if (fromBelt && toBelt) Belt({x, y}, {tx, ty});
    else if (fromBelt) Input({tx, ty}, {x, y});
    else Output({x, y}, {tx, ty});
  }
};

// The tile is the one that limits the stream, not the warehouse it ends in; the two are the same
// only when power is short.
struct Expected {
  int item;
  double amount;
  LimitKind kind;
  TileKey tile;
};

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct Case {
  const char* name;
  std::function<void(Layout&)> build;
  std::vector<Expected> streams;  // in the order the warehouses receive them
};

// Adds the parameter to Layout through WithParamInterface, because Layout is already a test
// fixture and is used without a parameter by the last test.
class Bottlenecks : public Layout, public ::testing::WithParamInterface<Case> {};

// The per-item totals the rate model delivers.
std::map<int, double> Totals(const FlowList& flows) {
  std::map<int, double> totals;
  for (const Flow& f : flows) totals[f.itemId] += f.amount;
  return totals;
}

TEST_P(Bottlenecks, EachStreamNamesWhatHoldsItBack) {
  GetParam().build(*this);
  OfflineCalculations::HandleFactory(Factory());
  // Copies, not references, so that the checks at the end compare the state before FindBottlenecks
  // with the state after it.
  const FlowList model = Graph().GetOfflineVariables().inputsToOutputs;
  const Inventory pooled = Graph().GetOfflineVariables().pooledInputs;
  const bool changed = Graph().HasChanged();

  const std::vector<StreamLimit> streams = FindBottlenecks(Session::Current(), Factory());

  // Stops the test on a mismatch, since the loop below uses the same index for both lists.
  ASSERT_EQ(streams.size(), GetParam().streams.size());
  std::map<int, double> totals;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const Expected& want = GetParam().streams[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(streams[i].itemId, want.item);
    EXPECT_DOUBLE_EQ(streams[i].amount, want.amount);
    // Compares the names of the kinds rather than their values, so a failure prints a readable
    // word.
    EXPECT_EQ(LimitKindName(streams[i].limit.kind), std::string(LimitKindName(want.kind)));
    EXPECT_EQ(streams[i].limit.tile, want.tile);
    totals[streams[i].itemId] += streams[i].amount;
  }
  // The view repeats the model's figures to the bit and leaves it alone.
  std::map<int, double> modelTotals = Totals(model);
  for (auto& [item, amount] : totals) {
    if (amount == 0 && !modelTotals.count(item)) continue;  // a crafter that cannot run
    EXPECT_EQ(amount, modelTotals[item]) << item;
  }
  EXPECT_EQ(Graph().GetOfflineVariables().inputsToOutputs, model);
  EXPECT_TRUE(Graph().GetOfflineVariables().pooledInputs == pooled);
  EXPECT_EQ(Graph().HasChanged(), changed);
}

// A -1 stands for a building with no item or recipe chosen. The first row also settles a tie: the
// belt carries 1 and is asked for 1, so it holds nothing back and the miner is named.
const Case kCases[] = {
    {"MinerAlone",
     [](Layout& l) { l.Line(0, {{kMiner, kItemA}, {kConveyor, -1}, {kWarehouse, -1}}); },
     {{kItemA, 1, LimitKind::Source, {0, 0}}}},
    {"BeltCapsAMiner",
     [](Layout& l) { l.Line(0, {{kHalfMiner, kItemA}, {kSlowConveyor, -1}, {kWarehouse, -1}}); },
     {{kItemA, 0.25, LimitKind::Belt, {1, 0}}}},
    {"TheLastBeltThatCapsWins",
     [](Layout& l) {
       // The stream falls from 1 to 0.25 at the first slow belt and to 0.1 at the second; the last
       // belt has room and changes nothing. The amount is expected as 0.1f because the belt's rate
       // is a float, and 0.1 as a double would not match it.
       l.Line(0, {{kMiner, kItemA}, {kSlowConveyor, -1}, {kSlowerConveyor, -1}, {kConveyor, -1}, {kWarehouse, -1}});
     },
     {{kItemA, 0.1f, LimitKind::Belt, {2, 0}}}},
    {"TwoMinersShareOneBelt",
     [](Layout& l) {
       // The belt is asked for 1 + 1 = 2 and carries 1, so each stream is halved and both name the
       // same belt.
       l.Place(kMiner, 0, 0, kItemA);
       l.Place(kMiner, 0, 2, kItemB);
       l.Place(kConveyor, 0, 1);
       l.Place(kWarehouse, 1, 1);
       l.Link(0, 0, 0, 1);
       l.Link(0, 2, 0, 1);
       l.Link(0, 1, 1, 1);
     },
     {{kItemA, 0.5, LimitKind::Belt, {0, 1}}, {kItemB, 0.5, LimitKind::Belt, {0, 1}}}},
    {"CrafterShortOfAnIngredient",
     [](Layout& l) {
       // 0.5 A of the 1 A it needs: half speed.
       l.Line(0, {{kHalfMiner, kItemA}, {kConveyor, -1}});
       // B arrives at 1 a second where 0.5 is enough, so only A is short. Full speed is 0.5 C a
       // second, and half of that gives the 0.25. The crafter is named, not the slow miner behind
       // it.
       l.Line(2, {{kMiner, kItemB}, {kConveyor, -1}});
       l.Place(kCrafter, 2, 1, kRecipe2A1B);
       l.Place(kConveyor, 3, 1);
       l.Place(kWarehouse, 4, 1);
       l.Link(1, 0, 2, 1);
       l.Link(1, 2, 2, 1);
       l.Link(2, 1, 3, 1);
       l.Link(3, 1, 4, 1);
     },
     {{kItemC, 0.25, LimitKind::Input, {2, 1}}}},
    {"CrafterFedNoneOfAnIngredientStillReports",
     [](Layout& l) {
       // No B arrives, so the crafter stands still and the model has no stream of C. The view
       // still lists it with an amount of 0, so there is a tile to point at.
       l.Line(0, {{kHalfMiner, kItemA}, {kConveyor, -1}, {kCrafter, kRecipe2A1B}, {kConveyor, -1}, {kWarehouse, -1}});
     },
     {{kItemC, 0, LimitKind::Input, {2, 0}}}},
    {"CrafterAtFullSpeed",
     [](Layout& l) { l.Line(0, {{kMiner, kItemA}, {kConveyor, -1}, {kCrafter, kRecipe1A}, {kConveyor, -1}, {kWarehouse, -1}}); },
     {{kItemC, 0.5, LimitKind::Crafter, {2, 0}}}},
    {"ACrafterFedExactlyPassesOnItsFeedersLimit",
     [](Layout& l) {
       // 0.5 A arrives and 0.5 is needed, so the crafter is neither short nor overfed, and the
       // limit stays with the miner. In the row above the miner gives 1, twice the need, and the
       // crafter itself is the limit.
       l.Line(0, {{kHalfMiner, kItemA}, {kConveyor, -1}, {kCrafter, kRecipe1A}, {kConveyor, -1}, {kWarehouse, -1}});
     },
     {{kItemC, 0.5, LimitKind::Source, {0, 0}}}},
    {"CrafterWithoutIngredientsThenABelt",
     [](Layout& l) { l.Line(0, {{kCrafter, kRecipeFromNothing}, {kConveyor, -1}, {kWarehouse, -1}}); },
     {{kItemC, 1, LimitKind::Belt, {1, 0}}}},
    {"SplitterSharesThenOneShareIsCapped",
     [](Layout& l) {
       // 1 A split in two: one half straight in, the other through a 0.25 belt.
       l.Place(kMiner, 0, 0, kItemA);
       l.Place(kConveyor, 1, 0);
       l.Place(kSplitter, 2, 0);
       l.Place(kConveyor, 3, 0);
       l.Place(kSlowConveyor, 2, 1);
       l.Place(kWarehouse, 4, 0);
       l.Place(kWarehouse, 2, 2);
       // The half that goes through (3, 0) meets a belt with room for 1, so its limit is still the
       // miner in front of the splitter.
       l.Link(0, 0, 1, 0);
       l.Link(1, 0, 2, 0);
       l.Link(2, 0, 3, 0);
       l.Link(2, 0, 2, 1);
       l.Link(3, 0, 4, 0);
       l.Link(2, 1, 2, 2);
     },
     {{kItemA, 0.5, LimitKind::Source, {0, 0}}, {kItemA, 0.25, LimitKind::Belt, {2, 1}}}},
    {"PowerShortStopsEveryStreamAtItsWarehouse",
     [](Layout& l) {
       l.Line(0, {{kHalfMiner, kItemA}, {kSlowConveyor, -1}, {kWarehouse, -1}});
       // The same layout as BeltCapsAMiner, with the power figures set directly: 12 used of 10.
       // The stream keeps its 0.25 but now blames power, at the warehouse's tile.
       PowerBudget& power = PowerBudget::Of(Session::Current());
       power.totalPower = 10;
       power.totalPowerConsumed = 12;
     },
     {{kItemA, 0.25, LimitKind::Power, {2, 0}}}},
};

// Names each test after its row; without this they would only be numbered.
INSTANTIATE_TEST_SUITE_P(Layouts, Bottlenecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The two numbers mean different things for each kind: carried and asked for a belt, received and
// needed for an input, made and possible from the ingredients for a crafter, used and available
// for power. When a crafter's two are equal, the part about its ingredients is left out.
TEST_F(Layout, LimitTextSaysWhatHoldsTheStreamInThePlayersWords) {
  const struct {
    Limit limit;
    const char* text;
  } cases[] = {
      {{LimitKind::Belt, {1, 0}, -1, 4, 6, "Conveyor"}, "This belt carries 4/s of the 6/s asked."},
      {{LimitKind::Belt, {1, 0}, -1, 0.25, 0.5, "Splitter"}, "This splitter carries 0.25/s of the 0.5/s asked."},
      {{LimitKind::Input, {2, 1}, 7, 0.5, 1, "Smelter"}, "This Smelter gets 0.5/s of the 1/s of item 7 it needs."},
      {{LimitKind::Crafter, {2, 0}, -1, 0.5, 1, "Smelter"},
       "This Smelter makes 0.5/s at full speed; its ingredients would feed 1/s."},
      {{LimitKind::Crafter, {2, 0}, -1, 1.5, 1.5, "Press"}, "This Press makes 1.5/s at full speed."},
      {{LimitKind::Source, {0, 0}, 1, 1500, 1500, "Miner"},
       "This Miner makes 1.5K/s: nothing after it holds the stream back."},
      {{LimitKind::Power, {2, 0}, -1, 12, 10, "Warehouse"}, "Nothing runs: the factories use 12 power of the 10 there is."},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitText(c.limit), c.text);
}

}  // namespace
}  // namespace game
