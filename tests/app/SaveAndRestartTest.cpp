// The save through the driver, as a player's sessions: play, save, quit,
// move the clock, start again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/SaveTool.h"
#include "bench/FullFactoryState.h"
#include "game/scene/MainScene.h"
#include "support/GameFixture.h"

namespace app {
namespace {

using nlohmann::json;
constexpr std::int64_t kStart = 639000000000000000LL;

class SaveAndRestart : public testing_support::GameTest {
 protected:
  SaveAndRestart() { Launch(kStart); }
  // Starts the game with the UTC clock at `ticks`, as --utc-ticks does.
  void Launch(std::int64_t ticks) {
    driver.reset();
    if (launched_) Restart();
    launched_ = true;
    session().utcNowTicks = [ticks] { return ticks; };
    EXPECT_EQ(game::StartGame(session()), "");
    driver = std::make_unique<HeadlessDriver>(session());
  }
  json Ask(const std::string& line) {
    bool quit = false;
    return json::parse(driver->HandleLine(line, quit));
  }
  json Dump() {
    std::string file = (DataDir() / "saveFile.Quillspark").string();
    char* argv[] = {const_cast<char*>("quillspark"), const_cast<char*>("save"), const_cast<char*>("dump"), file.data()};
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveTool(4, argv, out, err), 0) << err.str();
    return json::parse(out.str());
  }

  std::unique_ptr<HeadlessDriver> driver;

 private:
  bool launched_ = false;
};

TEST_F(SaveAndRestart, SeveralFullFactoriesSurviveQuitAndRestartValueForValue) {
  full_factory::DefineContent();
  full_factory::FillState(*game::DataHandler::Instance(), 3);
  ASSERT_EQ(Ask(R"({"cmd":"save"})")["ok"], true);
  // The first launch on this state settles what the start sequence owns
  // (power from the graph, fresh models); from then on a launch at the
  // same moment changes nothing but the launch counter.
  Launch(kStart);
  ASSERT_EQ(Ask(R"({"cmd":"save"})")["ok"], true);
  json before = Dump();
  Launch(kStart);
  ASSERT_EQ(Ask(R"({"cmd":"save"})")["ok"], true);
  json after = Dump();
  EXPECT_EQ(after["logins"], before["logins"].get<int>() + 1);
  after["logins"] = before["logins"];
  EXPECT_TRUE(after == before);  // megabytes: no diff printed
  EXPECT_EQ(after["factories"].size(), 3u);
  EXPECT_EQ(after["contractData"].size(), 2u);
  EXPECT_EQ(after["unlockedTechNodes"], json::array({0, 1, 4, 9}));
  EXPECT_EQ(after["userId"], "player-7");
}

TEST_F(SaveAndRestart, TheClockCommandSetsTheTimeEverySaveStamps) {
  json moved = Ask(R"({"cmd":"clock","addSeconds":600})");
  const std::int64_t later = kStart + 600 * 10000000LL;
  EXPECT_EQ(moved["ticks"], later);
  EXPECT_EQ(Ask(R"({"cmd":"save"})")["logOutTime"], later);
  EXPECT_EQ(Dump()["logOutTime"], later);
  EXPECT_EQ(Ask(R"({"cmd":"clock","addSeconds":-3600})")["ticks"], later - 3600 * 10000000LL);
  EXPECT_EQ(Ask(R"({"cmd":"clock","ticks":12345})")["ticks"], 12345);
  EXPECT_EQ(Ask(R"({"cmd":"clock","ticks":"soon"})")["ok"], false);
  EXPECT_EQ(Ask(R"({"cmd":"clock"})")["ok"], false);
}

}  // namespace
}  // namespace app
