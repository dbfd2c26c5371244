// The moving and rotating modes played by touch: which taps pick, set
// down, cancel or are ignored, what a moved building keeps, how the turn
// control turns the selected tiles, and how undo leaves each mode.
#include <functional>
#include <vector>

#include "editing/TapFixture.h"
#include "game/content/BuildingInfo.h"
#include "game/editing/EditCommands.h"
#include "game/editing/MoveBuilding.h"
#include "game/editing/RotateBuilding.h"
#include "game/grid/GridData.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {
namespace {

using nlohmann::json;

// Plays touch gestures against a session and compares the model, the highlights and the panels
// with what each gesture should leave. Tests lay buildings with Place, enter a mode by pressing
// its control, tap tiles, then read the outcome through Building, Highlights or the mode objects.
// Rotating is reached through the moving panel, so StartRotating builds on StartMoving, and both
// leave the session in a mode that the following taps depend on. Tests that loop over rows call
// NewGame in each pass, so that buildings, marks and undo steps from one row do not reach the
// next.
constexpr const char* kMoveButton = "Main/HUD/EditTools/MoveButton";
// Both panel paths end in a slash so that a control's name can be appended directly, as in
// kMovingPanel plus "UndoButton".
constexpr const char* kMovingPanel = "Main/MovingPanel/";
constexpr const char* kRotatingPanel = "Main/RotatingPanel/";
constexpr int kMixer = 63;  // 1 x 2, does not turn in the real content

// Builds the value that Highlights is compared with. JSON arrays compare in order, so the tiles
// must be listed in the order the model reports them. One call gives one colour; tests that expect
// mixed colours write the array out.
json Marks(const char* colour, const std::vector<TileKey>& tiles) {
  json marks = json::array();
  for (TileKey t : tiles) marks.push_back({{"x", t.first}, {"y", t.second}, {"colour", colour}});
  return marks;
}
// The order counts: y runs before x, as the highlights are expected to list them. The same four
// tiles in another order would fail the comparison.
const std::vector<TileKey> kSmelterTiles{{30, 30}, {30, 31}, {31, 30}, {31, 31}};

// Adds access to the two mode objects and short ways into their modes. Moving and Rotating
// dereference what Find returns, so the session must already hold both objects.
class MoveAndRotateTest : public TapTest {
 public:
  MoveBuilding& Moving() { return *session().Find<MoveBuilding>(); }
  RotateBuilding& Rotating() { return *session().Find<RotateBuilding>(); }
  // Matches the position a building is recorded under, not every tile it covers: a smelter at (30,
  // 30) is not found by asking for (31, 31). When nothing matches, the result is a null json,
  // which is why callers compare it with nullptr.
  json Building(int x, int y) {
    const json buildings = Model()["buildings"];
    for (const json& b : buildings) {
      if (b["x"] == x && b["y"] == y) return b;
    }
    return nullptr;
  }
  // ASSERT_TRUE returns from the function it stands in, so a helper that uses it has to return
  // void.
  void StartMoving() { ASSERT_TRUE(Press(kMoveButton)); }
  void StartRotating() {
    StartMoving();
    ASSERT_TRUE(Press(std::string(kMovingPanel) + "RotateButton"));
  }
  // A smelter at (30, 30) to (31, 31), a drill beside it and a belt.
  void SmallFactory() {
    Place(kSmelter, 30, 30);
    Place(kDrill, 33, 30);
    // Rotation 1 faces right, so this belt points at the smelter's left edge.
    Place(kConveyor, 29, 30, 1);
  }
};

// Each row starts from the same small factory with nothing picked. The rows separate two kinds of
// second tap: one on the first tile of the picked building cancels the pick, while one on another
// building is ignored. In the last row the smelter is picked by (31, 30) and still cancelled by
// (30, 30), so it is the building's first tile that counts, not the tile first tapped.
TEST_F(MoveAndRotateTest, EachTapWhileMovingPicksSetsDownCancelsOrIsIgnored) {
  const struct {
    const char* name;
    std::vector<TileKey> taps;
    json highlights;
    bool pickingUp;
    int clicks;
    const char* hint;
  } cases[] = {
      {"an empty tile while picking", {{35, 35}}, json::array(), true, 0, MoveBuilding::kPickHint},
      {"a one-tile building", {{33, 30}}, Marks("Blue", {{33, 30}}), false, 1, MoveBuilding::kSetDownHint},
      {"a larger building by its last tile", {{31, 31}}, Marks("Blue", kSmelterTiles), false, 1,
       MoveBuilding::kSetDownHint},
      {"another building while one is picked", {{33, 30}, {30, 31}}, Marks("Blue", {{33, 30}}), false, 1,
       MoveBuilding::kSetDownHint},
      {"the picked building's first tile", {{33, 30}, {33, 30}}, json::array(), true, 2, MoveBuilding::kPickHint},
      {"a larger building's first tile, picked by another", {{31, 30}, {30, 30}}, json::array(), true, 2,
       MoveBuilding::kPickHint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    SmallFactory();
    StartMoving();
    const json buildings = Model()["buildings"];
    // Clicks are measured as a difference from here, after the press that opened the mode, so that
    // only the taps are counted. Picking and then cancelling gives 2; a pick followed by an
    // ignored tap gives 1.
    const std::uint64_t clicks = Clicks();
    for (TileKey t : c.taps) TapTile(t.first, t.second);
    EXPECT_EQ(Highlights(), c.highlights);
    EXPECT_EQ(Moving().pickingUp, c.pickingUp);
    EXPECT_EQ(Clicks() - clicks, static_cast<std::uint64_t>(c.clicks));
    EXPECT_EQ(session().scene.Root().FindPath(std::string(kMovingPanel) + "Hint")->GetText(), c.hint);
    EXPECT_EQ(Model()["buildings"], buildings);  // none of these taps moves anything
  }
}

// Touch takes the tile, the seconds held and the points moved. The rows sit on the far side of the
// limits for a tap: 12 points is too far and 0.25 seconds too long, while the 4 points at the end
// still pick the drill.
TEST_F(MoveAndRotateTest, ADragOrAHoldPicksNothing) {
  const struct {
    const char* name;
    std::function<void(TapTest&)> gesture;
  } cases[] = {
      {"a slide of 12 points in one frame", [](TapTest& t) { t.Touch(33, 30, 0, 12); }},
      {"a finger held for a quarter second", [](TapTest& t) { t.Touch(33, 30, 0.25); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    SmallFactory();
    StartMoving();
    c.gesture(*this);
    EXPECT_EQ(Highlights(), json::array());
    EXPECT_TRUE(Moving().pickingUp);
  }
  // A slide of a few points still taps.
  NewGame();
  SmallFactory();
  StartMoving();
  Touch(33, 30, 0, 4);
  EXPECT_EQ(Highlights(), Marks("Blue", {{33, 30}}));
}

// A smelter at (30, 30) running recipe 0, fed by two belts over wires one
// and two tiles long and handing to a belt three tiles away.
void WiredSmelter(MoveAndRotateTest& t) {
  t.Place(kSmelter, 30, 30);
  t.Place(kConveyor, 29, 30, 1);
  t.Place(kConveyor, 29, 31, 1);
  t.Place(kConveyor, 32, 30, 1);
  // The save id set here is what the moved building is later expected to report as its recipe.
  t.Record(30, 30).SetSaveId(0);
  // The second argument is the wire's length. Using 1, 2 and 3 lets the power check name the cost
  // of each wire by itself.
  t.Record(30, 30).AddInputTile({29, 30}, 1);
  t.Record(30, 30).AddInputTile({29, 31}, 2);
  t.Record(30, 30).SetOutputTile({32, 30}, 3);
}

// Each row builds a layout, picks at one tile, sets down at another and runs its own check. Facing
// and recipe survive a move and belts join their new neighbours, but wires are dropped together
// with the power they drew.
TEST_F(MoveAndRotateTest, ABuildingSetDownKeepsWhatAMoveKeeps) {
  const struct {
    const char* name;
    std::function<void(MoveAndRotateTest&)> setUp;
    TileKey pick, to;
    // Checks the building now at `to`, given the factory's power before.
    std::function<void(MoveAndRotateTest&, const json& moved, double powerBefore)> check;
  } cases[] = {
      {"a belt facing right, between two",
       [](MoveAndRotateTest& t) { t.Place(kConveyor, 28, 36, 1), t.Place(kConveyor, 30, 36, 1), t.Place(kConveyor, 33, 40, 1); },
       {33, 40}, {29, 36},
       [](MoveAndRotateTest& t, const json& moved, double) {
         EXPECT_EQ(moved["rotation"], 1);
         const json links = t.Links();
         // The belt lands in the gap at (29, 36). Since all three face right, it takes from (28,
         // 36) and hands to (30, 36) without any further step.
         EXPECT_EQ(links["29,36"]["in"], json::array({json::array({28, 36})}));
         EXPECT_EQ(links["29,36"]["out"], json::array({json::array({30, 36})}));
       }},
      {"a wired crafter", WiredSmelter, {30, 30}, {34, 36},
       [](MoveAndRotateTest& t, const json& moved, double before) {
         EXPECT_EQ(moved["recipe"], 0);
         EXPECT_EQ(moved["inputs"], json::array());
         EXPECT_EQ(moved["output"], nullptr);
         using Wire = BuildingFunctionSaveData;
         // The wires no longer exist after the move, so the power drawn falls by the cost of all
         // three.
         EXPECT_EQ(t.Power(), before - Wire::LinkCost(1) - Wire::LinkCost(2) - Wire::LinkCost(3));
       }},
      {"a four-tile building one tile right, over its own tiles", [](MoveAndRotateTest& t) { t.Place(kSmelter, 30, 30); },
       {30, 30}, {31, 30},
       [](MoveAndRotateTest&, const json& moved, double) {
         // The old footprint spans x 30 to 31 and the new one x 31 to 32, so (31, 30) and (31, 31)
         // belong to both. The move must not count the building's own tiles as occupied.
         EXPECT_EQ(moved["tiles"], json::array({{{"x", 31}, {"y", 30}},
                                                {{"x", 31}, {"y", 31}},
                                                {{"x", 32}, {"y", 30}},
                                                {{"x", 32}, {"y", 31}}}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    c.setUp(*this);
    // Read after the layout stands and before the move, so that the difference is due to the move
    // alone.
    const double before = Power();
    StartMoving();
    TapTile(c.pick.first, c.pick.second);
    TapTile(c.to.first, c.to.second);
    // This holds for the overlapping row too: the smelter still covers part of its old ground, but
    // it is now recorded at (31, 30).
    EXPECT_EQ(Building(c.pick.first, c.pick.second), nullptr);
    const json moved = Building(c.to.first, c.to.second);
    // Must stop the test on a null result, because the checks index this const json by key, and
    // that throws when it is not an object.
    ASSERT_NE(moved, nullptr);
    c.check(*this, moved, before);
    // Set down: nothing marked, and the next tap picks again.
    EXPECT_EQ(Highlights(), json::array());
    EXPECT_TRUE(Moving().pickingUp);
  }
}

TEST_F(MoveAndRotateTest, AMoveWithNoRoomSaysSoAndKeepsThePick) {
  // A smelter tapped down at (34, 30) has no spot around it: belts stand
  // on the other three tiles of each footprint tried.
  Place(kSmelter, 30, 30);
  for (TileKey t : std::vector<TileKey>{{35, 30}, {34, 31}, {35, 31}}) Place(kConveyor, t.first, t.second);
  StartMoving();
  TapTile(30, 30);
  // Taken after the pick, so the comparison below covers just the refused tap.
  const json before = Model()["buildings"];
  TapTile(34, 30);
  // A refusal leaves the mode waiting for a set-down, with the smelter still marked where it
  // stands, so the player can try another tile without picking again.
  EXPECT_FALSE(Moving().pickingUp);
  EXPECT_EQ(Highlights(), Marks("Blue", kSmelterTiles));
  EXPECT_EQ(Model()["buildings"], before);
  engine::Node* popUp = session().scene.Root().FindPath("Main/ErrorMenu");
  EXPECT_TRUE(popUp->IsActiveInHierarchy());
  EXPECT_EQ(session().scene.Root().FindPath("Main/ErrorMenu/ErrorText")->GetText(), EditRefusal::kNoRoom);
}

TEST_F(MoveAndRotateTest, UndoAfterAMovePutsTheBuildingBackAndDropsThePick) {
  Place(kDrill, 33, 30);
  StartMoving();
  TapTile(33, 30);
  TapTile(35, 35);
  ASSERT_NE(Building(35, 35), nullptr);
  // With the drill picked at (35, 35), the undo takes the building away from under its own pick.
  // The mode has to fall back to picking with no marks, or the highlight would stay on an empty
  // tile.
  TapTile(35, 35);  // picked again
  ASSERT_TRUE(Press(std::string(kMovingPanel) + "UndoButton"));
  EXPECT_NE(Building(33, 30), nullptr);
  EXPECT_EQ(Building(35, 35), nullptr);
  EXPECT_TRUE(Moving().pickingUp);
  EXPECT_EQ(Highlights(), json::array());
  ASSERT_TRUE(Press(std::string(kMovingPanel) + "RedoButton"));
  EXPECT_NE(Building(35, 35), nullptr);
  // Nothing left to redo: the control looks refused and a press is not taken.
  EXPECT_FALSE(Press(std::string(kMovingPanel) + "RedoButton"));
}

// Walks one session through moving, rotating, back to moving and out, then out directly from
// rotating. After each step the reported mode, the editing flag, the outline and the panels must
// agree. The order matters, since each press needs the panel opened by the one before.
TEST_F(MoveAndRotateTest, TheModesOpenAndCloseAsTheControlsSay) {
  // Both lambdas ask for a new report at each call, so they show the state after the latest press.
  const auto mode = [this] { return ReportState()["editing"]["mode"]; };
  const auto flag = [this] { return ReportState()["editing"]["flag"]; };
  engine::Node* outline = session().scene.Root().FindPath("Main/HUD/Outline");
  engine::Node* mainButtons = session().scene.Root().FindPath("Main/HUD/MainButtons");
  engine::Node* movingPanel = session().scene.Root().FindPath("Main/MovingPanel");
  engine::Node* rotatingPanel = session().scene.Root().FindPath("Main/RotatingPanel");
  Place(kConveyor, 30, 30, 0);
  StartMoving();
  EXPECT_EQ(mode(), "moving");
  EXPECT_EQ(flag(), true);
  EXPECT_TRUE(outline->IsActiveInHierarchy());
  EXPECT_EQ(outline->FindChild("Top")->image->color, (engine::Color{0, 0, 255, 255}));
  EXPECT_FALSE(mainButtons->IsActiveSelf());
  EXPECT_TRUE(movingPanel->IsActiveSelf());
  TapTile(30, 30);  // a pick, dropped by the switch
  ASSERT_TRUE(Press(std::string(kMovingPanel) + "RotateButton"));
  EXPECT_EQ(mode(), "rotating");
  EXPECT_EQ(flag(), true);
  EXPECT_TRUE(outline->IsActiveInHierarchy());
  EXPECT_FALSE(movingPanel->IsActiveSelf());
  EXPECT_TRUE(rotatingPanel->IsActiveSelf());
  // The pick's blue mark is gone, and the belt is green because it can turn and is not selected
  // yet.
  EXPECT_EQ(Highlights(), Marks("Green", {{30, 30}}));
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "BackButton"));
  EXPECT_EQ(mode(), "moving");
  EXPECT_TRUE(Moving().pickingUp);
  EXPECT_EQ(Highlights(), json::array());
  EXPECT_TRUE(movingPanel->IsActiveSelf());
  EXPECT_FALSE(rotatingPanel->IsActiveSelf());
  ASSERT_TRUE(Press(std::string(kMovingPanel) + "ConfirmButton"));
  EXPECT_EQ(mode(), "none");
  EXPECT_EQ(flag(), false);
  EXPECT_FALSE(outline->IsActiveInHierarchy());
  EXPECT_TRUE(mainButtons->IsActiveSelf());
  EXPECT_FALSE(movingPanel->IsActiveSelf());
  // The second way out: confirming from the rotating panel closes editing altogether, where Back
  // had returned to moving.
  StartRotating();
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "ConfirmButton"));
  EXPECT_EQ(mode(), "none");
  EXPECT_EQ(flag(), false);
  EXPECT_EQ(Highlights(), json::array());
  EXPECT_FALSE(rotatingPanel->IsActiveSelf());
  EXPECT_TRUE(mainButtons->IsActiveSelf());
}

TEST_F(MoveAndRotateTest, ConfirmingStoresTheWholeLayoutAndSaves) {
  for (const char* confirm : {"Main/MovingPanel/ConfirmButton", "Main/RotatingPanel/ConfirmButton"}) {
    SCOPED_TRACE(confirm);
    NewGame();
    Place(kDrill, 33, 30);
    // The reference is taken after NewGame in each pass, so that it refers to the current game's
    // factory.
    BuildingData& layout = DataHandler::Instance()->factories.at(0).buildingData;
    // Empties the stored layout while the grid keeps its drill. A count of gridTileCount can then
    // come only from the confirm writing out every tile, not from entries stored when the drill
    // was placed.
    layout = BuildingData{};
    // The mode is chosen from the path itself, so a path without "Rotating" in it is opened as
    // moving.
    if (std::string(confirm).find("Rotating") != std::string::npos) StartRotating();
    else StartMoving();
    ASSERT_TRUE(Press(confirm));
    EXPECT_EQ(layout.Count(), static_cast<std::size_t>(gridTileCount));
    EXPECT_EQ(layout.GetTileBuilding({33, 30}), (std::pair<int, int>{kDrill, -1}));
    // After the restart the drill has to come from what the confirm saved, not from the grid in
    // memory.
    Restart();
    EXPECT_NE(Building(33, 30), nullptr);
  }
}

TEST_F(MoveAndRotateTest, ATwoTileBuildingThatTurnsShowsBothTilesAndEachTurnsOnItsOwn) {
  // No two-tile building turns in the game's content; this one does here.
  const_cast<BuildingSO*>(BuildingInfo::GetBuildingInfo(kMixer))->rotatable = true;
  Place(kMixer, 30, 30);
  Place(kDrill, 33, 30);  // does not turn: no mark
  StartRotating();
  EXPECT_EQ(Highlights(), Marks("Green", {{30, 30}, {30, 31}}));
  TapTile(33, 30);  // ignored
  TapTile(30, 31);
  EXPECT_EQ(Highlights(), json::array({{{"x", 30}, {"y", 30}, {"colour", "Green"}},
                                       {{"x", 30}, {"y", 31}, {"colour", "Blue"}}}));
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "TurnButton"));
  // Read from the grid tile by tile, since the model gives one rotation for a whole building and
  // the two tiles now differ: 1 at (30, 31) and 0 at (30, 30).
  EXPECT_EQ(GridData::GetTile({30, 31})->GetRotation(), 1);
  EXPECT_EQ(GridData::GetTile({30, 30})->GetRotation(), 0);
  TapTile(30, 31);  // let go again
  // With (30, 31) deselected, the next press turns just (30, 30). Both tiles end at 1; had the
  // first stayed selected, it would be at 2.
  TapTile(30, 30);
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "TurnButton"));
  EXPECT_EQ(GridData::GetTile({30, 30})->GetRotation(), 1);
  EXPECT_EQ(GridData::GetTile({30, 31})->GetRotation(), 1);
}

