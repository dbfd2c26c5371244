#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "game/scene/MainScene.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace testing_support {

// An evening's UTC clock in .NET ticks, and a second of it.
constexpr std::int64_t kEvening = 639000000000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000;

// Items and recipes of the content.
constexpr int kIronOre = 2, kCopperOre = 3, kWood = 5, kStone = 0;
constexpr int kWoodenCrate = 40, kFryingPan = 41, kFlowerPot = 42, kWoodenChair = 43;
constexpr int kIronIngotRecipe = 0, kPlanksRecipe = 6, kWoodenCrateRecipe = 9, kNailsRecipe = 21,
              kFryingPanRecipe = 24, kBrickRecipe = 27, kFlowerPotRecipe = 33, kWoodenChairRecipe = 39;

// A building family in the build menu: its category's row half, its page's.
struct Family {
  const char* category;
  const char* family;
};
constexpr Family kConveyor{"Row0/Left", "Page0/Row0/Left"};
constexpr Family kDrill{"Row0/Right", "Page1/Row0/Left"};
constexpr Family kQuarry{"Row0/Right", "Page1/Row0/Right"};
constexpr Family kLumberCamp{"Row0/Right", "Page1/Row1/Left"};
constexpr Family kSmelter{"Row1/Left", "Page2/Row0/Left"};
constexpr Family kWorkshop{"Row1/Left", "Page2/Row0/Right"};
constexpr Family kSawmill{"Row1/Left", "Page2/Row1/Left"};
constexpr Family kKiln{"Row1/Left", "Page2/Row1/Right"};
constexpr Family kAssembler{"Row1/Left", "Page2/Row2/Right"};
constexpr Family kWarehouse{"Row2/Left", "Page4/Row0/Left"};

struct At {
  int x, y;
  At Up(int dy) const { return {x, y + dy}; }
  At Right(int dx) const { return {x + dx, y}; }
};

inline nlohmann::json TileJson(At at) { return {{"x", at.x}, {"y", at.y}}; }

inline nlohmann::json TilesJson(const std::vector<At>& tiles) {
  nlohmann::json list = nlohmann::json::array();
  for (At at : tiles) list.push_back(TileJson(at));
  return list;
}

// What the inspector sets on one building: the item or recipe picked from
// its menu (entry -1 for none), the belts wired into it, the belt it feeds.
struct Setting {
  const char* name;
  Family family;
  At at;
  bool item;
  int entry;
  int chosen;  // the item or recipe id the entry stands for
  std::vector<At> inputs;
  std::optional<At> output;
};

// The feeders of the chain to chairs: ore up a column through a smelter
// and a workshop to nails, wood along a row through a sawmill to planks,
// each wired to the belt beside it. The assembler stands at (31, 26),
// covering (30..32, 25..27); its belts out run to a warehouse at (35, 26).
inline const Setting kFeeders[] = {
    {"drill", kDrill, {31, 18}, true, 0, kIronOre, {}, At{31, 19}},
    {"smelter", kSmelter, {31, 20}, false, 0, kIronIngotRecipe, {{31, 19}}, At{31, 22}},
    {"workshop", kWorkshop, {31, 23}, false, 3, kNailsRecipe, {{31, 22}}, At{31, 24}},
    {"lumber camp", kLumberCamp, {25, 26}, true, 0, kWood, {}, At{26, 26}},
    {"sawmill", kSawmill, {27, 26}, false, 0, kPlanksRecipe, {{26, 26}}, At{28, 26}},
};
constexpr At kAssemblerAt{31, 26};
inline const std::vector<At> kAssemblerInputs{{29, 26}, {31, 24}};
constexpr At kAssemblerOutput{33, 26};
constexpr At kChairWarehouse{35, 26};

// A new game played through the headless driver as a player plays it:
// controls tapped in the middle of their rect, the grid tapped tile by
// tile, buildings picked from the build menu.
class DriverScenario : public GameTest {
 protected:
  static constexpr const char* kBuild = "Main/HUD/MainButtons/BuildButton";
  static constexpr const char* kCategories = "Main/BuildMenu/CategoryMenu/Scroller/";
  static constexpr const char* kPages = "Main/BuildMenu/Menu/Pages/";
  static constexpr const char* kPanel = "Main/Inspector/Panel/";
  static constexpr const char* kWiring = "Main/WiringScreen/Panel/";
  static constexpr const char* kItemEntry = "Main/Inspector/ItemMenu/Scroller/Entry";
  static constexpr const char* kRecipeEntry = "Main/Inspector/RecipeMenu/Scroller/Entry";

