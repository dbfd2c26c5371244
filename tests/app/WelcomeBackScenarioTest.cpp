// A player's evening through the driver: the starter factory runs a while,
// the game is closed, and three hours later it greets them with what the
// factory made meanwhile, the same amounts the main warehouse gained; a
// tap on OK closes it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

class WelcomeBackScenario : public DriverScenario {};

TEST_F(WelcomeBackScenario, ThreeHoursAwayAreShownAsTheWarehouseGainedThem) {
  Options options;  // as --layout tests/data/layouts/starter.json
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(ApplyStartOptions(options), "");
  EXPECT_EQ(State()["welcomeBack"], nullptr);  // not on a first launch
  Advance(40);  // the belts carry the first ingots and ore in
  Ask({{"cmd", "clock"}, {"ticks", kEvening}});
  const std::map<int, double> before = Warehouse();
  ASSERT_FALSE(before.empty());

  QuitAndStartAt(kEvening + 3 * 3600 * kTicksPerSecond);
  const std::map<int, double> after = Warehouse();
  const json shown = State()["welcomeBack"];
  ASSERT_TRUE(shown.is_object()) << shown;
  EXPECT_EQ(shown["seconds"], 10800);
  ASSERT_EQ(shown["factories"].size(), 1u);
  const json& factory = shown["factories"][0];
  EXPECT_EQ(factory["id"], 0);
  EXPECT_EQ(factory["seconds"], 10800);
  EXPECT_EQ(factory["capped"], false);
  std::map<int, double> listed;
  for (const json& item : factory["items"]) listed[item["id"].get<int>()] = item["amount"].get<double>();
  ASSERT_EQ(listed.size(), after.size());
  for (const auto& [id, amount] : after) {
    SCOPED_TRACE(testing::Message() << "item " << id);
    const double gained = amount - (before.count(id) ? before.at(id) : 0);
    EXPECT_GT(gained, 0);
    EXPECT_NEAR(listed[id], gained, gained * 1e-12);
  }

  Advance(0.5);
  EXPECT_TRUE(Shown("Main/WelcomeBack/Menu"));
  EXPECT_EQ(Text("Main/WelcomeBack/Menu/Box/AwayText"), "You were away for 3 h 0 min");
  TapOn("Main/WelcomeBack/Menu/Box/OkButton");
  EXPECT_EQ(State()["welcomeBack"], nullptr);
  EXPECT_FALSE(Shown("Main/WelcomeBack/Menu"));
  // The map takes taps again: the build menu opens.
  TapOn(kBuild);
  EXPECT_TRUE(Shown("Main/BuildMenu"));
}

}  // namespace
}  // namespace app