// A press adds one quarter and wraps after four, so facings run 0 to 3 and four presses give 0
// again. The third belt is there to show that unselected tiles keep their facing.
TEST_F(MoveAndRotateTest, TheTurnControlTurnsEverySelectedTileAQuarterClockwise) {
  const struct {
    const char* name;
    int presses;
    int facing;
  } cases[] = {
      {"once: up to right", 1, 1},
      {"three times: up to left", 3, 3},
      {"four times: round to up", 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    Place(kConveyor, 30, 30, 0);
    Place(kConveyor, 32, 30, 0);
    Place(kConveyor, 34, 30, 0);  // not selected
    StartRotating();
    TapTile(30, 30);
    TapTile(32, 30);
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(Press(std::string(kRotatingPanel) + "TurnButton"));
    EXPECT_EQ(Building(30, 30)["rotation"], c.facing);
    EXPECT_EQ(Building(32, 30)["rotation"], c.facing);
    EXPECT_EQ(Building(34, 30)["rotation"], 0);
    EXPECT_EQ(Rotating().tiles, (std::vector<TileKey>{{30, 30}, {32, 30}}));  // the selection stays
    // Three placements and one press make 4 steps. If each tile were a step of its own, that press
    // would make it 5.
    EXPECT_EQ(Undos(), static_cast<std::size_t>(3 + c.presses));  // one step a press, both tiles in it
  }
}

TEST_F(MoveAndRotateTest, ClearSelectionTurnsEverySelectedTileGreenAgain) {
  Place(kConveyor, 30, 30, 0);
  Place(kConveyor, 32, 30, 0);
  StartRotating();
  TapTile(30, 30);
  TapTile(32, 30);
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "ClearButton"));
  EXPECT_EQ(Highlights(), Marks("Green", {{30, 30}, {32, 30}}));
  EXPECT_TRUE(Rotating().tiles.empty());
  // The press is still taken with an empty selection, and both belts are left as they were.
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "TurnButton"));  // turns nothing
  EXPECT_EQ(Building(30, 30)["rotation"], 0);
}