  // A new game's welcome menu is closed with its button first, unless the
  // test meets it itself.
  explicit DriverScenario(bool closeWelcome = true) { Launch(closeWelcome); }
  void Launch(bool closeWelcome = true) {
    ASSERT_EQ(game::StartGame(session()), "");
    if (closeWelcome) DismissWelcomeMenu(session());
    driver = std::make_unique<app::HeadlessDriver>(session());
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  }
  nlohmann::json Ask(const nlohmann::json& line) {
    bool quit = false;
    return nlohmann::json::parse(driver->HandleLine(line.dump(), quit));
  }
  // Taps the middle of a control, as a finger would, and lets its tween end.
  void TapOn(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    ASSERT_NE(node, nullptr) << path;
    engine::Rect r = session().scene.RectOf(*node);
    nlohmann::json pressed = Ask({{"cmd", "tap"}, {"x", r.x + r.w / 2}, {"y", r.y + r.h / 2}})["pressed"];
    EXPECT_EQ(pressed, path) << "the tap landed elsewhere";
    Advance(0.3);
  }
  void TapTile(int x, int y) {
    nlohmann::json answer = Ask({{"cmd", "tapTile"}, {"x", x}, {"y", y}});
    EXPECT_EQ(answer["ok"], true) << x << "," << y << ": " << answer;
  }
  // Build menu, a category, a building family's shown tier: the placing mode opens.
  void PickBuilding(const std::string& category, const std::string& family) {
    TapOn(kBuild);
    TapOn(kCategories + category + "/Button");
    TapOn(kPages + family + "/Button");
  }
  // Picks a building, turns it `turns` steps, sets a copy on each tile, confirms.
  void Place(const Family& family, const std::vector<At>& tiles, int turns = 0) {
    PickBuilding(family.category, family.family);
    for (int i = 0; i < turns; ++i) TapOn("Main/PlacingPanel/RotateButton");
    for (At at : tiles) TapTile(at.x, at.y);
    TapOn("Main/PlacingPanel/ConfirmButton");
  }
  // The feeders, the assembler and their belts, `dy` tiles up.
  void PlaceChairChain(int dy) {
    for (const Setting& feeder : kFeeders) Place(feeder.family, {feeder.at.Up(dy)});
    Place(kAssembler, {kAssemblerAt.Up(dy)});
    Place(kConveyor, {At{31, 19}.Up(dy), At{31, 22}.Up(dy), At{31, 24}.Up(dy)});
    Place(kConveyor, {At{26, 26}.Up(dy), At{28, 26}.Up(dy), At{29, 26}.Up(dy), At{33, 26}.Up(dy), At{34, 26}.Up(dy)}, 1);
  }
  // Opens the building's panel, picks its item or recipe, wires its
  // inputs, switches to output mode where it has inputs too, wires its
  // output, and closes the screens again.
  void SetUp(const Setting& s) {
    SCOPED_TRACE(s.name);
    TapTile(s.at.x, s.at.y);
    ASSERT_EQ(State()["inspector"]["screen"], "panel");
    if (s.entry >= 0) {
      TapOn(std::string(kPanel) + (s.item ? "SpawnSection" : "RecipeSection"));
      TapOn((s.item ? kItemEntry : kRecipeEntry) + std::to_string(s.entry));
    }
    TapOn(std::string(kPanel) + "IOButton");
    for (At in : s.inputs) TapTile(in.x, in.y);
    if (s.output) {
      if (State()["inspector"]["inputMode"] == true) TapOn(std::string(kWiring) + "OutputButton");
      TapTile(s.output->x, s.output->y);
    }
    TapOn(std::string(kWiring) + "ConfirmButton");
    TapOn(std::string(kPanel) + "ConfirmButton");
    EXPECT_EQ(State()["inspector"]["screen"], "none");
    const nlohmann::json b = BuildingAt(s.at);
    if (s.entry >= 0) {
      EXPECT_EQ(b[s.item ? "item" : "recipe"], s.chosen);
    }
    EXPECT_EQ(b["inputs"], TilesJson(s.inputs));
    EXPECT_EQ(b["output"], s.output ? TileJson(*s.output) : nlohmann::json(nullptr));
  }
  nlohmann::json BuildingAt(At at) {
    const nlohmann::json state = State();
    for (const nlohmann::json& b : state["buildings"]) {
      if (b["x"] == at.x && b["y"] == at.y) return b;
    }
    ADD_FAILURE() << "no building at " << at.x << "," << at.y;
    return nlohmann::json::object();
  }
  // Quits as closing the game does and starts again with the UTC clock at
  // `ticks` (as --utc-ticks), before any frame runs.
  void QuitAndStartAt(std::int64_t ticks) {
    ASSERT_EQ(Ask({{"cmd", "quit"}})["saved"], true);
    driver.reset();
    Restart();
    session().utcNowTicks = [ticks] { return ticks; };
    ASSERT_EQ(game::StartGame(session()), "");
    driver = std::make_unique<app::HeadlessDriver>(session());
  }
  // The main warehouse, item by item.
  std::map<int, double> Warehouse() {
    std::map<int, double> held;
    const nlohmann::json state = State();
    for (const nlohmann::json& entry : state["warehouse"]) held[entry["id"].get<int>()] = entry["amount"].get<double>();
    return held;
  }
  // What the main warehouse holds of an item.
  double InWarehouse(int item) {
    const nlohmann::json state = State();
    for (const nlohmann::json& entry : state["warehouse"]) {
      if (entry["id"] == item) return entry["amount"];
    }
    return 0;
  }
  void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
  nlohmann::json State() { return Ask({{"cmd", "state"}})["state"]; }
  std::string Text(const std::string& path) { return Ask({{"cmd", "text"}, {"path", path}})["text"]; }
  bool Shown(const std::string& path) {
    nlohmann::json answer = Ask({{"cmd", "text"}, {"path", path}});
    EXPECT_EQ(answer["ok"], true) << path << ": " << answer;
    return answer["shown"] == true;
  }
  std::string Mode() { return State()["editing"]["mode"]; }

  std::unique_ptr<app::HeadlessDriver> driver;
};

}  // namespace testing_support
