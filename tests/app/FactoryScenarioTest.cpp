// A player with stars to spend runs a second factory, by touch through the
// driver: buys it, names it with the keyboard, switches it on, opens it and
// builds an ore line in it, then goes back to the first. The second goes on
// producing in the background as its rate model says, its power counts
// against the budget until it is switched off again, and the warehouse's
// slider moves ore between the first factory's stock and the main
// warehouse, both ways.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/services/NumberHandler.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/UpdateData.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

constexpr const char* kFactoriesButton = "Main/HUD/MainButtons/FactoriesButton";
constexpr const char* kWarehouseButton = "Main/HUD/MainButtons/WarehouseButton";
constexpr const char* kMenu = "Main/FactoryMenu/Menu/";
constexpr const char* kSubMenu = "Main/FactoryMenu/SubMenu/Box/";
constexpr const char* kRenameMenu = "Main/FactoryMenu/RenameMenu/Box/";
constexpr const char* kBuyMenu = "Main/FactoryMenu/BuyMenu/Box/";
constexpr const char* kItemSubMenu = "Main/Warehouse/SubMenu/Box/";

// A drill on iron ore, three belts to the right, a warehouse at their end.
const Setting kOreDrill{"ore drill", kDrill, {28, 30}, true, 0, kIronOre, {}, At{29, 30}};
const Setting kOreWarehouse{"ore warehouse", kWarehouse, {32, 30}, false, -1, -1, {{31, 30}}, std::nullopt};

class FactoryScenario : public DriverScenario {
 protected:
  json Factory(int id) {
    const json state = State();
    for (const json& f : state["factories"]) {
      if (f["id"] == id) return f;
    }
    ADD_FAILURE() << "no factory " << id;
    return json::object();
  }
  double Held(int factory, int item) {
    const json stock = Factory(factory)["inventory"];
    for (const json& entry : stock) {
      if (entry["id"] == item) return entry["amount"];
    }
    return 0;
  }
  double PowerUsed() { return State()["power"]["consumed"]; }
  // What the factory's rate model sends of the item to the main warehouse
  // in a second.
  static double ModelRate(int factory, int item) {
    double rate = 0;
    for (const game::Flow& flow : game::DataHandler::Instance()->factories.at(factory).updateData->GetOfflineVariables().inputsToOutputs) {
      if (flow.itemId == item) rate += flow.amount;
    }
    return rate;
  }
  // A finger on the control, lifted where it landed: a text field takes
  // such a touch (a tap only presses buttons).
  void TouchOn(const std::string& path) {
    const json rect = Ask({{"cmd", "text"}, {"path", path}})["rect"];
    const double x = rect["x"].get<double>() + rect["w"].get<double>() / 2;
    const double y = rect["y"].get<double>() + rect["h"].get<double>() / 2;
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 1}, {"phase", "began"}, {"x", x}, {"y", y}}}}});
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 1}, {"phase", "ended"}, {"x", x}, {"y", y}}}}});
  }
  // Drags the slider's thumb from its middle (0) to the share of its
  // width that stands for `value` (-1 at the left end, 1 at the right).
  void DragSlider(const std::string& path, double value) {
    const json rect = Ask({{"cmd", "text"}, {"path", path}})["rect"];
    const double y = rect["y"].get<double>() + rect["h"].get<double>() / 2;
    const double middle = rect["x"].get<double>() + rect["w"].get<double>() / 2;
    const double to = middle + value * rect["w"].get<double>() / 2;
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 2}, {"phase", "began"}, {"x", middle}, {"y", y}}}}});
    for (int step = 1; step <= 4; ++step) {
      const double x = middle + (to - middle) * step / 4;
      Ask({{"cmd", "touch"}, {"touches", {{{"finger", 2}, {"phase", "moved"}, {"x", x}, {"y", y}}}}});
    }
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 2}, {"phase", "ended"}, {"x", to}, {"y", y}}}}});
  }
  // From the map: the factory screen, the factory's entry in the list shown.
  void OpenSubMenu(int id, const char* list) {
    TapOn(kFactoriesButton);
    TapOn(std::string(kMenu) + list);
    TapOn(std::string(kMenu) + "List/Factory" + std::to_string(id));
    ASSERT_EQ(State()["factoryScreen"]["subMenu"], true);
  }
  void CloseFactoryScreen() {
    TapOn(std::string(kSubMenu) + "Header/CloseButton");
    TapOn(std::string(kMenu) + "Header/CloseButton");
    EXPECT_EQ(State()["factoryScreen"]["open"], false);
  }
};

