// The building inspector played by finger: what the panel shows for each
// kind of building, when a tap on the map is ignored, the recipe display's
// slots, the recipe menus, the live inventory view, the wiring screen's
// modes, taps and labels, and the copy screen's marks and taps.
#include <string>
#include <vector>

#include "editing/TapFixture.h"
#include "game/animation/BuildingVisualData.h"
#include "game/animation/ConveyorInventory.h"
#include "game/animation/MovableItem.h"
#include "game/content/RecipeInfo.h"
#include "game/editing/PlaceBuilding.h"
#include "game/editing/TapBuilding.h"
#include "game/grid/GridData.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {
namespace {

using nlohmann::json;

// Each prefix ends in a slash so that a control's name can follow it directly. It is wrapped in
// std::string where used, as two plain C strings cannot be added.
constexpr const char* kPanel = "Main/Inspector/Panel/";
constexpr const char* kWiring = "Main/WiringScreen/Panel/";
constexpr const char* kCopyMenu = "Main/CopyScreen/WhatToCopyMenu/Box/";
constexpr int kIronOre = 2, kSmeltIron = 0;  // the smelter's first recipe turns ore into bars
constexpr int kGeothermal = 8;                // a 2 x 2 power plant that runs without a recipe

// State and Marks build a new report on each call, so a value kept from an earlier call does not
// follow later taps.
class InspectorTest : public TapTest {
 public:
  TapBuilding& Inspector() { return *session().Find<TapBuilding>(); }
  json State() { return ReportState()["inspector"]; }
  bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
  // Presses a control and lets its tween end.
  void Tap(const std::string& path) {
    // If the press fails, this returns from Tap only; the test goes on and its next checks fail as
    // well.
    ASSERT_TRUE(Press(path)) << path;
    for (int i = 0; i < 12; ++i) Frame();
  }
  // The colour of each marked tile, by position.
  std::map<TileKey, std::string> Marks() {
    // Keying by tile makes comparisons independent of the order in the report. If a tile were
    // listed twice, the later colour would win.
    std::map<TileKey, std::string> marks;
    for (const json& h : Highlights()) marks[{h["x"], h["y"]}] = h["colour"];
    return marks;
  }
  // A smelter at (30, 30) (it covers 30..31 x 30..31) with belts one, two
  // and three tiles out to its left and one out to its right.
  void SmelterWithBelts() {
    Place(kSmelter, 30, 30);
    // The smelter's left column is 30, so x = 29 is one tile out, 28 two and 27 three. The
    // different distances give the wires different costs.
    for (int x : {27, 28, 29}) Place(kConveyor, x, 30, 1);
    Place(kConveyor, 32, 30, 1);
  }
};

// All the kinds stand on the map at once and are tapped in turn. Each round opens the panel,
// compares its sections with the table and closes it again.
TEST_F(InspectorTest, ThePanelShowsWhatEachKindOfBuildingIs) {
  Place(kConveyor, 28, 34, 1);
  Place(kSplitter, 29, 34, 1);
  Place(kWarehouse, 30, 34);
  Place(kDrill, 31, 34);
  Place(kSmelter, 32, 32);  // covers 32..33 x 32..33
  Place(kAssembler, 26, 30);  // covers 26..28 x 30..32
  Place(kGeothermal, 34, 30);
  const struct {
    // The first tile is the one touched, the second the one the inspector must report. They differ
    // for larger buildings: a tap on (33, 33) reports the smelter's (32, 32).
    TileKey tap, at;
    const char* description;  // null: hidden
    // Wiring is expected just where one of the two limits in the row is above zero; the belt and
    // the splitter have 0 and 0 and get no button.
    bool recipe, spawn, wiring, inventory;
    int maxInputs, maxOutputs;
  } cases[] = {
      {{28, 34}, {28, 34}, "Moves 2 items/s", false, false, false, true, 0, 0},
      {{29, 34}, {29, 34}, "Splits items into a maximum of 3 outputs.", false, false, false, true, 0, 0},
      {{30, 34}, {30, 34}, "Sends items to the main warehouse.", false, false, true, false, 2, 0},
      {{31, 34}, {31, 34}, nullptr, false, true, true, true, 0, 1},
      {{33, 33}, {32, 32}, nullptr, true, false, true, true, 4, 1},  // any tile of it
      {{27, 31}, {26, 30}, nullptr, true, false, true, true, 6, 1},
      {{35, 31}, {34, 30}, nullptr, true, false, true, false, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap " << c.tap.first << "," << c.tap.second);
    // The counter keeps running through the test, so only its rise across this one tap says
    // anything.
    const std::uint64_t clicks = Clicks();
    TapTile(c.tap.first, c.tap.second);
    EXPECT_EQ(State()["screen"], "panel");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(State()["at"], (json{{"x", c.at.first}, {"y", c.at.second}}));
    EXPECT_GT(Clicks(), clicks);
    EXPECT_EQ(Shown(std::string(kPanel) + "Description"), c.description != nullptr);
    if (c.description) {
      EXPECT_EQ(Text(std::string(kPanel) + "Description/Text"), c.description);
    }
    EXPECT_EQ(Shown(std::string(kPanel) + "RecipeSection"), c.recipe);
    EXPECT_EQ(Shown(std::string(kPanel) + "SpawnSection"), c.spawn);
    EXPECT_EQ(Shown(std::string(kPanel) + "IOButton"), c.wiring);
    // Copying follows the wiring flag: each building here that can be wired can also hand its
    // setup to others.
    EXPECT_EQ(Shown(std::string(kPanel) + "CopyToButton"), c.wiring);
    EXPECT_EQ(Shown(std::string(kPanel) + "InventorySection"), c.inventory);
    EXPECT_EQ(State()["maxInputs"], c.maxInputs);
    EXPECT_EQ(State()["maxOutputs"], c.maxOutputs);
    EXPECT_FALSE(Shown("Main/HUD/MainButtons")) << "the panel takes the main buttons' place";
    // The panel has to be closed before the next round, because a tap on another building is
    // ignored while it is open.
    Tap(std::string(kPanel) + "ConfirmButton");
    EXPECT_EQ(State()["screen"], "none");
    EXPECT_TRUE(Shown("Main/HUD/MainButtons"));
  }
  // The power plant's recipe control offers nothing to choose.
  TapTile(34, 30);
  EXPECT_EQ(Text(std::string(kPanel) + "RecipeSection/DefaultRecipeSection/Text"), "Runs without a recipe");
  // The section is shown and can be pressed like a smelter's, so the test presses it and checks
  // that neither menu comes up.
  Tap(std::string(kPanel) + "RecipeSection");
  EXPECT_FALSE(Shown("Main/Inspector/RecipeMenu"));
  EXPECT_FALSE(Shown("Main/Inspector/CategoryMenu"));
}

// The panel, an editing mode and the build menu each hold the map in turn. Every stage is closed
// before the next begins, so that only one of them can be the cause of an ignored tap.
TEST_F(InspectorTest, TapsOnTheMapAreIgnoredWhileSomethingElseIsOpen) {
  Place(kDrill, 30, 34);
  Place(kWarehouse, 31, 36);
  // An empty tile: nothing opens, no click.
  std::uint64_t clicks = Clicks();
  TapTile(33, 36);
  EXPECT_EQ(State()["screen"], "none");
  EXPECT_EQ(Clicks(), clicks);
  // While the panel is open another building's tap changes nothing.
  TapTile(30, 34);
  TapTile(31, 36);
  // The report still names the drill, so the tap on the warehouse neither switched the building
  // nor closed the panel.
  EXPECT_EQ(State()["at"], (json{{"x", 30}, {"y", 34}}));
  Tap(std::string(kPanel) + "ConfirmButton");
  // While an editing mode is open the tap is the mode's.
  ASSERT_TRUE(Press("Main/HUD/EditTools/RemoveButton"));
  Frame();
  TapTile(31, 36);
  EXPECT_EQ(State()["screen"], "none");
  Tap("Main/RemovingPanel/ConfirmButton");
  // While the build menu has the screen.
  Tap("Main/HUD/MainButtons/BuildButton");
  // The drill is tapped here because the removing mode was given the warehouse; the drill is
  // untouched and would open the panel otherwise.
  TapTile(30, 34);
  EXPECT_EQ(State()["screen"], "none");
}

TEST_F(InspectorTest, ARecipeDisplayPutsInputsThenTheArrowThenOutputs) {
  const RecipeSO* battery = RecipeInfo::GetRecipeInfo(60);  // two inputs, one output, 5 s
  // The recipe is dereferenced below, so a missing one has to end the test here.
  ASSERT_NE(battery, nullptr);
  engine::Node& display = At(std::string(kPanel) + "RecipeSection");
  // The display is filled directly, with no building tapped and the panel not open. That is why
  // the slots are asked for their own active flag and not for whether they are on screen.
  TapBuilding::SetUpRecipeSection(display, *battery);
  engine::Node& slots = *display.FindChild("CraftingRecipe");
  // With two inputs and one output, slots 0 and 1 hold the inputs, 2 the arrow, 3 the output, and
  // 4 and 5 stay hidden. The arrow's slot has a clear background and carries the time in place of
  // the item boxes.
  const struct {
    bool shown;
    const char* picture;  // the icon's picture, or null for an item's own
    bool itemBoxes, time;
    std::uint8_t alpha;
  } expected[] = {{true, nullptr, true, false, 255}, {true, nullptr, true, false, 255},
                  {true, "Icons/Glyphs/3", false, true, 0},  {true, nullptr, true, false, 255},
                  {false, nullptr, false, false, 0},          {false, nullptr, false, false, 0}};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    engine::Node& slot = *slots.Child(i);
    EXPECT_EQ(slot.IsActiveSelf(), expected[i].shown);
    // What a hidden slot still contains does not matter, so its children are not looked at.
    if (!expected[i].shown) continue;
    if (expected[i].picture) {
      EXPECT_EQ(slot.Child(0)->image->sprite, expected[i].picture);
    }
    EXPECT_EQ(slot.image->color.a, expected[i].alpha);
    EXPECT_EQ(slot.Child(1)->IsActiveSelf(), expected[i].itemBoxes);
    EXPECT_EQ(slot.Child(2)->IsActiveSelf(), expected[i].itemBoxes);
    EXPECT_EQ(slot.Child(3)->IsActiveSelf(), expected[i].time);
  }
  // The children of a slot go by position: 0 is the icon, 1 and 2 the item boxes, 3 the time box.
  // The amount is the text inside child 1.
  EXPECT_EQ(slots.Child(0)->Child(1)->Child(0)->GetText(), "2");
  EXPECT_EQ(slots.Child(2)->Child(3)->Child(0)->GetText(), "5s");
}

// The choice of menu is made anew at each press: the same open panel leads first to the recipes
// and, after an unlock, to the groups.
TEST_F(InspectorTest, TheRecipeButtonGoesStraightToTheOnlyUnlockedGroupOrOffersTheGroups) {
  Place(kSmelter, 30, 30);
  TapTile(30, 30);
  ASSERT_TRUE(Shown(std::string(kPanel) + "RecipeSection/DefaultRecipeSection")) << "no recipe chosen yet";
  // Its second group is locked: the recipes of the first open at once.
  Tap(std::string(kPanel) + "RecipeSection");
  EXPECT_TRUE(Shown("Main/Inspector/RecipeMenu"));
  EXPECT_FALSE(Shown("Main/Inspector/CategoryMenu"));
  Tap("Main/Inspector/RecipeMenu/Scroller/Entry0");
  EXPECT_FALSE(Shown("Main/Inspector/RecipeMenu"));
  // The choice is checked in the building's record as well as on the panel, since the panel alone
  // could show a recipe that was never set.
  EXPECT_EQ(Record(30, 30).GetSaveId(), kSmeltIron);
  EXPECT_FALSE(Shown(std::string(kPanel) + "RecipeSection/DefaultRecipeSection"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "RecipeSection/CraftingRecipe/Slot0"));

  // With both groups unlocked the group menu comes first, and back leads to it.
  TechTreeEffects::UnlockRecipeCategory(22);
  Tap(std::string(kPanel) + "RecipeSection");
  EXPECT_TRUE(Shown("Main/Inspector/CategoryMenu"));
  EXPECT_TRUE(Shown("Main/Inspector/CategoryMenu/Scroller/Entry1"));
  // The second entry is the newly unlocked group, so this also shows that it can be entered.
  Tap("Main/Inspector/CategoryMenu/Scroller/Entry1");
  EXPECT_TRUE(Shown("Main/Inspector/RecipeMenu"));
  EXPECT_FALSE(Shown("Main/Inspector/CategoryMenu"));
  Tap("Main/Inspector/RecipeMenu/Header/BackButton");
  EXPECT_TRUE(Shown("Main/Inspector/CategoryMenu"));
  EXPECT_FALSE(Shown("Main/Inspector/RecipeMenu"));
  // No recipe is picked in the second group, so closing from here must leave the one chosen
  // earlier.
  Tap("Main/Inspector/CategoryMenu/Header/CloseButton");
  EXPECT_EQ(Record(30, 30).GetSaveId(), kSmeltIron) << "leaving the menus changes nothing";
}

TEST_F(InspectorTest, TheInventoryViewFollowsTheRecipeAndTheBelt) {
  Place(kSmelter, 30, 30);
  TapTile(30, 30);
  const std::string items = std::string(kPanel) + "InventorySection/InventoryItems/";
  EXPECT_FALSE(Shown(items + "Item0")) << "nothing chosen, nothing shown";
  // A recipe chosen another way while the panel is open shows on the next refresh.
  Done("setRecipe", {{"x", 30}, {"y", 30}, {"recipe", kSmeltIron}});
  // The view is refreshed at intervals and not by the command itself, so a few frames have to pass
  // before it can show the recipe.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(Shown(items + "Item0"));
  EXPECT_EQ(Text(items + "Item0/NameBox/Text"), "Iron Ore");
  EXPECT_TRUE(Shown(items + "Item1"));
  // The recipe has one input and one output, so two entries are used and the third stays hidden.
  EXPECT_FALSE(Shown(items + "Item2"));
  EXPECT_EQ(Text(items + "Item0/AmountBox/Text"), "0");
  Tap(std::string(kPanel) + "ConfirmButton");

  // A belt carrying eight items shows six of them, without amounts.
  Place(kConveyor, 33, 33, 1);
  TapTile(33, 33);
  ConveyorInventory& belt = *GridData::GetTile({33, 33})->GetBuildingVisualData()->GetConveyorInventory();
  std::vector<MovableItem> carried;
  carried.reserve(8);
  for (int i = 0; i < 8; ++i) carried.emplace_back(kIronOre);
  // The belt receives pointers into the vector, so they are handed over only when all eight items
  // are in it. The vector must not grow or go away until the belt is cleared.
  for (MovableItem& item : carried) belt.AddItemToInventory(&item);
  // The view is filled by a direct call and no frame runs before the belt is cleared, so the game
  // never gets to move or draw the test's own items.
  Inspector().SetInventorySectionText(0, {33, 33});
  belt.ClearInventory();  // the items are the test's, not the pool's
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Shown(items + "Item" + std::to_string(i))) << i;
  EXPECT_FALSE(Shown(items + "Item0/AmountBox"));
}

