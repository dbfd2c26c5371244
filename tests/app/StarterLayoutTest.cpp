#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "game/editing/PutBuilding.h"
#include "game/scene/MainScene.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/OfflineCalculations.h"
#include "support/GameFixture.h"

namespace app {
namespace {

using StarterLayout = testing_support::GameTest;

// The layout the screenshots and demos start from: an iron line through a
// smelter and a copper line split in two, all on the real content.
TEST_F(StarterLayout, LaysOutAWorkingFactory) {
  ASSERT_EQ(game::StartGame(session()), "");
  Options options;
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(ApplyStartOptions(options), "");
  game::FactoryData& factory = game::DataHandler::Instance()->factories.at(0);
  EXPECT_EQ(factory.power, 4 + 6 + 1 + 4 + 1 + 1);  // drills, smelter, warehouses
  game::OfflineCalculations::HandleFactory(factory);
  const auto& model = factory.updateData->GetOfflineVariables().inputsToOutputs;
  ASSERT_EQ(model.size(), 3u);
  EXPECT_EQ(model[0].itemId, 10);  // iron ingots, one per 2 s
  EXPECT_DOUBLE_EQ(model[0].amount, 0.5);
  for (int i : {1, 2}) {
    EXPECT_EQ(model[i].itemId, 3);  // copper ore, halved by the splitter
    EXPECT_DOUBLE_EQ(model[i].amount, 0.25);
  }
  EXPECT_EQ(factory.buildingData.GetTileBuilding({32, 35}), (std::pair<int, int>{51, 2}));
}

TEST_F(StarterLayout, ASavedFactoryIsLeftAsItIs) {
  ASSERT_EQ(game::StartGame(session()), "");
  Options options;
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(ApplyStartOptions(options), "");
  const double power = game::DataHandler::Instance()->factories.at(0).power;
  EXPECT_EQ(ApplyStartOptions(options), "");  // a second time: nothing put down, no fault
  EXPECT_EQ(game::DataHandler::Instance()->factories.at(0).power, power);
}

// Two minutes of the starter factory through the driver: its belts carry
// items the whole time and its warehouses fill the main warehouse at the
// rates the production model gives (a few seconds lost to the first trip).
TEST_F(StarterLayout, RunsForTwoMinutesWithItemsOnItsBelts) {
  ASSERT_EQ(game::StartGame(session()), "");
  Options options;
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(ApplyStartOptions(options), "");
  HeadlessDriver driver(session());
  auto ask = [&driver](const nlohmann::json& line) {
    bool quit = false;
    return nlohmann::json::parse(driver.HandleLine(line.dump(), quit));
  };
  for (int t = 10; t <= 120; t += 10) {
    ask({{"cmd", "advance"}, {"seconds", 10}});
    EXPECT_GT(ask({{"cmd", "state"}})["state"]["movingItems"].get<int>(), 0) << "at " << t << " s";
  }
  double ingots = 0, copper = 0;
  const nlohmann::json state = ask({{"cmd", "state"}});
  for (const auto& entry : state["state"]["warehouse"]) {
    if (entry["id"] == 10) ingots = entry["amount"].get<double>();
    if (entry["id"] == 3) copper = entry["amount"].get<double>();
  }
  EXPECT_GT(ingots, 0.5 * 120 - 15);
  EXPECT_LE(ingots, 0.5 * 120);
  EXPECT_GT(copper, 0.5 * 120 - 15);
  EXPECT_LE(copper, 0.5 * 120);
}

TEST_F(StarterLayout, ABrokenLayoutSaysWhy) {
  ASSERT_EQ(game::StartGame(session()), "");
  Options options;
  options.layout = "/nonexistent/layout.json";
  EXPECT_NE(ApplyStartOptions(options).find("cannot read"), std::string::npos);
}

// A hand-written layout with a slip is refused with the slip named, not
// put down with an item, recipe, wire or facing no building can have.
TEST_F(StarterLayout, AMistakeInALayoutIsNamed) {
  const struct {
    const char* layout;
    const char* fault;
  } cases[] = {
      {R"([{"id": 20, "x": 26, "y": 34, "item": 99999}])", "no item has the id 99999"},
      {R"([{"id": 51, "x": 31, "y": 34, "recipe": -7}])", "no recipe has the id -7"},
      {R"([{"id": 20, "x": 26, "y": 34, "output": [999, -5]}])", "the output of the building at 26,34 is off the grid"},
      {R"([{"id": 20, "x": 26, "y": 34, "output": [26, 34]}])", "the output of the building at 26,34 is the building itself"},
      {R"([{"id": 51, "x": 31, "y": 34, "inputs": [[30, 34], [32, 35]]}])", "the input of the building at 31,34 is the building itself"},
      {R"([{"id": 4, "x": 27, "y": 34, "rotation": 99}])", "the building at 27,34 has rotation 99 (0 to 3)"},
      {R"([{"id": 99999, "x": 27, "y": 34}])", "no building has the id 99999"},
      {R"({"id": 4})", "a layout is a JSON list of buildings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    Restart();
    ASSERT_EQ(game::StartGame(session()), "");
    EXPECT_EQ(game::PutLayout(c.layout), c.fault);
  }
}

}  // namespace
}  // namespace app
