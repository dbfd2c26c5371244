#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessDriver.h"
#include "game/core/MainScene.h"
#include "support/GameFixture.h"

namespace app {
namespace {

using nlohmann::json;

class Driver : public testing_support::GameTest {
 protected:
  Driver() {
    EXPECT_EQ(game::StartGame(session()), "");
    driver = std::make_unique<HeadlessDriver>(session());
  }
  json Ask(const std::string& line) {
    bool quit = false;
    return json::parse(driver->HandleLine(line, quit));
  }
  std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(Driver, ReportsTheNewGame) {
  EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":130})")["frames"], 7800);
  json state = Ask(R"({"cmd":"state"})")["state"];
  EXPECT_EQ(state["factories"][0]["name"], "Factory: 1");
  EXPECT_EQ(state["factories"][0]["active"], true);
  EXPECT_EQ(state["openFactory"], 0);
  EXPECT_EQ(state["activeFactories"], json::array({0}));
  json counter = Ask(R"({"cmd":"text","path":"Main/HUD/TopBar/StarCounter"})");
  EXPECT_EQ(counter["text"], "<sprite=0>0");
  EXPECT_EQ(counter["shown"], true);
}

TEST_F(Driver, AdvanceUsesTheGivenFrameTime) {
  json answer = Ask(R"({"cmd":"advance","seconds":1,"dt":0.25})");
  EXPECT_EQ(answer["frames"], 4);
  EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":0.3,"dt":0.25})")["frames"], 2);  // the rest is one short frame
}

TEST_F(Driver, BadLinesAnswerAnErrorAndTheDriverGoesOn) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"not json", "not a JSON line"},
      {"[1]", "a command must be a JSON object"},
      {R"({"seconds":1})", "\"cmd\" must be a text"},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"advance"})", "missing \"seconds\""},
      {R"({"cmd":"advance","seconds":-1})", "must not be negative"},
      {R"({"cmd":"advance","seconds":1,"dt":0})", "\"dt\" must be above 0"},
      {R"({"cmd":"advance","seconds":"1"})", "\"seconds\" must be a number"},
      {R"({"cmd":"press","path":"Main/Nope"})", "no node at \"Main/Nope\""},
      {R"({"cmd":"press","path":"Main/HUD/TopBar/StarCounter"})", "is not a button"},
      {R"({"cmd":"tap","x":1})", "missing \"y\""},
  };
  for (auto c : cases) {
    json answer = Ask(c.line);
    EXPECT_EQ(answer["ok"], false) << c.line;
    EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << c.line << ": " << answer;
  }
  EXPECT_EQ(Ask(R"({"cmd":"state"})")["ok"], true);
}

TEST_F(Driver, PressesAndTapsControls) {
  auto clicks = session().audio.PlayedCount();
  EXPECT_EQ(Ask(R"({"cmd":"press","path":"Main/HUD/MainButtons/BuildButton"})")["pressed"], true);
  json tap = Ask(R"({"cmd":"tap","x":30,"y":800})");
  EXPECT_EQ(tap["pressed"], "Main/HUD/MainButtons/BuildButton");
  EXPECT_EQ(Ask(R"({"cmd":"tap","x":200,"y":400})")["pressed"], nullptr);
  EXPECT_EQ(session().audio.PlayedCount(), clicks + 2);
}

TEST_F(Driver, TouchesDragTheCameraAndTapControls) {
  Ask(R"({"cmd":"touch","touches":[{"phase":"began","x":100,"y":400}]})");
  Ask(R"({"cmd":"touch","touches":[{"phase":"moved","x":200,"y":400}]})");
  json camera = Ask(R"({"cmd":"state"})")["state"]["camera"];
  // The map follows the finger: 100 points of the 844-point-high screen,
  // which shows 2 x 20 tiles from top to bottom.
  EXPECT_NEAR(camera["x"].get<double>(), 31.5 - 100 * 40.0 / 844, 1e-4);
  EXPECT_EQ(camera["size"], 20);
  EXPECT_EQ(camera["viewSize"], 20);
  Ask(R"({"cmd":"touch","touches":[{"phase":"ended","x":200,"y":400}]})");
  auto clicks = session().audio.PlayedCount();
  Ask(R"({"cmd":"touch","touches":[{"phase":"began","x":30,"y":800}]})");
  Ask(R"({"cmd":"touch","touches":[{"phase":"ended","x":30,"y":800}]})");
  EXPECT_EQ(session().audio.PlayedCount(), clicks + 1);
  EXPECT_EQ(Ask(R"({"cmd":"touch","touches":[{"phase":"flying","x":1,"y":1}]})")["ok"], false);
}

TEST_F(Driver, RunStopsAtQuitAndSkipsBlankLines) {
  std::istringstream in("{\"cmd\":\"state\"}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
  std::ostringstream out;
  driver->Run(in, out);
  std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

}  // namespace
}  // namespace app
