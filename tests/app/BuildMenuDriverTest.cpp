// The build menu played through the driver on a new game: the real
// controls pressed by path and tapped by screen point, the labels read
// back with `text`, the pick seen in the state report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessDriver.h"
#include "game/scene/MainScene.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace app {
namespace {

using nlohmann::json;

// Drives the build menu from the main screen through the category page to a building page and on
// to a pick, checking at each stage which parts are shown. Commands go to the driver as JSON lines
// and the answers are read back the same way. A press names a control by path, while a tap goes to
// a screen point and reports what it hit, so taps also prove that a control can be reached. The
// path prefixes end in a slash so that child names can be appended.
constexpr const char* kCategories = "Main/BuildMenu/CategoryMenu/Scroller/";
constexpr const char* kDrill = "Main/BuildMenu/Menu/Pages/Page1/Row0/Left/";

class BuildMenuDriver : public testing_support::GameTest {
 protected:
  // The game has to be running and its welcome menu gone before the first command. EXPECT is used
  // because ASSERT returns from the function, which a constructor does not allow.
  BuildMenuDriver() {
    EXPECT_EQ(game::StartGame(session()), "");
    testing_support::DismissWelcomeMenu(session());
    driver = std::make_unique<HeadlessDriver>(session());
  }
  json Ask(const json& line) {
    // The driver needs somewhere to report a quit; no test here sends one, so the flag is dropped.
    bool quit = false;
    return json::parse(driver->HandleLine(line.dump(), quit));
  }
  bool Press(const std::string& path) {
    json answer = Ask({{"cmd", "press"}, {"path", path}});
    EXPECT_EQ(answer["ok"], true) << path << ": " << answer;
    // Two different answers: ok says the command was carried out, pressed says the control
    // reacted. A locked button gives ok without pressed. Comparing with true makes a missing field
    // count as not pressed.
    return answer["pressed"] == true;
  }
  // If the answer holds no text, the conversion to a string throws and the test fails there.
  std::string Text(const std::string& path) { return Ask({{"cmd", "text"}, {"path", path}})["text"]; }
  bool Shown(const std::string& path) {
    json answer = Ask({{"cmd", "text"}, {"path", path}});
    // A hidden node still answers ok, so a mistyped path fails here instead of passing as hidden.
    EXPECT_EQ(answer["ok"], true) << path << ": " << answer;
    return answer["shown"] == true;
  }
  int Picked() { return Ask({{"cmd", "state"}})["state"]["pickedBuilding"]; }
  // Taps the middle of a node, as a finger would.
  json TapOn(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    engine::Rect r = session().scene.RectOf(*node);
    // The answer is the path of the control that took the tap, or null if none did. Comparing it
    // with the path asked for shows that nothing else lay on top.
    return Ask({{"cmd", "tap"}, {"x", r.x + r.w / 2}, {"y", r.y + r.h / 2}})["pressed"];
  }
  void Advance() { Ask({{"cmd", "advance"}, {"seconds", 0.5}}); }
  std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(BuildMenuDriver, TheCategoryPageListsEveryCategoryTwoARow) {
  EXPECT_EQ(TapOn("Main/HUD/MainButtons/BuildButton"), "Main/HUD/MainButtons/BuildButton");
  Advance();
  EXPECT_FALSE(Shown("Main/HUD/MainButtons/BuildButton")) << "the main buttons hide while the menu is open";
  // Categories fill each row from left to right, so the fifth one stands alone in the left half of
  // the third row.
  const struct {
    const char* half;
    const char* name;
  } halves[] = {{"Row0/Left", "Logistics"},  {"Row0/Right", "Extraction"}, {"Row1/Left", "Production"},
                {"Row1/Right", "Power"},     {"Row2/Left", "Storage"}};
  for (auto h : halves) {
    EXPECT_TRUE(Shown(std::string(kCategories) + h.half + "/Button")) << h.half;
    EXPECT_EQ(Text(std::string(kCategories) + h.half + "/Name"), h.name) << h.half;
  }
  // Five categories: the last row's second half and the spare rows are hidden.
  EXPECT_FALSE(Shown(std::string(kCategories) + "Row2/Right"));
  EXPECT_FALSE(Shown(std::string(kCategories) + "Row3"));
  EXPECT_FALSE(Shown(std::string(kCategories) + "Row4"));

  EXPECT_TRUE(Press("Main/BuildMenu/CategoryMenu/Header/CloseButton"));
  Advance();
  EXPECT_FALSE(Shown("Main/BuildMenu/CategoryMenu"));
  EXPECT_TRUE(Shown("Main/HUD/MainButtons/BuildButton"));
}

TEST_F(BuildMenuDriver, ALockedTierBlocksThePressAndCyclingWrapsToAPick) {
  ASSERT_TRUE(Press("Main/HUD/MainButtons/BuildButton"));
  EXPECT_EQ(TapOn(std::string(kCategories) + "Row0/Right/Button"), std::string(kCategories) + "Row0/Right/Button");
  Advance();
  EXPECT_EQ(Text("Main/BuildMenu/Menu/Header/Title"), "Extraction");
  EXPECT_EQ(Text(std::string(kDrill) + "Name"), "Drill");
  EXPECT_EQ(Text(std::string(kDrill) + "TierIndicator"), "T1");
  // The text command gives the label's raw string, with its sprite tag still in it.
  EXPECT_EQ(Text(std::string(kDrill) + "StatsBG/Power"), "<sprite=1>4");
  EXPECT_EQ(Text(std::string(kDrill) + "StatsBG/Size"), "1x1");
  EXPECT_FALSE(Shown(std::string(kDrill) + "LockedImage"));

  // Drill T2 waits for research: covered, and neither a tap nor a press
  // on it does anything.
  EXPECT_EQ(TapOn(std::string(kDrill) + "CycleTierButton"), std::string(kDrill) + "CycleTierButton");
  EXPECT_EQ(Text(std::string(kDrill) + "TierIndicator"), "T2");
  EXPECT_TRUE(Shown(std::string(kDrill) + "LockedImage"));
  EXPECT_EQ(Text(std::string(kDrill) + "LockedImage/Text"), "LOCKED");
  json before = Ask({{"cmd", "state"}})["state"];
  // The tap finds no control at all, while the press by path finds the button and is refused.
  EXPECT_EQ(TapOn(std::string(kDrill) + "Button"), nullptr);
  EXPECT_FALSE(Press(std::string(kDrill) + "Button"));
  Advance();
  json after = Ask({{"cmd", "state"}})["state"];
  // Half a second of play lies between the two reports, so only the fields a pick or a purchase
  // could change are compared.
  for (const char* field : {"pickedBuilding", "buildings", "power", "factories"}) {
    EXPECT_EQ(after[field], before[field]) << field;
  }
  EXPECT_TRUE(Shown("Main/BuildMenu/Menu/Pages/Page1"));

  // The lock covers the building, not the cycling: the tier button still works on T2, leads on to
  // T3 and then back to T1.
  EXPECT_TRUE(Press(std::string(kDrill) + "CycleTierButton"));
  EXPECT_EQ(Text(std::string(kDrill) + "TierIndicator"), "T3");
  EXPECT_TRUE(Press(std::string(kDrill) + "CycleTierButton"));
  EXPECT_EQ(Text(std::string(kDrill) + "TierIndicator"), "T1") << "after the last tier, the first";
  EXPECT_FALSE(Shown(std::string(kDrill) + "LockedImage"));

  EXPECT_EQ(TapOn(std::string(kDrill) + "Button"), std::string(kDrill) + "Button");
  Advance();
  // The pick follows the tier on show, so coming round to T1 again picks the first drill.
  EXPECT_EQ(Picked(), 20) << "Drill 1";
  EXPECT_FALSE(Shown("Main/BuildMenu/Menu"));
  EXPECT_FALSE(Shown("Main/BuildMenu/CategoryMenu"));
  // The pick opens the placing mode in place of the main buttons.
  EXPECT_TRUE(Shown("Main/PlacingPanel"));
  EXPECT_EQ(Text("Main/PlacingPanel/Title"), "Placing Drill");
  EXPECT_FALSE(Shown("Main/HUD/MainButtons/BuildButton"));
}

TEST_F(BuildMenuDriver, BackAndCloseLeaveTheRightPages) {
  ASSERT_TRUE(Press("Main/HUD/MainButtons/BuildButton"));
  // Pages are numbered in the order of the categories: the left half of Row1 is 1 * 2 + 0 = 2,
  // hence Page2, and the left half of Row0 is Page0.
  ASSERT_TRUE(Press(std::string(kCategories) + "Row1/Left/Button"));
  Advance();
  EXPECT_TRUE(Shown("Main/BuildMenu/Menu/Pages/Page2"));
  EXPECT_FALSE(Shown("Main/BuildMenu/Menu/Pages/Page1")) << "one building page at a time";
  // Back goes up one level only, so the category page returns and the main buttons stay hidden.
  EXPECT_TRUE(Press("Main/BuildMenu/Menu/Header/BackButton"));
  EXPECT_FALSE(Shown("Main/BuildMenu/Menu"));
  EXPECT_TRUE(Shown("Main/BuildMenu/CategoryMenu"));
  EXPECT_FALSE(Shown("Main/HUD/MainButtons/BuildButton"));

  // Choosing another category after going back must open its own page, not the one shown before.
  ASSERT_TRUE(Press(std::string(kCategories) + "Row0/Left/Button"));
  EXPECT_TRUE(Shown("Main/BuildMenu/Menu/Pages/Page0"));
  // Close leaves both levels at once, without stopping at the category page.
  EXPECT_TRUE(Press("Main/BuildMenu/Menu/Header/CloseButton"));
  Advance();
  EXPECT_FALSE(Shown("Main/BuildMenu/Menu"));
  EXPECT_FALSE(Shown("Main/BuildMenu/CategoryMenu"));
  EXPECT_TRUE(Shown("Main/HUD/MainButtons/BuildButton"));
  EXPECT_EQ(Picked(), -1) << "closing picks nothing";
}

}  // namespace
}  // namespace app
