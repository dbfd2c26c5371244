// Wiring buildings to the conveyors they reach: the scan, the limits by
// kind, and the wireInput, wireOutput and unwire commands with their
// refusals.
#include "EditFixture.h"
#include "game/content/BuildingInfo.h"
#include "game/editing/EditCommands.h"
#include "game/editing/WiringCommands.h"
#include "game/editing/WiringScan.h"

namespace game {
namespace {

using WiringTest = EditTest;

// Reach runs straight out along rows and columns. The vectors are compared whole, so the order of
// the scan's results is checked along with the tiles and distances.
TEST_F(WiringTest, ConveyorsOneToThreeTilesOutAreReachedOverWhateverStandsBetween) {
  Place(kWarehouse, 10, 10);
  // The belts at y 11 and 13 are one and three tiles out and must be listed; the one at y 14 is
  // four out, just past the reach, and must not be.
  for (int y : {11, 13, 14}) Place(kConveyor, 10, y, 0);
  Place(kDrill, 10, 12);  // passed over
  // Only conveyors count as ends for a wire: this splitter is two tiles out and still missing from
  // the expected list.
  Place(kSplitter, 12, 10, 1);
  Place(kConveyor, 13, 10, 1);  // behind the splitter
  Place(kConveyor, 11, 11, 0);  // diagonal: never
  const std::vector<ReachableConveyor> expected = {{{10, 11}, 1}, {{10, 13}, 3}, {{13, 10}, 3}};
  EXPECT_EQ(ReachableConveyors({10, 10}), expected);
}

// Distance is counted from the edge tile facing the conveyor, not from the tile the building is
// recorded under: (23, 20) is three from (20, 20) but two from (21, 20).
TEST_F(WiringTest, ALargerBuildingLooksOutFromEveryEdgeTile) {
  Place(kSmelter, 20, 20);  // covers (20..21, 20..21)
  // One conveyor two tiles out of each edge tile, on each outward side.
  const std::vector<TileKey> around = {{20, 23}, {21, 23}, {23, 20}, {23, 21}, {20, 18}, {21, 18}, {18, 20}, {18, 21}};
  for (TileKey k : around) Place(kConveyor, k.first, k.second, 0);
  const std::vector<ReachableConveyor> found = ReachableConveyors({20, 20});
  // With the counts equal, finding each tile below leaves no room for extra conveyors. Unlike the
  // test above, the order is left open.
  ASSERT_EQ(found.size(), around.size());
  for (TileKey k : around) EXPECT_EQ(WireDistance(found, k), 2) << k.first << "," << k.second;
}

// Each pair reads inputs, then outputs: a warehouse only takes in, a drill only gives out, and a
// conveyor has no wires of its own.
TEST_F(WiringTest, LimitsByKindAndSize) {
  const struct {
    int building;
    WiringLimits limits;
  } cases[] = {{kWarehouse, {2, 0}}, {kSmelter, {4, 1}}, {kAssembler, {6, 1}}, {kDrill, {0, 1}}, {kConveyor, {0, 0}}};
  for (auto c : cases) {
    const WiringLimits got = LimitsOf(*BuildingInfo::GetBuildingInfo(c.building));
    EXPECT_EQ(got.maxInputs, c.limits.maxInputs) << c.building;
    EXPECT_EQ(got.maxOutputs, c.limits.maxOutputs) << c.building;
  }
}

TEST_F(WiringTest, WiresAreMadeAtTheirDistancesCostAndComeOffAgain) {
  Place(kSmelter, 20, 20);
  Place(kConveyor, 19, 20, 1);  // one out, left
  Place(kConveyor, 17, 21, 1);  // three out, left
  Place(kConveyor, 22, 20, 1);  // one out, right
  // Taken after the placing, so any difference later comes from the wires alone.
  const double bare = Power();
  // The command names the far corner (21, 21), yet the wire must show up in the record at (20,
  // 20).
  Done("wireInput", {{"x", 21}, {"y", 21}, {"fromX", 19}, {"fromY", 20}});  // any tile of it
  Done("wireInput", {{"x", 20}, {"y", 20}, {"fromX", 17}, {"fromY", 21}});
  Done("wireOutput", {{"x", 20}, {"y", 20}, {"toX", 22}, {"toY", 20}});
  // The reference is held across unwire, so the later checks read the same record the wires went
  // into.
  BuildingFunctionSaveData& record = Record(20, 20);
  // Inputs are kept as conveyor tiles in the order they were wired.
  EXPECT_EQ(record.GetInputTiles(), (std::vector<TileKey>{{19, 20}, {17, 21}}));
  EXPECT_EQ(record.GetOutputTile(), (TileKey{22, 20}));
  // (19, 20) and (22, 20) are one tile from the edge and (17, 21) is three from (20, 21), which
  // gives two short links and one long one.
  EXPECT_EQ(Power(), bare + BuildingFunctionSaveData::LinkCost(1) * 2 + BuildingFunctionSaveData::LinkCost(3));
  // A single unwire drops both inputs and the output together.
  Done("unwire", {{"x", 20}, {"y", 20}});
  EXPECT_TRUE(record.GetInputTiles().empty());
  EXPECT_EQ(record.GetOutputTile(), kNoTile);
  // The comparison is exact, so the cost given back must match the cost taken to the last bit.
  EXPECT_EQ(Power(), bare);
}

TEST_F(WiringTest, RefusedWiresSayWhyAndChangeNothing) {
  Place(kWarehouse, 10, 10);
  Place(kDrill, 30, 30);
  for (int x : {11, 12, 13}) Place(kConveyor, x, 10, 1);
  Place(kConveyor, 14, 10, 1);  // four out
  Place(kConveyor, 31, 30, 1);
  Place(kConveyor, 32, 30, 1);
  // These three wires fill the warehouse's two inputs and the drill's one output, which the "full"
  // and "taken" cases below depend on.
  Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 11}, {"fromY", 10}});
  Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 12}, {"fromY", 10}});
  Done("wireOutput", {{"x", 30}, {"y", 30}, {"toX", 31}, {"toY", 30}});
  using namespace WiringRefusal;
  // The warehouse is already full, yet wiring (11, 10) again reports the duplicate and (14, 10)
  // reports the reach, so both reasons win over full inputs. A null reason asks only for a refusal
  // and leaves its wording open.
  const struct {
    const char* name;
    nlohmann::json fields;
    const char* reason;
  } cases[] = {
      {"wireInput", {{"x", 10}, {"y", 10}, {"fromX", 13}, {"fromY", 10}}, kInputsFull},
      {"wireInput", {{"x", 10}, {"y", 10}, {"fromX", 11}, {"fromY", 10}}, kWiredAlready},
      {"wireInput", {{"x", 10}, {"y", 10}, {"fromX", 14}, {"fromY", 10}}, kOutOfReach},
      {"wireOutput", {{"x", 10}, {"y", 10}, {"toX", 13}, {"toY", 10}}, kNoOutput},
      {"wireInput", {{"x", 30}, {"y", 30}, {"fromX", 32}, {"fromY", 30}}, kNoInputs},
      {"wireOutput", {{"x", 30}, {"y", 30}, {"toX", 32}, {"toY", 30}}, kOutputTaken},
      {"wireInput", {{"x", 11}, {"y", 10}, {"fromX", 12}, {"fromY", 10}}, kTakesNoWires},
      {"wireInput", {{"x", 5}, {"y", 5}, {"fromX", 6}, {"fromY", 5}}, EditRefusal::kNothingThere},
      {"unwire", {{"x", 70}, {"y", 5}}, EditRefusal::kOffGrid},
      {"wireOutput", {{"x", 30}, {"y", 30}}, nullptr},  // a field missing
  };
  // One snapshot serves the whole table, so it must follow the setup wires; a change made by any
  // case shows in the comparison after the loop.
  const nlohmann::json before = Everything();
  for (const auto& c : cases) {
    const CommandResult r = Do(c.name, c.fields);
    EXPECT_FALSE(r.done) << c.name << " " << c.fields.dump();
    if (c.reason != nullptr) {
      EXPECT_EQ(r.reason, c.reason) << c.name << " " << c.fields.dump();
    }
  }
  EXPECT_EQ(Everything(), before);
}

TEST_F(WiringTest, AFirstChainWiredByCommandsDeliversIntoTheMainWarehouse) {
  Place(kDrill, 20, 20);
  // Direction 1 carries items towards larger x, from the drill to the warehouse.
  for (int x : {21, 22, 23}) Place(kConveyor, x, 20, 1);
  Place(kWarehouse, 24, 20);
  Record(20, 20).SetSaveId(2);  // iron ore
  // Only the two ends need wires; the belts between hand items on by the way they face.
  Done("wireOutput", {{"x", 20}, {"y", 20}, {"toX", 21}, {"toY", 20}});
  Done("wireInput", {{"x", 24}, {"y", 20}, {"fromX", 23}, {"fromY", 20}});
  // 1800 frames of 1/60 second make 30 seconds of play.
  for (int i = 0; i < 30 * 60; ++i) session().RunFrame(1.0f / 60);
  // A lower bound, so the exact pace of drill and belts is not fixed here.
  EXPECT_GE(DataHandler::Instance()->warehouseInventory.GetAmount(2), 10);
}

}  // namespace
}  // namespace game