// The history holds three placements and one turn. The first undo reverts the turn on both belts,
// and the second removes the belt at (34, 30), which must leave both the marks and the selection
// while (30, 30) stays selected.
TEST_F(MoveAndRotateTest, UndoWhileRotatingRebuildsTheMarksAndKeepsTheSelectionThatStillTurns) {
  Place(kConveyor, 30, 30, 0);
  Place(kConveyor, 32, 30, 0);
  Place(kConveyor, 34, 30, 0);  // placed last: the undo below takes it away
  StartRotating();
  TapTile(30, 30);
  TapTile(34, 30);
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "TurnButton"));
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "UndoButton"));  // the press that turned both
  EXPECT_EQ(Building(30, 30)["rotation"], 0);
  EXPECT_EQ(Building(34, 30)["rotation"], 0);
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "UndoButton"));  // the belt at (34, 30) placed
  EXPECT_EQ(Building(30, 30)["rotation"], 0);
  EXPECT_EQ(Building(34, 30), nullptr);
  EXPECT_EQ(Highlights(), json::array({{{"x", 30}, {"y", 30}, {"colour", "Blue"}},
                                       {{"x", 32}, {"y", 30}, {"colour", "Green"}}}));
  EXPECT_EQ(Rotating().tiles, (std::vector<TileKey>{{30, 30}}));
  // Redo puts the belt back, but its place in the selection is not restored: it returns green,
  // while (30, 30) is still blue.
  ASSERT_TRUE(Press(std::string(kRotatingPanel) + "RedoButton"));
  EXPECT_EQ(Highlights(), json::array({{{"x", 30}, {"y", 30}, {"colour", "Blue"}},
                                       {{"x", 32}, {"y", 30}, {"colour", "Green"}},
                                       {{"x", 34}, {"y", 30}, {"colour", "Green"}}}));
}

}  // namespace
}  // namespace game