// A building that takes both inputs and an output starts in input mode and offers the switch to
// output. The drill only gives and the warehouse only takes, so each opens in its one mode without
// a switch.
TEST_F(InspectorTest, TheWiringScreenOpensInTheModeTheBuildingTakes) {
  SmelterWithBelts();
  Place(kDrill, 30, 34);
  Place(kWarehouse, 34, 34);
  const struct {
    TileKey at;
    bool input, inputButton, outputButton;
    const char* count;
  } cases[] = {
      {{30, 30}, true, false, true, "Input: 0/4"},
      {{30, 34}, false, false, false, "Output: 0/1"},
      {{34, 34}, true, false, false, "Input: 0/2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.first << "," << c.at.second);
    TapTile(c.at.first, c.at.second);
    Tap(std::string(kPanel) + "IOButton");
    EXPECT_EQ(State()["screen"], "wiring");
    EXPECT_EQ(State()["inputMode"], c.input);
    EXPECT_EQ(Shown(std::string(kWiring) + "InputButton"), c.inputButton);
    EXPECT_EQ(Shown(std::string(kWiring) + "OutputButton"), c.outputButton);
    EXPECT_EQ(Text(std::string(kWiring) + "CountText"), c.count);
    EXPECT_FALSE(Shown(std::string(kPanel) + "Title")) << "the screen takes the panel's place";
    // The first confirm returns from the wiring screen to the panel, the second closes the panel.
    // Both are needed before the next building can be tapped.
    Tap(std::string(kWiring) + "ConfirmButton");
    EXPECT_EQ(State()["screen"], "panel");
    EXPECT_TRUE(Highlights().empty()) << "the marks go with the screen";
    Tap(std::string(kPanel) + "ConfirmButton");
  }
}

TEST_F(InspectorTest, WiringTapsConnectAndDisconnectByColourAndMode) {
  SmelterWithBelts();
  Place(kConveyor, 30, 32, 0);  // above it, one out
  Place(kConveyor, 31, 33, 0);  // above it, two out
  TapTile(30, 30);
  // This is a copy, so it keeps the old view while the wiring screen moves the camera.
  const auto camera = session().Get<CameraView>().camera;
  Tap(std::string(kPanel) + "IOButton");
  // Every belt in reach is green and labelled with its wire's cost.
  const json labels = State()["labels"];
  std::map<TileKey, std::string> costs;
  for (const json& l : labels) costs[{l["x"], l["y"]}] = l["text"];
  // The cost depends on the distance from the smelter's nearest edge: one tile out costs 0, two
  // cost 2 and three cost 5. The belt on (31, 33) is two above the top row, 31, and so costs 2.
  EXPECT_EQ(costs, (std::map<TileKey, std::string>{{{27, 30}, "<sprite=1>5"},
                                                   {{28, 30}, "<sprite=1>2"},
                                                   {{29, 30}, "<sprite=1>0"},
                                                   {{32, 30}, "<sprite=1>0"},
                                                   {{30, 32}, "<sprite=1>0"},
                                                   {{31, 33}, "<sprite=1>2"}}));
  // Everything starts green, which lets the steps below list just the tiles that have turned
  // another colour.
  for (const auto& [tile, colour] : Marks()) EXPECT_EQ(colour, "Green") << tile.first << "," << tile.second;

  // The steps build on one another, so their order matters. Blue marks an input and orange the
  // output; a tap in one mode must leave a wire of the other kind alone.
  const struct {
    const char* mode;  // "input" or "output": the switch pressed first, if not in it
    TileKey tap;
    std::map<TileKey, std::string> changed;  // the marks that differ from green afterwards
    const char* count;
  } steps[] = {
      {"input", {29, 30}, {{{29, 30}, "Blue"}}, "Input: 1/4"},
      {"input", {27, 30}, {{{29, 30}, "Blue"}, {{27, 30}, "Blue"}}, "Input: 2/4"},
      {"output", {29, 30}, {{{29, 30}, "Blue"}, {{27, 30}, "Blue"}}, "Output: 0/1"},  // an input, not the output
      {"output", {32, 30}, {{{29, 30}, "Blue"}, {{27, 30}, "Blue"}, {{32, 30}, "Orange"}}, "Output: 1/1"},
      {"output", {30, 32}, {{{29, 30}, "Blue"}, {{27, 30}, "Blue"}, {{32, 30}, "Orange"}}, "Output: 1/1"},  // refused
      {"input", {32, 30}, {{{29, 30}, "Blue"}, {{27, 30}, "Blue"}, {{32, 30}, "Orange"}}, "Input: 2/4"},  // the output
      {"input", {29, 30}, {{{27, 30}, "Blue"}, {{32, 30}, "Orange"}}, "Input: 1/4"},  // taken off
      {"output", {32, 30}, {{{27, 30}, "Blue"}}, "Output: 0/1"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.mode << " tap " << s.tap.first << "," << s.tap.second);
    const bool input = std::string(s.mode) == "input";
    // In input mode the input button is hidden and cannot be pressed, so the switch is used only
    // when the mode really has to change.
    if (State()["inputMode"] != input) Tap(std::string(kWiring) + (input ? "InputButton" : "OutputButton"));
    TapTile(s.tap.first, s.tap.second);
    std::map<TileKey, std::string> changed;
    for (const auto& [tile, colour] : Marks()) {
      if (colour != "Green") changed[tile] = colour;
    }
    // The whole map is compared, so a tap that also changed some other tile fails here.
    EXPECT_EQ(changed, s.changed);
    EXPECT_EQ(Text(std::string(kWiring) + "CountText"), s.count);
  }
  // Of the two inputs made, (29, 30) was taken off in the seventh step, and the output in the
  // eighth. The record must agree with the last marks.
  EXPECT_EQ(Record(30, 30).GetInputTiles(), (std::vector<TileKey>{{27, 30}}));
  EXPECT_EQ(Record(30, 30).GetOutputTile(), kNoTile);
  Tap(std::string(kWiring) + "ConfirmButton");
  EXPECT_EQ(session().Get<CameraView>().camera.x, camera.x) << "the view the player had comes back";
  EXPECT_EQ(session().Get<CameraView>().camera.orthographicSize, camera.orthographicSize);
}

TEST_F(InspectorTest, ANewInputAtTheLimitIsRefusedWithItsReason) {
  Place(kWarehouse, 30, 30);
  for (int x : {31, 32, 33}) Place(kConveyor, x, 30, 1);
  TapTile(30, 30);
  Tap(std::string(kPanel) + "IOButton");
  TapTile(31, 30);
  TapTile(32, 30);
  // The snapshot is taken with both of the warehouse's inputs in use, so it must still match after
  // the third tap is refused.
  const json before = Everything();
  TapTile(33, 30);
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "No more inputs!");
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(Text(std::string(kWiring) + "CountText"), "Input: 2/2");
}