TEST_F(FactoryScenario, ASecondFactoryProducesInTheBackgroundAndItemsMoveBetweenStocks) {
  game::DataHandler::Instance()->contractStars = 1500;  // what the first contracts paid

  // Buying the second factory.
  TapOn(kFactoriesButton);
  EXPECT_EQ(Text(std::string(kMenu) + "Header/Title"), "Active Factories\n1/6");
  TapOn(std::string(kMenu) + "AddFactoryButton");
  EXPECT_EQ(Text(std::string(kBuyMenu) + "BuyFactoryButton/Text"),
            "Buy:\n-" + game::NumberHandler::GetDisplay(1000, 1) + "<sprite=0>");
  TapOn(std::string(kBuyMenu) + "BuyFactoryButton");
  EXPECT_EQ(State()["stars"], 500);
  EXPECT_EQ(Factory(1)["name"], "Factory: 2");
  EXPECT_EQ(Factory(1)["active"], false);
  TapOn(std::string(kBuyMenu) + "Header/CloseButton");

  // Naming it: a touch on the field, the keyboard's letters, Confirm.
  TapOn(std::string(kMenu) + "InactiveButton");
  TapOn(std::string(kMenu) + "List/Factory1");
  TapOn(std::string(kSubMenu) + "RenameButton");
  TouchOn(std::string(kRenameMenu) + "NameField/NameInput");
  EXPECT_EQ(Ask({{"cmd", "type"}, {"text", "Ore Workz"}})["focused"], "Main/FactoryMenu/RenameMenu/Box/NameField/NameInput");
  Ask({{"cmd", "type"}, {"key", "backspace"}});
  Ask({{"cmd", "type"}, {"text", "s"}});
  TapOn(std::string(kRenameMenu) + "ConfirmButton");
  EXPECT_EQ(Factory(1)["name"], "Ore Works");
  EXPECT_EQ(Text(std::string(kSubMenu) + "Header/Title"), "Ore Works");
  EXPECT_EQ(Text(std::string(kMenu) + "List/Factory1/Name"), "Ore Works");

  // Switched on, then opened on the grid: the HUD names it.
  TapOn(std::string(kSubMenu) + "ActivateButton");
  EXPECT_EQ(Factory(1)["active"], true);
  EXPECT_EQ(Text(std::string(kSubMenu) + "StatusText"), "(Active)");
  TapOn(std::string(kSubMenu) + "OpenButton");
  EXPECT_EQ(State()["openFactory"], 1);
  EXPECT_EQ(State()["factoryScreen"]["open"], false);
  EXPECT_EQ(Text("Main/HUD/TopBar/FactoryName"), "Ore Works");
  EXPECT_EQ(State()["buildings"], json::array());

  // An ore line in it, set up in the inspector.
  Place(kDrill, {kOreDrill.at});
  Place(kConveyor, {{29, 30}, {30, 30}, {31, 30}}, 1);
  Place(kWarehouse, {kOreWarehouse.at});
  SetUp(kOreDrill);
  SetUp(kOreWarehouse);
  const double linePower = Factory(1)["power"];
  EXPECT_GT(linePower, 0);
  EXPECT_DOUBLE_EQ(PowerUsed(), Factory(0)["power"].get<double>() + linePower);

  // Back to the first factory: the second works on in the background, at
  // the rate its model gives, delivered every few seconds.
  OpenSubMenu(0, "ActiveButton");
  TapOn(std::string(kSubMenu) + "OpenButton");
  EXPECT_EQ(State()["openFactory"], 0);
  EXPECT_EQ(Text("Main/HUD/TopBar/FactoryName"), Factory(0)["name"]);
  const double rate = ModelRate(1, kIronOre);
  ASSERT_GT(rate, 0) << "leaving the factory brought its rate model up to date";
  const double before = InWarehouse(kIronOre);
  Advance(60);
  const double made = InWarehouse(kIronOre) - before;
  EXPECT_NEAR(made, rate * 60, rate * 5 + 1e-9) << "one background step of five seconds either way";
  EXPECT_DOUBLE_EQ(PowerUsed(), Factory(0)["power"].get<double>() + linePower);

  // Switched off: its power goes back to the budget and it makes nothing.
  OpenSubMenu(1, "ActiveButton");
  TapOn(std::string(kSubMenu) + "ActivateButton");
  EXPECT_EQ(Factory(1)["active"], false);
  EXPECT_EQ(Text(std::string(kSubMenu) + "StatusText"), "(Inactive)");
  EXPECT_DOUBLE_EQ(PowerUsed(), Factory(0)["power"].get<double>());
  CloseFactoryScreen();
  const double stopped = InWarehouse(kIronOre);
  Advance(30);
  EXPECT_EQ(InWarehouse(kIronOre), stopped);

  // The warehouse on the first factory's stock: half of the main
  // warehouse's ore into the factory, then all of the factory's back.
  TapOn(kWarehouseButton);
  EXPECT_EQ(State()["warehouseScreen"]["open"], true);
  EXPECT_EQ(State()["warehouseScreen"]["main"], false);
  TapOn("Main/Warehouse/Menu/Groups/Raw");
  TapOn("Main/Warehouse/Menu/Pages/RawPage/Scroller/Item" + std::to_string(kIronOre) + "/Button");
  EXPECT_EQ(State()["warehouseScreen"]["subMenu"], "factory");
  struct Move {
    double slider;
    const char* what;
  } moves[] = {{0.5, "half of the main warehouse's into the factory"}, {-1, "all of the factory's back"}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    const double inMain = InWarehouse(kIronOre), inFactory = Held(0, kIronOre);
    DragSlider(std::string(kItemSubMenu) + "Slider", move.slider);
    const double slider = State()["warehouseScreen"]["slider"];
    EXPECT_NEAR(slider, move.slider, 0.02);
    TapOn(std::string(kItemSubMenu) + "Actions/TransferButton");
    const double moved = slider > 0 ? inMain * slider : -inFactory * -slider;
    EXPECT_NEAR(Held(0, kIronOre), inFactory + moved, 1e-9);
    EXPECT_NEAR(InWarehouse(kIronOre), inMain - moved, 1e-9);
    EXPECT_NEAR(Held(0, kIronOre) + InWarehouse(kIronOre), inMain + inFactory, 1e-9) << "nothing made or lost";
    EXPECT_EQ(State()["warehouseScreen"]["slider"], 0) << "the slider goes back to the middle";
  }
  EXPECT_EQ(Held(0, kIronOre), 0);
  TapOn(std::string(kItemSubMenu) + "Actions/ConfirmButton");
  TapOn("Main/Warehouse/Menu/Header/CloseButton");
  EXPECT_EQ(State()["warehouseScreen"]["open"], false);
  EXPECT_TRUE(Shown(kFactoriesButton));
}

}  // namespace
}  // namespace app
