// A new player, by touch through the driver: the welcome menu of the first
// launch leads to the tutorial menu, and the warehouse tutorial is walked
// with its Next button to the last panel and with Back to the first, the
// real warehouse and factory screens opening and closing behind it, its
// achievement granted on reaching its step each way; Back on the first
// panel and Finish on the last leave it with every screen closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "game/screens/TutorialMenu.h"
#include "game/services/GameServices.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

constexpr const char* kWelcomeBox = "Main/WelcomeMenu/Menu/Box/";
constexpr const char* kMenuBox = "Main/TutorialMenu/Menu/Box/";
constexpr const char* kForward = "Main/Tutorial/Controls/ForwardButton";
constexpr const char* kBack = "Main/Tutorial/Controls/BackButton";
constexpr const char* kAchievement = "achievement_knowledge_3";
constexpr int kAchievementStep = 11;

// Each panel of the warehouse tutorial and what stands behind it: the
// warehouse and its item sub-menu ("factory" for the open factory's, ""
// for none), the factory screen and its sub-menu.
struct Step {
  const char* panel;
  bool warehouse;
  const char* itemMenu;
  bool factories, factoryMenu;
};
const Step kSteps[] = {
    {"Storage", false, "", false, false},
    {"FactoryStock", true, "", false, false},
    {"ItemGroups", true, "", false, false},
    {"MovingItems", true, "factory", false, false},
    {"RecipeBook", true, "factory", false, false},
    {"MainWarehouse", true, "", false, false},
    {"FactoryScreen", false, "", true, false},
    {"BuyFactory", false, "", true, false},
    {"ActiveSlots", false, "", true, false},
    {"MainWarehouseButton", false, "", true, false},
    {"FactoryMenu", false, "", true, true},
    {"Icons", false, "", false, false},
    {"Done", false, "", false, false},
};
constexpr int kLast = static_cast<int>(std::size(kSteps)) - 1;

class TutorialScenario : public DriverScenario {
 protected:
  TutorialScenario() : DriverScenario(false) {}
  void Press(const char* path) {
    const json answer = Ask({{"cmd", "press"}, {"path", path}});
    EXPECT_EQ(answer["pressed"], true) << path << ": " << answer;
    Advance(0.3);
  }
  // The state report lists an achievement once; the game services see
  // every grant.
  bool Granted() {
    const json granted = State()["achievements"];
    return std::find(granted.begin(), granted.end(), kAchievement) != granted.end();
  }
  long Grants() {
    const auto& granted = game::GameServices::Reports(session()).achievements;
    return std::count(granted.begin(), granted.end(), kAchievement);
  }
  // The panel shown and the screens behind it as the state report says.
  void ExpectStep(int step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const Step& s = kSteps[step];
    const json state = State();
    EXPECT_EQ(state["tutorial"]["running"], 3);
    EXPECT_EQ(state["tutorial"]["index"], step);
    EXPECT_EQ(state["tutorial"]["panel"], s.panel);
    EXPECT_EQ(state["warehouseScreen"]["open"], s.warehouse);
    EXPECT_EQ(state["warehouseScreen"]["subMenu"], s.itemMenu);
    EXPECT_EQ(state["factoryScreen"]["open"], s.factories);
    EXPECT_EQ(state["factoryScreen"]["subMenu"], s.factoryMenu);
    EXPECT_EQ(Text("Main/Tutorial/Controls/StepCount"), std::to_string(step + 1) + " / " + std::to_string(kLast + 1));
  }
  void ExpectLeftWithScreensClosed() {
    const json state = State();
    EXPECT_EQ(state["tutorial"]["running"], 0);
    EXPECT_EQ(state["tutorial"]["index"], -1);
    EXPECT_EQ(state["warehouseScreen"]["open"], false);
    EXPECT_EQ(state["factoryScreen"]["open"], false);
    EXPECT_FALSE(Shown("Main/Tutorial/Controls"));
    EXPECT_TRUE(Shown("Main/HUD/MainButtons/BuildButton")) << "the map's buttons are back";
  }
};

TEST_F(TutorialScenario, TheWelcomeLeadsToTheWarehouseTutorialWalkedBothWays) {
  // The first launch: welcomed, and sent on to the tutorial menu.
  json state = State();
  EXPECT_EQ(state["welcomeMenu"]["open"], true);
  EXPECT_EQ(state["tutorialMenu"]["open"], false);
  EXPECT_EQ(state["tutorial"]["running"], 0);
  TapOn(std::string(kWelcomeBox) + "TutorialsButton");
  state = State();
  EXPECT_EQ(state["welcomeMenu"]["open"], false);
  EXPECT_EQ(state["tutorialMenu"]["open"], true);
  TapOn(std::string(kMenuBox) + "WarehouseButton");
  state = State();
  EXPECT_EQ(state["tutorialMenu"]["open"], false);
  EXPECT_EQ(state["tutorial"]["panels"], kLast + 1);
  ExpectStep(0);

  // Forward to the last panel: granted on arriving at its step, once.
  for (int step = 1; step <= kLast; ++step) {
    Press(kForward);
    ExpectStep(step);
    EXPECT_EQ(Granted(), step >= kAchievementStep) << "at step " << step;
    EXPECT_EQ(Grants(), step >= kAchievementStep ? 1 : 0) << "at step " << step;
  }
  EXPECT_EQ(Text(std::string(kForward) + "/Label"), "Finish");

  // Back to the first: the screens of each step again, and granted again
  // on coming back to its step.
  for (int step = kLast - 1; step >= 0; --step) {
    Press(kBack);
    ExpectStep(step);
    EXPECT_TRUE(Granted()) << "at step " << step;
    EXPECT_EQ(Grants(), step <= kAchievementStep ? 2 : 1) << "at step " << step;
  }
  EXPECT_EQ(Text(std::string(kForward) + "/Label"), "Next");
  Press(kBack);
  ExpectLeftWithScreensClosed();
  EXPECT_EQ(State()["achievements"], json::array({kAchievement})) << "no other achievement";

  // Opened again (the options menu's Tutorials button does it), it starts
  // afresh from the first panel, and Finish on the last leaves it.
  session().Find<game::TutorialMenu>()->Open();
  Advance(0.3);
  TapOn(std::string(kMenuBox) + "WarehouseButton");
  ExpectStep(0);
  for (int step = 1; step <= kLast; ++step) Press(kForward);
  Press(kForward);
  ExpectLeftWithScreensClosed();
}

}  // namespace
}  // namespace app