TEST_F(InspectorTest, CopyingRecipesMarksTheSameAndTheRestAndTapsTurnThemBlue) {
  Place(kSmelter, 28, 30);
  Place(kSmelter, 31, 30);
  Place(kSmelter, 34, 30);
  Place(kDrill, 31, 34);  // another kind: never marked, a tap does nothing
  // The source and the third smelter get the recipe while the middle one has none. That gives one
  // target that already matches and one that still has to be changed.
  Done("setRecipe", {{"x", 28}, {"y", 30}, {"recipe", kSmeltIron}});
  Done("setRecipe", {{"x", 34}, {"y", 30}, {"recipe", kSmeltIron}});
  TapTile(28, 30);
  Tap(std::string(kPanel) + "CopyToButton");
  EXPECT_TRUE(Shown("Main/CopyScreen/WhatToCopyMenu"));
  EXPECT_TRUE(Shown(std::string(kCopyMenu) + "SettingButton/CopyRecipeSection"));
  Tap(std::string(kCopyMenu) + "SettingButton");
  EXPECT_EQ(State()["screen"], "copying");
  // The marks are read afresh on each call. A tile without a mark gives an empty string, so the
  // check that the drill is unmarked counts entries instead.
  auto colourOf = [&](int x, int y) { return Marks()[{x, y}]; };
  EXPECT_EQ(colourOf(28, 30), "Blue");
  EXPECT_EQ(colourOf(31, 30), "Green");
  // This is the middle smelter's far corner, so the mark covers the building and not just its
  // first tile.
  EXPECT_EQ(colourOf(32, 31), "Green");
  EXPECT_EQ(colourOf(34, 30), "Blue") << "it runs the recipe already";
  EXPECT_EQ(Marks().count({31, 34}), 0u);
  const json before = Everything();
  TapTile(31, 34);
  EXPECT_EQ(Everything(), before);
  TapTile(32, 31);  // any tile of it
  EXPECT_EQ(Record(31, 30).GetSaveId(), kSmeltIron);
  EXPECT_EQ(colourOf(31, 30), "Blue");
  Tap("Main/CopyScreen/CopyPanel/DoneButton");
  EXPECT_EQ(State()["screen"], "panel");
  EXPECT_TRUE(Highlights().empty());
}

