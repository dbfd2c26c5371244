// The edit commands of the open factory: what each refuses, what an undo
// puts back, and what a restart keeps.
#include <functional>

#include "editing/EditFixture.h"
#include "game/editing/EditCommands.h"
#include "game/editing/PutBuilding.h"
#include "game/animation/BuildingVisualData.h"
#include "game/animation/VisualDataHandler.h"
#include "game/editing/GridEdits.h"
#include "game/grid/GridData.h"
#include "game/grid/TileAnimation.h"
#include "game/simulation/Inventory.h"

namespace game {
namespace {

using nlohmann::json;
using namespace EditRefusal;

// A smelter on (10, 10) to (11, 11) fed by two belts, one wired two tiles
// long, with a recipe and (unless `withOutput` is false) a belt it hands
// its products to over a wire three tiles long.
void WiredSmelter(EditTest& t, bool withOutput = true) {
  t.Place(kSmelter, 10, 10);
  t.Place(kConveyor, 9, 10, 1);
  t.Place(kConveyor, 9, 11, 1);
  // The recipe and wires are written straight into the record, while the placements are commands.
  // The undo history therefore holds only the placements, and a tested edit is undone before them.
  t.Record(10, 10).SetSaveId(0);
  t.Record(10, 10).AddInputTile({9, 10}, 1);
  t.Record(10, 10).AddInputTile({9, 11}, 2);
  // Tests that move the smelter to (11, 10) leave this belt out: there the smelter covers 11..12 x
  // 10..11, and a belt on (12, 10) would be in its way.
  if (withOutput) {
    t.Place(kConveyor, 12, 10, 1);
    t.Record(10, 10).SetOutputTile({12, 10}, 3);
  }
}

// A drill making item 2 into the belt to its right.
void WiredDrill(EditTest& t) {
  t.Place(kDrill, 40, 40);
  t.Place(kConveyor, 41, 40, 1);
  // On a drill this id is the item it makes; on the smelter the same field holds the recipe.
  t.Record(40, 40).SetSaveId(2);
  t.Record(40, 40).SetOutputTile({41, 40}, 1);
}

// A splitter facing up, fed from behind, handing out to three belts.
void Splitter(EditTest& t) {
  // Rotation 0 is up, 1 right and 3 left, and y grows upwards, so the belt on (30, 29) runs into
  // the splitter and the other three lead away from it.
  t.Place(kConveyor, 30, 29, 0);
  t.Place(kSplitter, 30, 30, 0);
  t.Place(kConveyor, 30, 31, 0);
  t.Place(kConveyor, 31, 30, 1);
  t.Place(kConveyor, 29, 30, 3);
}

// Each case runs the edit, undo, redo and undo again, comparing the full report after each. The
// last undo shows that a redone edit goes back on the history and can be undone once more.
TEST_F(EditTest, AnUndoPutsBackEverythingAndARedoTheEditAgain) {
  const struct {
    const char* name;
    std::function<void(EditTest&)> setUp;
    const char* command;
    json fields;
  } cases[] = {
      {"a belt between two, facing them", [](EditTest& t) { t.Place(kConveyor, 20, 20, 1), t.Place(kConveyor, 22, 20, 1); },
       "place", {{"building", kConveyor}, {"x", 21}, {"y", 20}, {"rotation", 3}}},
      {"a larger building", [](EditTest&) {}, "place", {{"building", kSmelter}, {"x", 10}, {"y", 10}, {"rotation", 0}}},
      {"a wired crafter, taken by another tile", [](EditTest& t) { WiredSmelter(t); }, "remove", {{"x", 11}, {"y", 11}}},
      {"the belt a crafter hands to", [](EditTest& t) { WiredSmelter(t); }, "remove", {{"x", 12}, {"y", 10}}},
      {"a belt that feeds a crafter", [](EditTest& t) { WiredSmelter(t); }, "remove", {{"x", 9}, {"y", 10}}},
      {"a wired drill moved away", [](EditTest& t) { WiredDrill(t); }, "move", {{"x", 40}, {"y", 40}, {"toX", 40}, {"toY", 45}}},
      {"a wired crafter moved over its own tiles", [](EditTest& t) { WiredSmelter(t, false); }, "move",
       {{"x", 11}, {"y", 11}, {"toX", 11}, {"toY", 10}}},
      {"a belt moved between others", [](EditTest& t) { t.Place(kConveyor, 20, 20, 1), t.Place(kConveyor, 22, 20, 1), t.Place(kConveyor, 25, 25, 1); },
       "move", {{"x", 25}, {"y", 25}, {"toX", 21}, {"toY", 20}}},
      {"a belt wired to a crafter, turned", [](EditTest& t) { WiredSmelter(t); }, "rotate", {{"x", 12}, {"y", 10}, {"rotation", 2}}},
      {"a splitter turned", [](EditTest& t) { Splitter(t); }, "rotate", {{"x", 30}, {"y", 30}, {"rotation", 1}}},
      {"a splitter's middle output taken away", [](EditTest& t) { Splitter(t); }, "remove", {{"x", 31}, {"y", 30}}},
      {"a splitter moved off its belts", [](EditTest& t) { Splitter(t); }, "move", {{"x", 30}, {"y", 30}, {"toX", 35}, {"toY", 35}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases build on the same tiles, so each needs an empty grid and an empty history.
    NewGame();
    c.setUp(*this);
    const json before = Everything();
    // A failed assertion inside Done leaves only Done, not the loop. A refused command then shows
    // up again below, as an edit that changed nothing.
    Done(c.command, c.fields);
    const json after = Everything();
    // Without this, a command that succeeds but does nothing would pass all the checks that
    // follow.
    EXPECT_NE(after, before);
    Done("undo");
    EXPECT_EQ(Everything(), before);
    Done("redo");
    EXPECT_EQ(Everything(), after);
    Done("undo");
    EXPECT_EQ(Everything(), before);
  }
}

TEST_F(EditTest, ARefusedEditSaysWhyAndChangesNothing) {
  // The layout leaves no trace in the undo history. The "undo" row and the final count both rely
  // on that.
  ASSERT_EQ(PutLayout(R"([{"id":51,"x":10,"y":10},{"id":4,"x":20,"y":20,"rotation":1},{"id":20,"x":30,"y":30}])"), "");
  const struct {
    const char* command;
    json fields;
    const char* reason;
  } cases[] = {
      {"place", {{"building", kConveyor}, {"x", 64}, {"y", 0}}, kOffGrid},
      {"place", {{"building", kConveyor}, {"x", -1}, {"y", 5}}, kOffGrid},
      {"place", {{"building", 9999}, {"x", 5}, {"y", 5}}, kUnknownBuilding},
      {"place", {{"building", kLockedDrill}, {"x", 5}, {"y", 5}}, kLocked},
      {"place", {{"building", kConveyor}, {"x", 20}, {"y", 20}}, kNoRoom},
      {"place", {{"building", kConveyor}, {"x", 11}, {"y", 11}}, kNoRoom},   // the smelter's last tile
      {"place", {{"building", kAssembler}, {"x", 63}, {"y", 63}}, kNoRoom},  // leaves the grid whichever way
      {"place", {{"building", kSmelter}, {"x", 63}, {"y", 62}}, kNoRoom},
      {"place", {{"building", kConveyor}, {"x", 5}, {"y", 5}, {"rotation", 4}}, kBadRotation},
      {"place", {{"building", kConveyor}, {"x", 5}, {"y", 5}, {"rotation", -1}}, kBadRotation},
      {"place", {{"building", kConveyor}, {"y", 5}}, "missing \"x\""},
      {"place", {{"building", "belt"}, {"x", 5}, {"y", 5}}, "\"building\" must be a whole number"},
      {"remove", {{"x", 5}, {"y", 5}}, kNothingThere},
      {"remove", {{"x", 64}, {"y", 64}}, kOffGrid},
      {"move", {{"x", 5}, {"y", 5}, {"toX", 6}, {"toY", 6}}, kNothingThere},
      {"move", {{"x", 30}, {"y", 30}, {"toX", 20}, {"toY", 20}}, kNoRoom},
      {"move", {{"x", 30}, {"y", 30}, {"toX", 70}, {"toY", 1}}, kOffGrid},
      {"move", {{"x", 30}, {"y", 30}, {"toX", 30}, {"toY", 30}}, kAlreadyThere},
      {"move", {{"x", 10}, {"y", 11}, {"toX", 63}, {"toY", 63}}, kNoRoom},
      {"move", {{"x", 10}, {"y", 11}, {"toX", 10}, {"toY", 10}}, kAlreadyThere},
      {"move", {{"x", 30}, {"y", 30}, {"toX", 6}}, "missing \"toY\""},
      {"rotate", {{"x", 30}, {"y", 30}, {"rotation", 1}}, kDoesNotTurn},
      {"rotate", {{"x", 11}, {"y", 10}, {"rotation", 1}}, kDoesNotTurn},
      {"rotate", {{"x", 20}, {"y", 20}, {"rotation", 5}}, kBadRotation},
      {"rotate", {{"x", 5}, {"y", 5}, {"rotation", 1}}, kNothingThere},
      {"rotate", {{"x", 0}, {"y", 64}, {"rotation", 1}}, kOffGrid},
      {"undo", json::object(), kNothingToUndo},
      {"redo", json::object(), kNothingToRedo},
  };
  // One snapshot serves all the rows, because no row may change anything; the rows can stand in
  // any order.
  const json before = Everything();
  for (const auto& c : cases) {
    CommandResult r = Do(c.command, c.fields);
    // The grid's last index is 63: a tile on 64 is off the grid, while a large building that
    // starts on 63 is refused for lack of room.
    EXPECT_FALSE(r.done) << c.command << " " << c.fields.dump();
    EXPECT_EQ(r.reason, c.reason) << c.command << " " << c.fields.dump();
    EXPECT_EQ(Everything(), before) << c.command << " " << c.fields.dump();
  }
  EXPECT_EQ(Undos(), 0u);
}

TEST_F(EditTest, OnlyTheLastFiftyEditsCanBeUndone) {
  // Belts go on x = 0 to 54. The first five edits drop off the history, so fifty undos take away x
  // = 54 down to 5 and leave 0 to 4.
  for (int x = 0; x < 55; ++x) Place(kConveyor, x, 0);
  EXPECT_EQ(Undos(), 50u);
  for (int i = 0; i < 50; ++i) Done("undo");
  EXPECT_EQ(Do("undo").reason, kNothingToUndo);
  EXPECT_EQ(Model()["buildings"].size(), 5u);  // the five oldest stay
  EXPECT_EQ(Redos(), 50u);
}

// A redo replays an edit on the factory its undo left behind. Once a different edit has been made
// that factory is gone, so the waiting redo has to go too.
TEST_F(EditTest, ANewEditClearsWhatCouldBeRedone) {
  Place(kDrill, 5, 5);
  Done("undo");
  EXPECT_EQ(Redos(), 1u);
  Place(kDrill, 6, 6);
  EXPECT_EQ(Redos(), 0u);
  EXPECT_EQ(Do("redo").reason, kNothingToRedo);
}

TEST_F(EditTest, LargerBuildingsGoWhereTheyFitAndFaceUp) {
  // A smelter on (20, 20) needs 20..21 x 20..21, which includes this belt. The spot expected
  // below, (21, 21), covers 21..22 x 21..22 and clears it.
  Place(kConveyor, 20, 21, 1);
  // The tapped tile's footprint is blocked; the first spot around it that
  // fits holds the smelter, whatever the rotation asked.
  Place(kSmelter, 20, 20, 2);
  const json smelter = Model()["buildings"][1];
  EXPECT_EQ(smelter["id"], kSmelter);
  EXPECT_EQ(smelter["x"], 21);
  EXPECT_EQ(smelter["y"], 21);
  EXPECT_EQ(smelter["rotation"], 0);
  // The rotation is checked on each tile of the footprint, since the report gives only one for the
  // building.
  for (const json& t : smelter["tiles"]) EXPECT_EQ(GridData::GetTile({t["x"], t["y"]})->GetRotation(), 0);
  // A one-tile building that does not turn faces up too.
  Place(kDrill, 5, 5, 3);
  EXPECT_EQ(GridData::GetTile({5, 5})->GetRotation(), 0);
}

TEST_F(EditTest, AnyTileTakesAwayTheWholeBuilding) {
  const double start = Power();
  // The nine offsets reach one tile to each side, so the assembler placed on (30, 30) covers
  // 29..31 both ways. Its placing tile is the middle one, unlike the smelter's, which is the
  // lowest corner.
  const std::pair<int, int> offsets[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  for (auto [dx, dy] : offsets) {
    // Placing on the same spot every round also shows that the last removal freed all nine tiles.
    Place(kAssembler, 30, 30);
    EXPECT_EQ(Power(), start + 10);
    Done("remove", {{"x", 30 + dx}, {"y", 30 + dy}});
    EXPECT_EQ(Model()["buildings"], json::array()) << dx << "," << dy;
    EXPECT_EQ(Power(), start) << dx << "," << dy;
  }
}

// A move has to carry the existing record along and not make a new one, or the building would lose
// its animation state on the way.
TEST_F(EditTest, AMovedBuildingKeepsItsAnimatedRecordAndItsFacing) {
  const struct {
    const char* name;
    std::function<void(EditTest&)> setUp;
    TileKey from, to, firstAfter;
    int rotation;
    std::vector<TileKey> outputs, inputs;  // its links afterwards
  } cases[] = {
      {"a belt facing right, between two", [](EditTest& t) { t.Place(kConveyor, 20, 20, 1), t.Place(kConveyor, 22, 20, 1), t.Place(kConveyor, 25, 25, 1); },
       {25, 25}, {21, 20}, {21, 20}, 1, {{22, 20}}, {{20, 20}}},
      {"a smelter one tile over its own tiles", [](EditTest& t) { t.Place(kSmelter, 10, 10); }, {10, 11}, {11, 10}, {11, 10}, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    c.setUp(*this);
    // The tap may fall on any tile, but the record is looked up on the building's first tile: (10,
    // 11) leads to (10, 10) for the smelter.
    Tile& from = *GridData::GetTile(GridEdits::FirstTileOf(*GridData::GetTile(c.from)));
    // Holding the pointer keeps the record alive through the move, so a newly made one cannot turn
    // up at the same address and pass the comparison.
    const std::shared_ptr<BuildingVisualData> record = from.GetVisualDataRef();
    ASSERT_NE(record, nullptr);
    record->SetState(2);
    const std::size_t listed = VisualDataHandler::Count();
    Done("move", {{"x", c.from.first}, {"y", c.from.second}, {"toX", c.to.first}, {"toY", c.to.second}});
    // The target names where the first tile goes, not a shift of the tapped one: the smelter taken
    // by (10, 11) and sent to (11, 10) starts on (11, 10).
    Tile& to = *GridData::GetTile(c.firstAfter);
    EXPECT_EQ(to.GetVisualDataRef(), record);
    EXPECT_EQ(record->GetTile(), &to);
    EXPECT_EQ(record->GetState(), 2);
    EXPECT_EQ(VisualDataHandler::Count(), listed);  // still animated, and once
    EXPECT_EQ(to.GetRotation(), c.rotation);
    // The belt must be linked anew at its target: fed from (20, 20) and handing on to (22, 20).
    // The smelter has no neighbours and so no links.
    EXPECT_EQ(to.GetChainElement()->GetDependors(), c.outputs);
    EXPECT_EQ(to.GetChainElement()->GetDependencies(), c.inputs);
  }
}

TEST_F(EditTest, AMoveKeepsTheSettingAndDropsTheHandMadeWires) {
  WiredSmelter(*this, false);
  const double wired = Power();
  Done("move", {{"x", 10}, {"y", 10}, {"toX", 11}, {"toY", 10}});  // one tile right, over its own tiles
  // The smelter is expected third, after both belts, although it was placed first.
  const json smelter = Model()["buildings"][2];
  EXPECT_EQ(smelter["x"], 11);
  EXPECT_EQ(smelter["recipe"], 0);
  EXPECT_EQ(smelter["inputs"], json::array());
  // The smelter and the belts still draw their own power, so the total falls by just the cost of
  // the two dropped wires.
  EXPECT_EQ(Power(), wired - BuildingFunctionSaveData::LinkCost(1) - BuildingFunctionSaveData::LinkCost(2));
}

TEST_F(EditTest, ARemovalsItemsStayInTheStockAfterTheUndo) {
  // This has to come before the smelter is placed, because a building's record is made by the
  // animation in force at that time.
  TileAnimation::Install(session(), std::make_unique<HoldingAnimation>());
  WiredSmelter(*this);
  const Inventory& stock = DataHandler::Instance()->factories.at(0).inventory;
  const json before = Everything();
  Done("remove", {{"x", 10}, {"y", 11}});
  // The smelter covers four tiles but has one record, so its three pieces are paid out once.
  EXPECT_EQ(stock.GetAmount(2), 3);
  Done("undo");
  EXPECT_EQ(stock.GetAmount(2), 3);
  json now = Everything();
  // Only the stock differs from before the removal.
  now["model"]["factories"][0].erase("inventory");
  json then = before;
  then["model"]["factories"][0].erase("inventory");
  EXPECT_EQ(now, then);
}

TEST_F(EditTest, EditsSurviveARestart) {
  WiredDrill(*this);
  Place(kSmelter, 20, 20);
  Done("rotate", {{"x", 41}, {"y", 40}, {"rotation", 2}});
  const json buildings = Model()["buildings"];
  const double power = Power();
  // The restart loads from the same data folder, so the saves must be finished before the session
  // ends.
  ASSERT_TRUE(DataHandler::Instance()->WaitForSaves(nullptr));
  Restart();
  EXPECT_EQ(Model()["buildings"], buildings);
  EXPECT_EQ(Power(), power);
  EXPECT_EQ(Do("undo").reason, kNothingToUndo);  // the history is the session's
}

}  // namespace
}  // namespace game
