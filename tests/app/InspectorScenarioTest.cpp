// A new player sets up the first chains by touch through the driver, in
// the building inspector: a drill's item chosen in the item menu, its
// output and a warehouse's input wired on the wiring screen; then a chain
// to wooden chairs, whose assembler is the one crafter open at the start
// with a recipe of two ingredients (planks from a sawmill, nails from a
// workshop fed by a smelter), recipes chosen in the recipe menu; last the
// settings of every building of that chain copied, on the copy screen,
// onto a second chain laid out the same way, which then runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

constexpr const char* kCopyMenu = "Main/CopyScreen/WhatToCopyMenu/Box/";
constexpr const char* kCopyDone = "Main/CopyScreen/CopyPanel/DoneButton";

// The second chain stands this far above the first.
constexpr int kSecondChain = 11;

class InspectorScenario : public DriverScenario {
 protected:
  void TapTile(At at) { DriverScenario::TapTile(at.x, at.y); }
  using DriverScenario::TapTile;

  json Inspector() { return State()["inspector"]; }
  // The tile's mark on the map; "" where it has none.
  std::string Colour(At at) {
    const json state = State();
    for (const json& h : state["editing"]["highlights"]) {
      if (h["x"] == at.x && h["y"] == at.y) return h["colour"];
    }
    return "";
  }
  std::vector<std::string> Colours(const std::vector<At>& tiles) {
    std::vector<std::string> colours;
    for (At at : tiles) colours.push_back(Colour(at));
    return colours;
  }
  std::size_t MarkCount() { return State()["editing"]["highlights"].size(); }
  double PowerUsed() { return State()["power"]["consumed"]; }
  std::vector<int> Holds(At at) { return BuildingAt(at)["holds"]; }
  std::string Count() { return Text(std::string(kWiring) + "CountText"); }

  // The copy screen: wiring and setting of `from` onto `to` (any tile of it).
  void CopyBoth(At from, At to) {
    TapTile(from);
    TapOn(std::string(kPanel) + "CopyToButton");
    TapOn(std::string(kCopyMenu) + "BothButton");
    TapTile(to);
    TapOn(kCopyDone);
    TapOn(std::string(kPanel) + "ConfirmButton");
  }
};

