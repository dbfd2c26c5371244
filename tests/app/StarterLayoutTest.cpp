#include <gtest/gtest.h>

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

TEST_F(StarterLayout, ABrokenLayoutSaysWhy) {
  ASSERT_EQ(game::StartGame(session()), "");
  Options options;
  options.layout = "/nonexistent/layout.json";
  EXPECT_NE(ApplyStartOptions(options).find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace app