// Here the source is also the target. A copy that cleared the target's wires before reading the
// source's would lose both of them.
TEST_F(InspectorTest, CopyingWiringFromTheSourceOntoItselfKeepsItsWires) {
  SmelterWithBelts();
  Done("wireInput", {{"x", 30}, {"y", 30}, {"fromX", 29}, {"fromY", 30}});
  Done("wireOutput", {{"x", 30}, {"y", 30}, {"toX", 32}, {"toY", 30}});
  TapTile(30, 30);
  Tap(std::string(kPanel) + "CopyToButton");
  Tap(std::string(kCopyMenu) + "WiringButton");
  // The tap falls on the source's far corner, which must be recognised as the source building.
  TapTile(31, 31);
  EXPECT_EQ(Record(30, 30).GetInputTiles(), (std::vector<TileKey>{{29, 30}}));
  EXPECT_EQ(Record(30, 30).GetOutputTile(), (TileKey{32, 30}));
}

// A warehouse has no recipe to offer, so there is nothing to choose between and the copy screen
// opens at once with its option already set.
TEST_F(InspectorTest, AWarehouseCopiesItsWiringWithoutAChoice) {
  Place(kWarehouse, 30, 30);
  Place(kWarehouse, 30, 33);
  TapTile(30, 30);
  Tap(std::string(kPanel) + "CopyToButton");
  EXPECT_FALSE(Shown("Main/CopyScreen/WhatToCopyMenu"));
  EXPECT_EQ(State()["screen"], "copying");
  EXPECT_EQ(State()["option"], 1);
}