TEST_F(InspectorScenario, ANewPlayerSetsUpTheFirstChainsInTheInspector) {
  // ---- A drill, a line of belts to the right, a warehouse at its end.
  const At drill{24, 44}, belt1{25, 44}, belt2{26, 44}, belt3{27, 44}, warehouse{28, 44};
  Place(kDrill, {drill});
  Place(kConveyor, {belt1, belt2, belt3}, 1);
  Place(kWarehouse, {warehouse});
  ASSERT_EQ(State()["buildings"].size(), 5u);
  EXPECT_EQ(PowerUsed(), 5) << "the drill's 4 and the warehouse's 1";

  // The drill's panel.
  TapTile(drill);
  json inspector = Inspector();
  ASSERT_EQ(inspector["screen"], "panel");
  EXPECT_EQ(inspector["at"], TileJson(drill));
  EXPECT_EQ(Text(std::string(kPanel) + "Title"), "Drill");
  EXPECT_TRUE(Shown(std::string(kPanel) + "SpawnSection"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "RecipeSection"));

  // A tap on the map while the panel is open goes nowhere.
  TapTile(warehouse);
  EXPECT_EQ(Inspector()["at"], TileJson(drill)) << "the panel stays on the drill";

  // Its item, from the item menu.
  TapOn(std::string(kPanel) + "SpawnSection");
  ASSERT_TRUE(Shown("Main/Inspector/ItemMenu"));
  EXPECT_EQ(Text(std::string(kItemEntry) + "0/NameBox/Text"), "Iron Ore");
  EXPECT_EQ(Text(std::string(kItemEntry) + "1/NameBox/Text"), "Copper Ore");
  TapOn(std::string(kItemEntry) + "1");
  EXPECT_FALSE(Shown("Main/Inspector/ItemMenu"));
  EXPECT_EQ(BuildingAt(drill)["item"], kCopperOre);
  EXPECT_EQ(Text(std::string(kPanel) + "SpawnSection/Amount"), "+1");
  EXPECT_EQ(Text(std::string(kPanel) + "SpawnSection/Time"), "/2s");

  // Its wiring: a spawner has an output only, so the screen opens on it
  // with no switch, every belt in reach green with what its wire costs.
  const json cameraBefore = State()["camera"];
  TapOn(std::string(kPanel) + "IOButton");
  inspector = Inspector();
  ASSERT_EQ(inspector["screen"], "wiring");
  EXPECT_EQ(inspector["inputMode"], false);
  EXPECT_EQ(Count(), "Output: 0/1");
  EXPECT_FALSE(Shown(std::string(kWiring) + "InputButton"));
  EXPECT_FALSE(Shown(std::string(kWiring) + "OutputButton"));
  EXPECT_EQ(Colours({belt1, belt2, belt3}), (std::vector<std::string>{"Green", "Green", "Green"}));
  EXPECT_EQ(inspector["labels"], json::parse(R"([{"x":25,"y":44,"text":"<sprite=1>0"},
                                                 {"x":26,"y":44,"text":"<sprite=1>2"},
                                                 {"x":27,"y":44,"text":"<sprite=1>5"}])"))
      << "one, two and three tiles out";
  TapTile(belt1);
  EXPECT_EQ(Colour(belt1), "Orange");
  EXPECT_EQ(Count(), "Output: 1/1");
  EXPECT_EQ(BuildingAt(drill)["output"], TileJson(belt1));
  EXPECT_EQ(PowerUsed(), 5) << "a wire one tile long costs nothing";
  TapOn(std::string(kWiring) + "ConfirmButton");
  EXPECT_EQ(Inspector()["screen"], "panel");
  EXPECT_EQ(MarkCount(), 0u);
  EXPECT_EQ(State()["camera"], cameraBefore) << "the view comes back";
  TapOn(std::string(kPanel) + "CloseButton");
  EXPECT_EQ(Inspector()["screen"], "none");
  EXPECT_TRUE(Shown("Main/HUD/MainButtons/BuildButton"));

  // Nothing takes the ore yet: it waits at the end of the line.
  Advance(10);
  EXPECT_EQ(InWarehouse(kCopperOre), 0);
  EXPECT_FALSE(Holds(belt3).empty());

  // The warehouse's wiring: inputs only, at most two for its one tile.
  TapTile(warehouse);
  TapOn(std::string(kPanel) + "IOButton");
  inspector = Inspector();
  ASSERT_EQ(inspector["screen"], "wiring");
  EXPECT_EQ(inspector["inputMode"], true);
  EXPECT_EQ(inspector["maxInputs"], 2);
  EXPECT_EQ(Count(), "Input: 0/2");
  EXPECT_FALSE(Shown(std::string(kWiring) + "InputButton"));
  EXPECT_FALSE(Shown(std::string(kWiring) + "OutputButton"));
  TapTile(belt3);
  TapTile(belt2);
  EXPECT_EQ(Colours({belt1, belt2, belt3}), (std::vector<std::string>{"Green", "Blue", "Blue"}));
  EXPECT_EQ(Count(), "Input: 2/2");
  EXPECT_EQ(BuildingAt(warehouse)["inputs"], TilesJson({belt3, belt2}));
  EXPECT_EQ(PowerUsed(), 7) << "the wire two tiles long costs what its label says";

  // A third input is refused, and nothing changes.
  TapTile(belt1);
  EXPECT_TRUE(Shown("Main/ErrorMenu"));
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "No more inputs!");
  EXPECT_EQ(Colours({belt1, belt2, belt3}), (std::vector<std::string>{"Green", "Blue", "Blue"}));
  EXPECT_EQ(Count(), "Input: 2/2");
  EXPECT_EQ(BuildingAt(warehouse)["inputs"], TilesJson({belt3, belt2}));
  EXPECT_EQ(BuildingAt(drill)["output"], TileJson(belt1)) << "the drill keeps its wire";
  EXPECT_EQ(PowerUsed(), 7);

  // A tap on a blue belt takes its wire off.
  TapTile(belt2);
  EXPECT_EQ(Colour(belt2), "Green");
  EXPECT_EQ(Count(), "Input: 1/2");
  EXPECT_EQ(BuildingAt(warehouse)["inputs"], TilesJson({belt3}));
  EXPECT_EQ(PowerUsed(), 5);
  TapOn(std::string(kWiring) + "ConfirmButton");
  TapOn(std::string(kPanel) + "ConfirmButton");

  // Two minutes: the drill makes one ore every two seconds.
  Advance(120);
  EXPECT_GE(InWarehouse(kCopperOre), 55) << "the ore reaches the main warehouse";

  // ---- A chain to wooden chairs.
  PlaceChairChain(0);
  Place(kWarehouse, {kChairWarehouse});
  for (const Setting& feeder : kFeeders) SetUp(feeder);

  // The assembler: no recipe yet; its one recipe group open at the start
  // leads straight to the recipes.
  TapTile(kAssemblerAt);
  ASSERT_EQ(Inspector()["screen"], "panel");
  EXPECT_EQ(Text(std::string(kPanel) + "Title"), "Assembler");
  EXPECT_TRUE(Shown(std::string(kPanel) + "RecipeSection/DefaultRecipeSection"));
  TapOn(std::string(kPanel) + "RecipeSection");
  EXPECT_FALSE(Shown("Main/Inspector/CategoryMenu"));
  ASSERT_TRUE(Shown("Main/Inspector/RecipeMenu"));
  TapOn(std::string(kRecipeEntry) + "0");
  EXPECT_FALSE(Shown("Main/Inspector/RecipeMenu"));
  EXPECT_EQ(BuildingAt(kAssemblerAt)["recipe"], kWoodenChairRecipe);
  const std::string recipe = std::string(kPanel) + "RecipeSection/";
  EXPECT_FALSE(Shown(recipe + "DefaultRecipeSection"));
  EXPECT_EQ(Text(recipe + "CraftingRecipe/Slot0/NameBox/Text"), "Planks");
  EXPECT_EQ(Text(recipe + "CraftingRecipe/Slot1/NameBox/Text"), "Nails");
  EXPECT_EQ(Text(recipe + "CraftingRecipe/Slot2/TimeBox/Text"), "5s");
  EXPECT_EQ(Text(recipe + "CraftingRecipe/Slot3/NameBox/Text"), "Wooden Chair");
  EXPECT_FALSE(Shown(recipe + "CraftingRecipe/Slot4"));

  // Its wiring opens on the inputs, with the switch to the output.
  TapOn(std::string(kPanel) + "IOButton");
  inspector = Inspector();
  ASSERT_EQ(inspector["screen"], "wiring");
  EXPECT_EQ(inspector["inputMode"], true);
  EXPECT_EQ(Count(), "Input: 0/6") << "2 x ceil(sqrt(9))";
  EXPECT_TRUE(Shown(std::string(kWiring) + "OutputButton"));
  EXPECT_FALSE(Shown(std::string(kWiring) + "InputButton"));
  for (At in : kAssemblerInputs) TapTile(in);
  EXPECT_EQ(Colours(kAssemblerInputs), (std::vector<std::string>{"Blue", "Blue"}));
  EXPECT_EQ(Count(), "Input: 2/6");
  TapOn(std::string(kWiring) + "OutputButton");
  EXPECT_EQ(Inspector()["inputMode"], false);
  EXPECT_EQ(Count(), "Output: 0/1");
  EXPECT_TRUE(Shown(std::string(kWiring) + "InputButton"));
  EXPECT_FALSE(Shown(std::string(kWiring) + "OutputButton"));
  EXPECT_EQ(Colours(kAssemblerInputs), (std::vector<std::string>{"Blue", "Blue"})) << "its inputs stay marked";
  TapTile(kAssemblerOutput);
  EXPECT_EQ(Colour(kAssemblerOutput), "Orange");
  EXPECT_EQ(Count(), "Output: 1/1");
  TapOn(std::string(kWiring) + "ConfirmButton");
  TapOn(std::string(kPanel) + "ConfirmButton");
  const json assembler = BuildingAt(kAssemblerAt);
  EXPECT_EQ(assembler["inputs"], TilesJson(kAssemblerInputs));
  EXPECT_EQ(assembler["output"], TileJson(kAssemblerOutput));

  // The last belt into the warehouse.
  SetUp({"warehouse", kWarehouse, kChairWarehouse, false, -1, -1, {{34, 26}}, std::nullopt});
  EXPECT_EQ(PowerUsed(), 5 + 31) << "every wire of the chain is one tile long";

  Advance(120);
  EXPECT_GE(InWarehouse(kWoodenChair), 10) << "chairs arrive, one every few seconds";

  // ---- The same chain again, above the first, set up by copying.
  PlaceChairChain(kSecondChain);
  EXPECT_EQ(PowerUsed(), 5 + 31 + 30);
  for (const Setting& feeder : kFeeders) {
    SCOPED_TRACE(feeder.name);
    CopyBoth(feeder.at, feeder.at.Up(kSecondChain));
  }

  // The assembler's copy, step by step.
  const At second = kAssemblerAt.Up(kSecondChain);
  std::vector<At> firstTiles, secondTiles;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      firstTiles.push_back({kAssemblerAt.x + dx, kAssemblerAt.y + dy});
      secondTiles.push_back({second.x + dx, second.y + dy});
    }
  }
  const std::vector<std::string> allBlue(9, "Blue"), allGreen(9, "Green");
  TapTile(kAssemblerAt);
  TapOn(std::string(kPanel) + "CopyToButton");
  EXPECT_TRUE(Shown("Main/CopyScreen/WhatToCopyMenu"));
  EXPECT_EQ(Text(std::string(kCopyMenu) + "BothButton/Label"), "Wiring and recipe");
  TapOn(std::string(kCopyMenu) + "BothButton");
  inspector = Inspector();
  ASSERT_EQ(inspector["screen"], "copying");
  EXPECT_EQ(inspector["option"], 0);
  EXPECT_EQ(Colours(firstTiles), allBlue) << "the source";
  EXPECT_EQ(Colours(secondTiles), allGreen) << "the other assembler";
  EXPECT_EQ(MarkCount(), 18u);

  // A tap on the source itself leaves it as it was.
  TapTile(kAssemblerAt);
  EXPECT_EQ(BuildingAt(kAssemblerAt)["inputs"], TilesJson(kAssemblerInputs));
  EXPECT_EQ(BuildingAt(kAssemblerAt)["output"], TileJson(kAssemblerOutput));
  EXPECT_EQ(BuildingAt(kAssemblerAt)["recipe"], kWoodenChairRecipe);

  // Any tile of the target will do: here its top right corner.
  TapTile(secondTiles.back());
  EXPECT_EQ(Colours(secondTiles), allBlue) << "done";
  TapOn(kCopyDone);
  EXPECT_EQ(Inspector()["screen"], "panel");
  EXPECT_EQ(Inspector()["at"], TileJson(kAssemblerAt));
  EXPECT_EQ(MarkCount(), 0u);
  TapOn(std::string(kPanel) + "ConfirmButton");

  // Every copy has its source's setting and wires, moved with it.
  std::vector<Setting> copied(std::begin(kFeeders), std::end(kFeeders));
  copied.push_back({"assembler", kAssembler, kAssemblerAt, false, 0, kWoodenChairRecipe, kAssemblerInputs, kAssemblerOutput});
  for (const Setting& source : copied) {
    SCOPED_TRACE(source.name);
    std::vector<At> movedInputs;
    for (At in : source.inputs) movedInputs.push_back(in.Up(kSecondChain));
    const json target = BuildingAt(source.at.Up(kSecondChain));
    EXPECT_EQ(target[source.item ? "item" : "recipe"], source.chosen);
    EXPECT_EQ(target["inputs"], TilesJson(movedInputs));
    EXPECT_EQ(target["output"], TileJson(source.output->Up(kSecondChain)));
  }
  EXPECT_EQ(PowerUsed(), 5 + 31 + 30) << "the copied wires are one tile long too";

  // The second assembler runs: its chairs fill the belts behind it.
  Advance(60);
  std::vector<int> made = Holds(kAssemblerOutput.Up(kSecondChain));
  for (int id : Holds({34, 26 + kSecondChain})) made.push_back(id);
  EXPECT_NE(std::find(made.begin(), made.end(), kWoodenChair), made.end());
}

}  // namespace
}  // namespace app
