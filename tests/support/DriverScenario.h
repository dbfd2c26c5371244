#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessDriver.h"
#include "game/scene/MainScene.h"
#include "support/GameFixture.h"

namespace testing_support {

// A new game played through the headless driver as a player plays it:
// controls tapped in the middle of their rect, the grid tapped tile by
// tile, buildings picked from the build menu.
class DriverScenario : public GameTest {
 protected:
  static constexpr const char* kBuild = "Main/HUD/MainButtons/BuildButton";
  static constexpr const char* kCategories = "Main/BuildMenu/CategoryMenu/Scroller/";
  static constexpr const char* kPages = "Main/BuildMenu/Menu/Pages/";

  DriverScenario() { Launch(); }
  void Launch() {
    ASSERT_EQ(game::StartGame(session()), "");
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