TEST_F(InspectorTest, TheInspectorClosesWhenItsBuildingGoes) {
  Place(kDrill, 30, 34);
  TapTile(30, 34);
  Tap(std::string(kPanel) + "IOButton");
  // The building is removed by a command from outside while the wiring screen is open, so the
  // inspector has to find out by itself that it is gone.
  Done("remove", {{"x", 30}, {"y", 34}});
  // The removal is noticed on the next frame, not inside the command.
  Frame();
  // The panel underneath must close together with the wiring screen, or it would be left showing a
  // building that no longer exists.
  EXPECT_EQ(State()["screen"], "none");
  EXPECT_TRUE(Highlights().empty());
  EXPECT_TRUE(Shown("Main/HUD/MainButtons"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(InspectorTest, TheMapSlidesABuildingOutFromUnderThePanelAndBack) {
  Place(kDrill, 31, 20);  // low on the screen, where the panel rises
  // The camera is copied before the tap, as opening the panel is what moves it.
  const engine::WorldCamera before = session().Get<CameraView>().camera;
  TapTile(31, 20);
  const float panelTop = session().scene.RectOf(At("Main/Inspector/Panel")).y;
  // Screen y grows downwards, so being above the panel means a smaller y. The 20 added to the
  // drill's point asks for some space below it as well.
  EXPECT_LT(PointOf(31, 20).y + 20, panelTop) << "the drill stands clear above the panel";
  Tap(std::string(kPanel) + "ConfirmButton");
  EXPECT_EQ(session().Get<CameraView>().camera.y, before.y) << "and the map slides back";
  // A building the panel leaves free stays where it is.
  Place(kDrill, 31, 34);
  TapTile(31, 34);
  // This is read while the panel is still open, so it shows that the map never moved and not that
  // it moved and came back.
  EXPECT_EQ(session().Get<CameraView>().camera.y, before.y);
}

}  // namespace
}  // namespace game
