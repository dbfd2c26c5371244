// Copying a building's settings onto another of the same id: wires moved
// with the building where the target has conveyors for them, the output
// replaced or kept, the recipe or item copied, and the refusals.
#include "EditFixture.h"
#include "game/editing/CopyCommand.h"
#include "game/editing/EditCommands.h"

namespace game {
namespace {

// A wired smelter at (10, 10) (covering up to (11, 11)) running recipe 0,
// inputs from (9, 10) and (12, 10), output to (10, 13); another smelter at
// (20, 5) with a belt where the first input falls and its own output.
class CopyFixture : public EditTest {
 public:
  CopyFixture() {
    Place(kSmelter, 10, 10);
    for (TileKey k : {TileKey{9, 10}, TileKey{12, 10}, TileKey{10, 13}}) Place(kConveyor, k.first, k.second, 1);
    Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 9}, {"fromY", 10}});
    Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 12}, {"fromY", 10}});
    Done("wireOutput", {{"x", 10}, {"y", 10}, {"toX", 10}, {"toY", 13}});
    Done("setRecipe", {{"x", 10}, {"y", 10}, {"recipe", 0}});
    Place(kSmelter, 20, 5);
    Place(kConveyor, 19, 5, 1);
    Place(kConveyor, 22, 5, 1);
    Done("wireOutput", {{"x", 20}, {"y", 5}, {"toX", 22}, {"toY", 5}});
  }
  CommandResult Copy(int toX, int toY, nlohmann::json what, int x = 10, int y = 10) {
    return Do("copy", {{"x", x}, {"y", y}, {"toX", toX}, {"toY", toY}, {"what", what}});
  }
};

TEST_F(CopyFixture, WiresMoveWithTheBuildingWhereTheTargetHasBelts) {
  ASSERT_TRUE(Copy(21, 6, {"inputs", "output"}).done);  // any tile of the target
  BuildingFunctionSaveData& target = Record(20, 5);
  // The second input would fall on the target's own output, which a belt
  // cannot be for the building it feeds.
  EXPECT_EQ(target.GetInputTiles(), std::vector<TileKey>{TileKey(19, 5)});
  EXPECT_EQ(target.GetOutputTile(), (TileKey{22, 5})) << "no belt where the source's output falls: its own stays";
  EXPECT_EQ(target.GetSaveId(), -1) << "wiring only";
}

TEST_F(CopyFixture, AnOutputThatFallsOnABeltReplacesTheTargetsAndItsCost) {
  Place(kConveyor, 20, 8, 1);  // where the source's output falls, three out
  const double before = Power();
  ASSERT_TRUE(Copy(20, 5, {"output"}).done);
  EXPECT_EQ(Record(20, 5).GetOutputTile(), (TileKey{20, 8}));
  EXPECT_EQ(Power(), before - BuildingFunctionSaveData::LinkCost(1) + BuildingFunctionSaveData::LinkCost(2));
  EXPECT_EQ(Record(20, 5).GetInputTiles().size(), 0u) << "inputs were not asked for";
}

TEST_F(CopyFixture, TheRecipeIsCopiedAndNoRecipeClearsIt) {
  ASSERT_TRUE(Copy(20, 5, {"recipe"}).done);
  EXPECT_EQ(Record(20, 5).GetSaveId(), 0);
  Place(kSmelter, 30, 30);  // nothing chosen
  ASSERT_TRUE(Copy(20, 5, {"recipe"}, 30, 30).done);
  EXPECT_EQ(Record(20, 5).GetSaveId(), -1);
}

TEST_F(CopyFixture, CopyingOntoItselfKeepsItsWiring) {
  const nlohmann::json before = Links();
  ASSERT_TRUE(Copy(11, 11, {"inputs", "output", "recipe"}).done);
  EXPECT_EQ(Links(), before);
}

TEST_F(CopyFixture, RefusedCopiesSayWhyAndChangeNothing) {
  Place(kWarehouse, 40, 40);
  const struct {
    nlohmann::json fields;
    const char* reason;
  } cases[] = {
      {{{"x", 10}, {"y", 10}, {"toX", 40}, {"toY", 40}, {"what", {"inputs"}}}, CopyRefusal::kOtherBuilding},
      {{{"x", 10}, {"y", 10}, {"toX", 50}, {"toY", 50}, {"what", {"inputs"}}}, EditRefusal::kNothingThere},
      {{{"x", 10}, {"y", 10}, {"toX", 20}, {"toY", 5}, {"what", nlohmann::json::array()}}, CopyRefusal::kNothingToCopy},
      {{{"x", 10}, {"y", 10}, {"toX", 20}, {"toY", 5}, {"what", {"colour"}}}, nullptr},
      {{{"x", 10}, {"y", 10}, {"toX", 20}, {"toY", 5}}, nullptr},
  };
  const nlohmann::json before = Everything();
  for (const auto& c : cases) {
    const CommandResult r = Do("copy", c.fields);
    EXPECT_FALSE(r.done) << c.fields.dump();
    if (c.reason != nullptr) {
      EXPECT_EQ(r.reason, c.reason) << c.fields.dump();
    }
  }
  EXPECT_EQ(Everything(), before);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Each wiring, setting and copy command is one edit: undo puts the wires,
// settings and power back exactly, redo makes it again.
TEST_F(CopyFixture, WiringSettingAndCopyingAreUndoneAndRedone) {
  Place(kConveyor, 20, 8, 1);
  Place(kConveyor, 30, 30, 1);
  Place(kDrill, 31, 30);
  const struct {
    const char* name;
    nlohmann::json fields;
  } cases[] = {
      {"wireInput", {{"x", 20}, {"y", 5}, {"fromX", 19}, {"fromY", 5}}},
      {"wireOutput", {{"x", 31}, {"y", 30}, {"toX", 30}, {"toY", 30}}},
      {"unwire", {{"x", 10}, {"y", 10}}},
      {"setRecipe", {{"x", 20}, {"y", 5}, {"recipe", 3}}},
      {"setItem", {{"x", 31}, {"y", 30}, {"item", 3}}},
      {"copy", {{"x", 10}, {"y", 10}, {"toX", 20}, {"toY", 5}, {"what", {"inputs", "output", "recipe"}}}},
  };
  for (const auto& c : cases) {
    const nlohmann::json before = Everything();
    Done(c.name, c.fields);
    const nlohmann::json after = Everything();
    ASSERT_NE(after, before) << c.name;
    Done("undo");
    EXPECT_EQ(Everything(), before) << c.name << ": undone";
    Done("redo");
    EXPECT_EQ(Everything(), after) << c.name << ": redone";
  }
}

}  // namespace
}  // namespace game
