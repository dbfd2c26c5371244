// The statistics screen as a player reaches it: from the factory screen's
// header, by touch, picking a window, a source, a figure and the items
// whose lines show, and back to the map with the HUD's buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "game/services/NumberHandler.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

class StatisticsScreenTest : public DriverScenario {
 protected:
  static constexpr const char* kMenu = "Main/Statistics/Menu/";
  json Screen() { return State()["statisticsScreen"]; }
  std::vector<int> Listed() {
    std::vector<int> ids;
    const json screen = Screen();
    for (const json& entry : screen["entries"]) ids.push_back(entry["id"]);
    return ids;
  }
};

TEST_F(StatisticsScreenTest, ATouchOpensItAndPicksWhatItShows) {
  Options options;  // as --layout tests/data/layouts/starter.json
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(ApplyStartOptions(options), "");
  Advance(60);
  EXPECT_EQ(Screen()["open"], false);
  TapOn("Main/HUD/MainButtons/FactoriesButton");
  TapOn("Main/FactoryMenu/Menu/Header/StatisticsButton");
  Advance(0.3);
  json screen = Screen();
  EXPECT_EQ(screen["open"], true);
  EXPECT_FALSE(Shown("Main/FactoryMenu/Menu"));
  EXPECT_FALSE(Shown("Main/HUD/MainButtons"));
  // It opens on the main warehouse's five minutes, what came in, largest
  // first, the leading lines shown.
  EXPECT_EQ(screen["source"], "main");
  EXPECT_EQ(screen["window"], "5m");
  EXPECT_EQ(screen["shown"], "made");
  EXPECT_EQ(Text(std::string(kMenu) + "Header/Source"), "Main Warehouse");
  ASSERT_EQ(screen["entries"].size(), 2u);  // copper ore and iron ingots
  EXPECT_GE(screen["entries"][0]["figure"].get<double>(), screen["entries"][1]["figure"].get<double>());
  EXPECT_EQ(screen["lines"].size(), 2u);
  const double figure = screen["entries"][0]["figure"];
  EXPECT_EQ(screen["entries"][0]["text"], game::NumberHandler::GetDisplay(figure, 1));
  EXPECT_GE(screen["axisMax"].get<double>(), 1);
  EXPECT_EQ(Text(std::string(kMenu) + "Chart/StartLabel"), "-5m");

  // A tap on an item's entry hides its line, another shows it again.
  const int first = screen["entries"][0]["id"];
  TapOn(std::string(kMenu) + "Items/Item" + std::to_string(first));
  EXPECT_EQ(Screen()["lines"], json::array({screen["lines"][0] == first ? screen["lines"][1] : screen["lines"][0]}));
  TapOn(std::string(kMenu) + "Items/Item" + std::to_string(first));
  EXPECT_EQ(Screen()["lines"].size(), 2u);

  struct Pick {
    const char* button;
    const char* field;
    json value;
  };
  const Pick picks[] = {
      {"Windows/Window48h", "window", "48h"},  {"Windows/Window1h", "window", "1h"},
      {"Figures/FigureValue", "shown", "value"}, {"Figures/FigureUsed", "shown", "used"},
      {"Header/NextSource", "source", 0},        {"Figures/FigureMade", "shown", "made"},
      {"Header/PreviousSource", "source", "main"}, {"Header/PreviousSource", "source", 0},
  };
  for (const Pick& pick : picks) {
    SCOPED_TRACE(pick.button);
    TapOn(std::string(kMenu) + pick.button);
    EXPECT_EQ(Screen()[pick.field], pick.value);
  }
  // Factory 0 made ore of both kinds and ingots, and used iron ore.
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(Text(std::string(kMenu) + "Header/Source"), "Factory: 1");
  TapOn(std::string(kMenu) + "Figures/FigureUsed");
  EXPECT_EQ(Listed(), std::vector<int>{kIronOre});
  TapOn(std::string(kMenu) + "Figures/FigureValue");
  EXPECT_NE(Screen()["entries"][0]["text"].get<std::string>().find("<sprite=0>"), std::string::npos);
  EXPECT_EQ(Text(std::string(kMenu) + "Chart/StartLabel"), "-1h");

  TapOn(std::string(kMenu) + "Header/BackButton");
  Advance(0.3);
  EXPECT_EQ(Screen()["open"], false);
  EXPECT_FALSE(Shown("Main/Statistics/Menu"));
  EXPECT_TRUE(Shown("Main/HUD/MainButtons"));
  // The map takes taps again: the build menu opens.
  TapOn(kBuild);
  EXPECT_TRUE(Shown("Main/BuildMenu"));
}

}  // namespace
}  // namespace app
