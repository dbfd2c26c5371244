// The placing and removing modes played by finger: taps on the map through
// the session's step, the panels' controls pressed by path, what the power
// texts say and what stands on the grid afterwards.
#include <functional>

#include "editing/TapFixture.h"
#include "game/editing/EditCommands.h"
#include "game/editing/PlaceBuilding.h"
#include "game/editing/RemoveBuilding.h"
#include "game/grid/GridData.h"
#include "game/services/NumberHandler.h"

namespace game {
namespace {

using nlohmann::json;

// Drives the placing and removing modes through taps and panel presses, then checks the power
// text, the marks, the grid and the stored factory. Placing acts at once: a tap adds a copy, and a
// tap on a copy from the same go takes it back. Removing only marks buildings, and they stay on
// the grid until the confirm. Undo and redo work inside both modes, so the marks and the power
// text have to follow buildings that come and go beneath them. Place sets up what stood before a
// go, and such buildings are never counted as part of it.
constexpr const char* kPlacing = "Main/PlacingPanel/";
constexpr const char* kRemoving = "Main/RemovingPanel/";

// Cost and Gain differ only in sign and format the figure as the game's own NumberHandler does.
// Some tests also compare with a written-out "-0<sprite=1>" or "+0<sprite=1>", which pins the
// format itself.
std::string Cost(double power) { return "-" + NumberHandler::GetDisplay(power, 1) + "<sprite=1>"; }
std::string Gain(double power) { return "+" + NumberHandler::GetDisplay(power, 1) + "<sprite=1>"; }

// Adds entry into the two modes and readers for what they show. StartPlacing calls the mode object
// directly with a building id, while StartRemoving presses the HUD control; both then run a frame
// before the test goes on.
class PlaceAndRemoveTest : public TapTest {
 public:
  PlaceBuilding& Placing() { return *session().Find<PlaceBuilding>(); }
  void StartPlacing(int id) {
    Placing().StartPlacingBuilding(id);
    Frame();
  }
  void StartRemoving() {
    ASSERT_TRUE(Press("Main/HUD/EditTools/RemoveButton"));
    Frame();
  }
  std::string PowerText(const char* panel) { return Text(std::string(panel) + "PowerText"); }
  json Buildings() { return Model()["buildings"]; }
  json Highlights() { return Model()["editing"]["highlights"]; }
  // The highlighted tiles, as (x, y) pairs, and their colour.
  std::vector<std::pair<TileKey, std::string>> Marks() {
    std::vector<std::pair<TileKey, std::string>> marks;
    for (const json& h : Highlights()) marks.push_back({{h["x"], h["y"]}, h["colour"]});
    return marks;
  }
  bool Empty(int x, int y) { return GridData::GetTile({x, y})->GetBuildingID().IsEmpty(); }
};

// Each hatch draws 2, so three copies cost 6 and taking back the middle one leaves 4. The text,
// the power drawn, the marks and numPlaced all have to agree after the second kind of tap.
TEST_F(PlaceAndRemoveTest, TheCostShowsThisGosCopiesAndATapTakesOneBack) {
  StartPlacing(kSupplyHatch);
  EXPECT_EQ(PowerText(kPlacing), "-0<sprite=1>");
  EXPECT_EQ(Text(std::string(kPlacing) + "Title"), "Placing Supply Hatch");
  const std::uint64_t clicks = Clicks();
  for (int x : {20, 21, 22}) TapTile(x, 20);
  EXPECT_EQ(PowerText(kPlacing), Cost(6));
  EXPECT_EQ(Clicks(), clicks + 3) << "a click per tap that does something";
  EXPECT_EQ(Power(), 6) << "the copies draw power from the tap on";
  TapTile(21, 20);
  EXPECT_EQ(PowerText(kPlacing), Cost(4));
  EXPECT_TRUE(Empty(21, 20));
  EXPECT_EQ(Power(), 4);
  const std::vector<std::pair<TileKey, std::string>> green{{{20, 20}, "Green"}, {{22, 20}, "Green"}};
  EXPECT_EQ(Marks(), green);
  EXPECT_EQ(Placing().numPlaced, 2);
}

TEST_F(PlaceAndRemoveTest, AnOccupiedTileThatIsNotThisGosIsIgnored) {
  Place(kDrill, 20, 20);
  StartPlacing(kSupplyHatch);
  // Gives this go a copy of its own first. It must come before the sentinel is set, because a tap
  // that places something rewrites the text.
  TapTile(21, 20);
  // A sentinel shows whether the tap so much as rewrote the text.
  At(std::string(kPlacing) + "PowerText").SetText("untouched");
  // Both baselines are taken after the sentinel is in place, so that only the tap on the drill can
  // make a difference.
  const json before = Everything();
  const std::uint64_t clicks = Clicks();
  TapTile(20, 20);
  EXPECT_EQ(PowerText(kPlacing), "untouched");
  EXPECT_EQ(Clicks(), clicks) << "no click";
  EXPECT_EQ(Everything(), before);
}

TEST_F(PlaceAndRemoveTest, ALargerBuildingWithNoRoomAroundTheTapIsNotPlaced) {
  Look(56, 56);  // the corner in view, clear of the error pop-up
  StartPlacing(kSmelter);
  TapTile(63, 63);
  EXPECT_EQ(Buildings(), json::array());
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), EditRefusal::kNoRoom);
  EXPECT_EQ(PowerText(kPlacing), Cost(0));
  // Beside the edge it goes to the first spot around the tap it fits.
  TapTile(62, 62);
  // Stops the test here if nothing was placed, since the next lines index the first building.
  ASSERT_EQ(Buildings().size(), 1u);
  EXPECT_EQ(Buildings()[0]["x"], 62);
  EXPECT_EQ(Buildings()[0]["rotation"], 0);
  // The smelter covers x and y from 62 to 63, and all four tiles are marked although one was
  // tapped.
  EXPECT_EQ(Marks().size(), 4u) << "the whole footprint is this go's";
}

