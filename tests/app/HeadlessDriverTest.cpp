/*
 * Sends JSON command lines to a HeadlessDriver over a freshly started game and checks the JSON
 * that comes back. A line goes through Ask to HandleLine, and its effect is then read from the
 * answer, from a later state or text command, or straight from the session and the DataHandler
 * singleton. The driver, the session and that singleton share one game, so commands within a test
 * build on each other and their order matters. The second fixture adds a state snapshot, used to
 * show that refused commands leave the game alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "game/grid/FingerPos.h"
#include "game/grid/Tile.h"
#include "game/scene/MainScene.h"
#include "game/simulation/DataHandler.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace app {
namespace {

using nlohmann::json;

// The order in the constructor matters: the game must be running before its welcome menu can be
// dismissed, and both come before the driver, so each test starts at the plain HUD. The checks use
// EXPECT because the ASSERT macros return from the function and cannot be used in a constructor.
class Driver : public testing_support::GameTest {
 protected:
  Driver() {
    EXPECT_EQ(game::StartGame(session()), "");
    testing_support::DismissWelcomeMenu(session());
    driver = std::make_unique<HeadlessDriver>(session());
  }
  // Parsing throws on anything but valid JSON, so each call also checks the form of the answer.
  // The quit flag is dropped here; stopping at quit is tested through Run.
  json Ask(const std::string& line) {
    bool quit = false;
    return json::parse(driver->HandleLine(line, quit));
  }
  std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(Driver, ReportsTheNewGame) {
  // No "dt" is given, so the default frame time applies: 130 s at 60 frames a second is 7800
  // frames.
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
  // 1 s in steps of 0.25 s divides evenly into 4 frames, so no short frame is added.
  json answer = Ask(R"({"cmd":"advance","seconds":1,"dt":0.25})");
  EXPECT_EQ(answer["frames"], 4);
  EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":0.3,"dt":0.25})")["frames"], 2);  // the rest is one short frame
}

TEST_F(Driver, BadLinesAnswerAnErrorAndTheDriverGoesOn) {
  // Each error is only a fragment, looked up with find, so the driver may word the rest of the
  // message freely.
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
  // All the cases go to the same driver, so a bad line that upset it would also show in the cases
  // after it.
  for (auto c : cases) {
    json answer = Ask(c.line);
    EXPECT_EQ(answer["ok"], false) << c.line;
    EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << c.line << ": " << answer;
  }
  // A good command after all the bad ones proves that the driver still works.
  EXPECT_EQ(Ask(R"({"cmd":"state"})")["ok"], true);
}

TEST_F(Driver, PressesAndTapsControls) {
  // The count covers everything played since the start, so only the difference from here is
  // meaningful.
  auto clicks = session().audio.PlayedCount();
  EXPECT_EQ(Ask(R"({"cmd":"press","path":"Main/HUD/MainButtons/BuildButton"})")["pressed"], true);
  // The build menu now covers the HUD; its close control brings it back.
  EXPECT_EQ(Ask(R"({"cmd":"tap","x":30,"y":800})")["pressed"], nullptr);
  EXPECT_EQ(Ask(R"({"cmd":"tap","x":356,"y":92})")["pressed"], "Main/BuildMenu/CategoryMenu/Header/CloseButton");
  // The same point that hit nothing while the menu was open now reaches the button, so it was the
  // menu that blocked it.
  json tap = Ask(R"({"cmd":"tap","x":30,"y":800})");
  EXPECT_EQ(tap["pressed"], "Main/HUD/MainButtons/BuildButton");
  EXPECT_EQ(Ask(R"({"cmd":"tap","x":356,"y":92})")["pressed"], "Main/BuildMenu/CategoryMenu/Header/CloseButton");
  EXPECT_EQ(Ask(R"({"cmd":"tap","x":200,"y":400})")["pressed"], nullptr);
  // Four controls were hit: build, close, build, close. The two taps that answered null must add
  // no sound.
  EXPECT_EQ(session().audio.PlayedCount(), clicks + 4);
}

TEST_F(Driver, TouchesDragTheCameraAndTapControls) {
  Ask(R"({"cmd":"touch","touches":[{"phase":"began","x":100,"y":400}]})");
  // The finger is still down when the camera is read below, so the drag has to act during the move
  // and not only at its end. The expected x is 31.5 - 4.739, about 26.761: a finger going right
  // moves the camera left.
  Ask(R"({"cmd":"touch","touches":[{"phase":"moved","x":200,"y":400}]})");
  json camera = Ask(R"({"cmd":"state"})")["state"]["camera"];
  // The map follows the finger: 100 points of the 844-point-high screen,
  // which shows 2 x 20 tiles from top to bottom.
  EXPECT_NEAR(camera["x"].get<double>(), 31.5 - 100 * 40.0 / 844, 1e-4);
  EXPECT_EQ(camera["size"], 20);
  EXPECT_EQ(camera["viewSize"], 20);
  // Lifting the finger ends the drag, so that the next "began" starts a new touch. The sound count
  // is taken only after this.
  Ask(R"({"cmd":"touch","touches":[{"phase":"ended","x":200,"y":400}]})");
  auto clicks = session().audio.PlayedCount();
  Ask(R"({"cmd":"touch","touches":[{"phase":"began","x":30,"y":800}]})");
  Ask(R"({"cmd":"touch","touches":[{"phase":"ended","x":30,"y":800}]})");
  EXPECT_EQ(session().audio.PlayedCount(), clicks + 1);
  EXPECT_EQ(Ask(R"({"cmd":"touch","touches":[{"phase":"flying","x":1,"y":1}]})")["ok"], false);
}

TEST_F(Driver, TapTileTouchesTheTileWhereverTheCameraStands) {
  // What the grid sees of each frame's touches, as every editing mode asks.
  std::vector<std::pair<int, int>> tapped;
  // The callback runs on each frame, so it also records tiles during the camera drags; that is why
  // the list is cleared just before each tapTile.
  session().clock.OnFrame([this, &tapped](float) {
    if (game::Tile* tile = game::FingerPos::GetFingerTile(session().touches)) tapped.push_back(tile->GetTilePosition());
  });
  // The camera is not put back between cases: the fourth drag starts from where the third one left
  // the view.
  const struct {
    bool drag;  // a finger drags the camera from (200, 400) to (toX, toY) first
    float toX, toY;
    int x, y;
  } cases[] = {{false, 0, 0, 31, 31}, {false, 0, 0, 25, 45}, {true, 300, 200, 25, 30}, {true, 120, 700, 34, 30}};
  for (const auto& c : cases) {
    if (c.drag) {
      // The coordinates are floats, so to_string writes 300 as 300.000000, which is still a valid
      // JSON number. The tile coordinates below are ints, because tapTile refuses fractions.
      const std::string to = R"("x":)" + std::to_string(c.toX) + R"(,"y":)" + std::to_string(c.toY);
      Ask(R"({"cmd":"touch","touches":[{"phase":"began","x":200,"y":400}]})");
      Ask(R"({"cmd":"touch","touches":[{"phase":"moved",)" + to + "}]}");
      Ask(R"({"cmd":"touch","touches":[{"phase":"ended",)" + to + "}]}");
      // 0.02 s is longer than one frame of 1/60 s, so the game runs on past the lifted finger
      // before the camera is read as the reference.
      Ask(R"({"cmd":"advance","seconds":0.02})");
    }
    const json camera = Ask(R"({"cmd":"state"})")["state"]["camera"];
    tapped.clear();
    json answer = Ask(R"({"cmd":"tapTile","x":)" + std::to_string(c.x) + R"(,"y":)" + std::to_string(c.y) + "}");
    // This must be an ASSERT, since the code below reads the "point" of a successful answer.
    ASSERT_EQ(answer["ok"], true) << answer << " " << c.x << "," << c.y << " camera " << camera;
    EXPECT_FALSE(tapped.empty()) << c.x << "," << c.y;
    for (auto t : tapped) EXPECT_EQ(t, (std::pair<int, int>{c.x, c.y}));
    // The point is the tile's centre on screen, and the tap left the camera where it was.
    game::Tile* under = game::FingerPos::TileAt(answer["point"]["x"], answer["point"]["y"]);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->GetTilePosition(), (std::pair<int, int>{c.x, c.y}));
    const json after = Ask(R"({"cmd":"state"})")["state"]["camera"];
    for (const char* axis : {"x", "y", "size"}) EXPECT_NEAR(after[axis].get<double>(), camera[axis].get<double>(), 1e-4);
  }
  // The drags above have moved the view, so the tile behind the button has to be looked up now
  // instead of being written as a constant.
  game::Tile* underButton = game::FingerPos::TileAt(30, 800);  // the build button
  ASSERT_NE(underButton, nullptr);
  const std::string underButtonLine = R"({"cmd":"tapTile","x":)" + std::to_string(underButton->GetTilePosition().first) +
                                      R"(,"y":)" + std::to_string(underButton->GetTilePosition().second) + "}";
  // Tile 0,0 exists but lies outside the view, while x 64 is past the edge of the grid; the two
  // get different errors.
  const struct {
    std::string line;
    const char* error;
  } refusals[] = {{underButtonLine, "the tile is under a control"},
                  {R"({"cmd":"tapTile","x":0,"y":0})", "the tile is off screen"},
                  {R"({"cmd":"tapTile","x":64,"y":3})", "the tile is not on the grid"},
                  {R"({"cmd":"tapTile","x":3.5,"y":3})", "must be whole numbers"},
                  {R"({"cmd":"tapTile","x":3})", "missing \"y\""}};
  for (const auto& r : refusals) {
    json answer = Ask(r.line);
    EXPECT_EQ(answer["ok"], false) << r.line;
    EXPECT_NE(answer["error"].get<std::string>().find(r.error), std::string::npos) << r.line << ": " << answer;
  }
}

TEST_F(Driver, RunStopsAtQuitAndSkipsBlankLines) {
  // Of the four lines, the first state and the quit are answered with one line each. The blank
  // line gives no output and the state after quit is never answered, hence two newlines.
  std::istringstream in("{\"cmd\":\"state\"}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
  std::ostringstream out;
  driver->Run(in, out);
  std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

// Commands posted by name, as the screens post them.
class DriverCommands : public Driver {
 protected:
  // The state without what moves by itself from one report to the next.
  json Model() {
    json state = Ask(R"({"cmd":"state"})")["state"];
    // With these keys gone, two snapshots can be compared whole with ==. Erasing a key that is
    // absent does nothing.
    for (const char* moving : {"gameTime", "frames", "timers"}) state.erase(moving);
    return state;
  }
};

TEST_F(DriverCommands, ARefusedPurchaseSaysWhyAndChangesNothing) {
  const json before = Model();
  // The whole object is compared, so an extra field in the answer would fail the test too.
  EXPECT_EQ(Ask(R"({"cmd":"do","action":"buyPower"})"), (json{{"ok", false}, {"error", "Not Enough<sprite=0>"}}));
  EXPECT_EQ(Model(), before);
}

TEST_F(DriverCommands, APurchaseWithEnoughStarsRaisesTheBudgetOnce) {
  // The stars are written straight into the game's data, as a new game has none; 5 less the price
  // of 1 leaves the 4 expected below.
  game::DataHandler::Instance()->contractStars = 5;
  EXPECT_EQ(Ask(R"({"cmd":"do","action":"buyPower"})"), (json{{"ok", true}}));
  json state = Ask(R"({"cmd":"state"})")["state"];
  EXPECT_EQ(state["stars"], 4);  // the first upgrade costs 1 star
  EXPECT_EQ(state["counters"]["powerUpgradesBought"], 1);
  EXPECT_GT(state["power"]["total"].get<double>(), 100);
  // The HUD follows on the next frame.
  Ask(R"({"cmd":"advance","seconds":0.02})");
  EXPECT_EQ(Ask(R"({"cmd":"text","path":"Main/HUD/TopBar/StarCounter"})")["text"], "<sprite=0>4");
}

TEST_F(DriverCommands, UnknownActionsAndBadFieldsAreRefused) {
  const json before = Model();
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {R"({"cmd":"do","action":"fly"})", "unknown action \"fly\""},
      {R"({"cmd":"do"})", "\"action\" must be a text"},
      {R"({"cmd":"do","action":7})", "\"action\" must be a text"},
  };
  for (const auto& c : cases) {
    json answer = Ask(c.line);
    EXPECT_EQ(answer["ok"], false) << c.line;
    // Unlike the test of bad lines above, this one compares the full message.
    EXPECT_EQ(answer["error"], c.error) << c.line;
  }
  EXPECT_EQ(Model(), before);
}

TEST_F(DriverCommands, TheScreenPostsTheSameCommand) {
  // Buy on the power screen with no stars: the same refusal on the pop-up.
  Ask(R"({"cmd":"press","path":"Main/HUD/MainButtons/PowerButton"})");
  // Taken after the power screen is open, so only the effect of the buy button is compared.
  const json before = Model();
  Ask(R"({"cmd":"press","path":"Main/PowerMenu/Panel/BuyMoreButton"})");
  json popup = Ask(R"({"cmd":"text","path":"Main/ErrorMenu/ErrorText"})");
  EXPECT_EQ(popup["text"], "Not Enough<sprite=0>");
  EXPECT_EQ(popup["shown"], true);
  EXPECT_EQ(Model(), before);
}

TEST_F(DriverCommands, EditsArePostedByNameAndUndone) {
  const json before = Model();
  EXPECT_EQ(Ask(R"({"cmd":"do","action":"place","building":20,"x":30,"y":30,"rotation":0})"), (json{{"ok", true}}));
  EXPECT_EQ(Model()["buildings"].size(), 1u);
  // The refused removal stands between the placing and the undo on purpose: it must not become the
  // step that undo takes back, or the building would still be there.
  EXPECT_EQ(Ask(R"({"cmd":"do","action":"remove","x":5,"y":5})"),
            (json{{"ok", false}, {"error", "Nothing there!"}}));
  EXPECT_EQ(Ask(R"({"cmd":"do","action":"undo"})"), (json{{"ok", true}}));
  json now = Model();
  EXPECT_EQ(now["buildings"], before["buildings"]);
  EXPECT_EQ(now["factories"], before["factories"]);
}

TEST_F(DriverCommands, TheStateListsTheOpenFactorysBuildings) {
  Options options;
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(ApplyStartOptions(options), "");
  const json buildings = Ask(R"({"cmd":"state"})")["state"]["buildings"];
  ASSERT_EQ(buildings.size(), 25u);
  // Finds a building by its own position, not by the other tiles it covers, and gives a null value
  // when none stands there.
  auto find = [&](int x, int y) {
    for (const json& b : buildings) {
      if (b["x"] == x && b["y"] == y) return b;
    }
    return json();
  };
  // A drill set to make iron ore, handing it to the belt beside it.
  const json drill = find(26, 34);
  EXPECT_EQ(drill["id"], 20);
  EXPECT_EQ(drill["item"], 2);
  // -1 means not set: the drill has an item and no recipe, the smelter below a recipe and no item.
  EXPECT_EQ(drill["recipe"], -1);
  EXPECT_EQ(drill["output"], (json{{"x", 27}, {"y", 34}}));
  EXPECT_EQ(drill["inputs"], json::array());
  // A belt turned right, unwired by hand.
  const json belt = find(27, 34);
  EXPECT_EQ(belt["rotation"], 1);
  // The extra braces matter: the inner pairs form one object, and the array holds that single
  // object.
  EXPECT_EQ(belt["tiles"], json::array({{{"x", 27}, {"y", 34}}}));
  // A missing output is reported as null, whereas missing inputs are an empty array, as for the
  // drill.
  EXPECT_EQ(belt["output"], nullptr);
  // The smelter covers its footprint, runs recipe 0 and is fed by one belt.
  const json smelter = find(31, 34);
  EXPECT_EQ(smelter["id"], 51);
  EXPECT_EQ(smelter["recipe"], 0);
  EXPECT_EQ(smelter["item"], -1);
  EXPECT_EQ(smelter["inputs"], json::array({{{"x", 30}, {"y", 34}}}));
  EXPECT_EQ(smelter["output"], (json{{"x", 33}, {"y", 34}}));
  EXPECT_GT(smelter["tiles"].size(), 1u);
  // The first tile listed is the building's own position, the same one that find matched.
  EXPECT_EQ(smelter["tiles"][0], (json{{"x", 31}, {"y", 34}}));
}

}  // namespace
}  // namespace app
