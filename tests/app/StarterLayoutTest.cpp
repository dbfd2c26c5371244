#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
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

}  // namespace
}  // namespace app