// The label's sprite number is the facing plus 2: facing up (0) shows 2, and three presses to left
// (3) show 5. The fourth press wraps back to 2.
TEST_F(PlaceAndRemoveTest, ABeltKeepsTheFacingItWasPlacedWith) {
  Place(kConveyor, 19, 20, 3);
  StartPlacing(kConveyor);
  EXPECT_EQ(Text(std::string(kPlacing) + "RotateButton/Label"), "<sprite=2>");
  for (int press = 0; press < 3; ++press) ASSERT_TRUE(Press(std::string(kPlacing) + "RotateButton"));
  EXPECT_EQ(Text(std::string(kPlacing) + "RotateButton/Label"), "<sprite=5>");
  TapTile(20, 20);
  const json links = Links();
  EXPECT_EQ(GridData::GetTile({20, 20})->GetRotation(), 3) << "faces left";
  EXPECT_EQ(links["20,20"]["out"], json::array({json::array({19, 20})})) << "hands on to the belt on its left";
  // The control sets the facing for copies still to come. The belt already placed keeps facing 3
  // and its link to (19, 20).
  ASSERT_TRUE(Press(std::string(kPlacing) + "RotateButton"));
  EXPECT_EQ(Text(std::string(kPlacing) + "RotateButton/Label"), "<sprite=2>") << "after left, up";
  EXPECT_EQ(GridData::GetTile({20, 20})->GetRotation(), 3);
  EXPECT_EQ(Links(), links);
}

// The rows share one game, so the second also shows that a mode opens properly after another has
// been confirmed. While a mode is open its panel and outline replace the main buttons and edit
// tools.
TEST_F(PlaceAndRemoveTest, EachModeTakesTheHudWhileOpen) {
  const struct {
    const char* mode;
    std::function<void(PlaceAndRemoveTest&)> open;
    const char* panel;
    engine::Color outline;
  } cases[] = {
      {"placing", [](PlaceAndRemoveTest& t) { t.StartPlacing(kDrill); }, "Main/PlacingPanel", {0, 255, 0, 255}},
      {"removing", [](PlaceAndRemoveTest& t) { t.StartRemoving(); }, "Main/RemovingPanel", {255, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    c.open(*this);
    EXPECT_EQ(Model()["editing"]["mode"], c.mode);
    EXPECT_EQ(Model()["editing"]["flag"], true) << "the animation stands still";
    EXPECT_TRUE(At(c.panel).IsActiveSelf());
    EXPECT_FALSE(At("Main/HUD/MainButtons").IsActiveSelf());
    EXPECT_FALSE(At("Main/HUD/EditTools").IsActiveSelf());
    ASSERT_TRUE(At("Main/HUD/Outline").IsActiveSelf());
    EXPECT_EQ(At("Main/HUD/Outline/Top").image->color, c.outline);
    ASSERT_TRUE(Press(std::string(c.panel) + "/ConfirmButton"));
    EXPECT_EQ(Model()["editing"]["mode"], "none");
    EXPECT_EQ(Model()["editing"]["flag"], false);
    EXPECT_FALSE(At(c.panel).IsActiveSelf());
    EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf());
    EXPECT_FALSE(At("Main/HUD/Outline").IsActiveSelf());
  }
}

TEST_F(PlaceAndRemoveTest, TheRotateControlShowsOnlyForBuildingsThatTurn) {
  StartPlacing(kDrill);
  EXPECT_FALSE(At(std::string(kPlacing) + "RotateButton").IsActiveSelf());
  // The first go has to be closed before the next, which then shows the control again on the same
  // panel.
  ASSERT_TRUE(Press(std::string(kPlacing) + "ConfirmButton"));
  StartPlacing(kConveyor);
  EXPECT_TRUE(At(std::string(kPlacing) + "RotateButton").IsActiveSelf());
}

// The assembler covers three by three tiles around the tapped one, here 29 to 31 each way. A tap
// on (31, 31) must therefore find the building it belongs to and take back all nine tiles and the
// full 10 power.
TEST_F(PlaceAndRemoveTest, TakingBackALargerCopyFromAnyTileRefundsItsPower) {
  StartPlacing(kAssembler);
  TapTile(30, 30);
  EXPECT_EQ(Power(), 10);
  TapTile(31, 31);  // its last footprint tile
  EXPECT_EQ(Buildings(), json::array());
  EXPECT_EQ(Power(), 0);
  EXPECT_EQ(Marks().size(), 0u);
  EXPECT_EQ(PowerText(kPlacing), Cost(0));
}

// Each drill draws 4, so the text goes 8, 4, 8 as the second copy is undone and redone. Three more
// undos then remove (22, 20), (20, 20) and the older drill at (10, 10). Redoing that last one must
// bring it back with no mark and no cost, since it was not placed in this go.
TEST_F(PlaceAndRemoveTest, UndoAndRedoInPlacingFollowWhatStands) {
  Place(kDrill, 10, 10);  // before this go: never this go's
  StartPlacing(kDrill);
  TapTile(20, 20);
  TapTile(22, 20);
  EXPECT_EQ(PowerText(kPlacing), Cost(8));
  ASSERT_TRUE(Press(std::string(kPlacing) + "UndoButton"));
  EXPECT_TRUE(Empty(22, 20));
  EXPECT_EQ(PowerText(kPlacing), Cost(4));
  EXPECT_EQ(Marks(), (std::vector<std::pair<TileKey, std::string>>{{{20, 20}, "Green"}}));
  EXPECT_EQ(Placing().numPlaced, 1);
  ASSERT_TRUE(Press(std::string(kPlacing) + "RedoButton"));
  EXPECT_EQ(PowerText(kPlacing), Cost(8));
  EXPECT_EQ(Marks().size(), 2u);
  // Back past this go: the drill from before comes and goes unmarked.
  for (int i = 0; i < 3; ++i) {
    Frame();  // the button looks again whether there is something to undo
    ASSERT_TRUE(Press(std::string(kPlacing) + "UndoButton"));
  }
  EXPECT_TRUE(Empty(10, 10));
  Frame();
  ASSERT_TRUE(Press(std::string(kPlacing) + "RedoButton"));
  EXPECT_FALSE(Empty(10, 10));
  EXPECT_EQ(Marks().size(), 0u);
  EXPECT_EQ(PowerText(kPlacing), Cost(0));
}

// The rows stand on both sides of each limit: a slide of 5 still places and 15 does not, and a
// hold of 0.1 seconds still places and 0.3 does not.
TEST_F(PlaceAndRemoveTest, OnlyAQuickStillTouchPlaces) {
  const struct {
    const char* what;
    float holdSeconds, movePoints;
    bool placed;
  } cases[] = {
      {"a quick tap", 0, 0, true},
      {"a tap that slides a little", 0, 5, true},
      {"a drag of more than 10 pixels in a frame", 0, 15, false},
      {"a touch held for 0.1 s", 0.1f, 0, true},
      {"a touch held for 0.3 s", 0.3f, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row touches the same tile, so a drill left by an earlier row would change what the tap
    // does.
    NewGame();
    StartPlacing(kDrill);
    Touch(20, 20, c.holdSeconds, c.movePoints);
    EXPECT_EQ(Buildings().size(), c.placed ? 1u : 0u);
  }
}

TEST_F(PlaceAndRemoveTest, AnyTileMarksAndUnmarksTheWholeBuilding) {
  Place(kAssembler, 30, 30);
  StartRemoving();
  EXPECT_EQ(Model()["editing"]["mode"], "removing");
  EXPECT_EQ(PowerText(kRemoving), "+0<sprite=1>");
  TapTile(31, 31);
  // Nine marks for one tap: the whole three by three footprint is marked, whichever of its tiles
  // is touched.
  EXPECT_EQ(Marks().size(), 9u);
  for (const auto& mark : Marks()) EXPECT_EQ(mark.second, "Red");
  EXPECT_EQ(PowerText(kRemoving), Gain(10));
  TapTile(29, 29);  // another tile of it
  EXPECT_EQ(Marks().size(), 0u);
  EXPECT_EQ(PowerText(kRemoving), Gain(0));
  EXPECT_EQ(Buildings().size(), 1u) << "marks take nothing away";
  // An empty tile only writes the figure again.
  TapTile(31, 31);
  // Unlike the ignored tap in placing, a tap on empty ground here writes the text again, so
  // "stale" must give way to the marked total of 10, yet there is no click.
  At(std::string(kRemoving) + "PowerText").SetText("stale");
  const std::uint64_t clicks = Clicks();
  TapTile(20, 20);
  EXPECT_EQ(PowerText(kRemoving), Gain(10));
  EXPECT_EQ(Clicks(), clicks);
}

TEST_F(PlaceAndRemoveTest, ConfirmingTakesTheMarkedAwayAndTheirItemsGoToTheStock) {
  // Installed ahead of the confirm so that the buildings hold items for it to hand over to the
  // stock.
  TileAnimation::Install(session(), std::make_unique<HoldingAnimation>());
  Place(kSmelter, 10, 10);
  Place(kDrill, 20, 20);
  Place(kDrill, 22, 20);
  StartRemoving();
  TapTile(11, 11);
  TapTile(22, 20);
  ASSERT_TRUE(Press(std::string(kRemoving) + "ConfirmButton"));
  // Comparing the list with an array made of its own first entry requires exactly one building to
  // be left.
  EXPECT_EQ(Buildings(), json::array({Buildings()[0]}));
  EXPECT_EQ(Buildings()[0]["x"], 20);
  EXPECT_EQ(DataHandler::Instance()->factories.at(0).inventory.GetAmount(2), 6) << "what smelter and drill held";
  // The smelter draws 6 and each drill 4, together 14. Taking the smelter and one drill leaves 4,
  // and the undo below brings back 14.
  EXPECT_EQ(Power(), 4);
  EXPECT_EQ(Model()["editing"]["mode"], "none");
  EXPECT_EQ(Model()["editing"]["flag"], false);
  EXPECT_EQ(Marks().size(), 0u);
  EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf());
  EXPECT_FALSE(At("Main/RemovingPanel").IsActiveSelf());
  // Both removals count as a single step, which is why one undo restores them together.
  EXPECT_EQ(Undos(), 4u) << "the three placements and the confirm";
  // One undo brings back every building the confirm took; their items stay in the stock.
  Done("undo");
  EXPECT_EQ(Buildings().size(), 3u);
  EXPECT_EQ(Power(), 14);
  EXPECT_EQ(DataHandler::Instance()->factories.at(0).inventory.GetAmount(2), 6);
  Done("redo");
  EXPECT_EQ(Buildings().size(), 1u);
  EXPECT_EQ(Power(), 4);
}

TEST_F(PlaceAndRemoveTest, UndoWhileRemovingDropsTheMarksOfWhatChanged) {
  Place(kDrill, 20, 20);
  Place(kSupplyHatch, 22, 20);
  StartRemoving();
  TapTile(20, 20);
  TapTile(22, 20);
  EXPECT_EQ(PowerText(kRemoving), Gain(6));
  // Marks are not steps in the history, so this undo reaches past both taps to the last placement.
  // The hatch goes with its mark, and the total drops from 6 to 4.
  ASSERT_TRUE(Press(std::string(kRemoving) + "UndoButton"));  // the hatch goes
  EXPECT_EQ(Marks(), (std::vector<std::pair<TileKey, std::string>>{{{20, 20}, "Red"}}));
  EXPECT_EQ(PowerText(kRemoving), Gain(4));
  Frame();
  ASSERT_TRUE(Press(std::string(kRemoving) + "RedoButton"));  // back, unmarked
  EXPECT_EQ(Marks().size(), 1u);
  // Takes away just the drill. The hatch came back unmarked, so it has to survive the confirm.
  ASSERT_TRUE(Press(std::string(kRemoving) + "ConfirmButton"));
  EXPECT_TRUE(Empty(20, 20));
  EXPECT_FALSE(Empty(22, 20));
}

TEST_F(PlaceAndRemoveTest, ConfirmingWithNothingDoneStillStoresAndSaves) {
  const struct {
    const char* mode;
    std::function<void(PlaceAndRemoveTest&)> open;
    const char* confirm;
  } cases[] = {
      {"placing", [](PlaceAndRemoveTest& t) { t.StartPlacing(kDrill); }, "Main/PlacingPanel/ConfirmButton"},
      {"removing", [](PlaceAndRemoveTest& t) { t.StartRemoving(); }, "Main/RemovingPanel/ConfirmButton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    NewGame();
    FactoryData& factory = DataHandler::Instance()->factories.at(0);
    // A stale entry that only a full store of the grid puts right.
    factory.buildingData.SetTileBuilding({5, 5}, {kDrill, -1}, 0);
    // Lets earlier saves finish before the count is read, so that a late one is not mistaken for
    // the confirm's.
    ASSERT_TRUE(DataHandler::Instance()->WaitForSaves());
    const std::uint64_t saves = DataHandler::Instance()->SavesWritten();
    c.open(*this);
    ASSERT_TRUE(Press(c.confirm));
    ASSERT_TRUE(DataHandler::Instance()->WaitForSaves());
    // A pair of -1 and -1 stands for an empty tile. The grid has nothing at (5, 5), so the full
    // store must overwrite the drill entered by hand.
    EXPECT_EQ(factory.buildingData.GetTileBuilding({5, 5}), std::make_pair(-1, -1));
    EXPECT_EQ(factory.buildingData.Count(), static_cast<std::size_t>(gridTileCount));
    EXPECT_GT(DataHandler::Instance()->SavesWritten(), saves);
  }
}

}  // namespace
}  // namespace game
