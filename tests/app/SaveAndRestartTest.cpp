// The save through the driver, as a player's sessions: play, save, quit,
// move the clock, start again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/SaveTool.h"
#include "bench/FullFactoryState.h"
#include "game/persistence/SavedData.h"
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

TEST_F(SaveAndRestart, TheStartTellsThePlayerWhichSaveWasUsed) {
  EXPECT_EQ(Ask(R"({"cmd":"state"})")["state"]["startNotice"], nullptr);  // a first start says nothing
  EXPECT_EQ(Ask(R"({"cmd":"text","path":"Main/StartNotice"})")["shown"], false);
  ASSERT_EQ(Ask(R"({"cmd":"save"})")["ok"], true);
  Launch(kStart + 12 * 60 * 10000000LL);
  EXPECT_EQ(Ask(R"({"cmd":"state"})")["state"]["startNotice"], nullptr);  // nor does a clean one
  ASSERT_TRUE(game::DataHandler::Instance()->WaitForSaves());  // the start's save is in
  // The save is damaged: the one before it, taken 20 minutes before this
  // launch, is loaded.
  std::ofstream(DataDir() / "saveFile.Quillspark", std::ios::binary) << "damaged";
  Launch(kStart + 20 * 60 * 10000000LL);
  const std::string said = Ask(R"({"cmd":"state"})")["state"]["startNotice"];
  EXPECT_EQ(said,
            "Your save could not be read; the backup from 20 minutes ago was loaded. The damaged file was kept beside "
            "it as saveFile.Quillspark.unreadable-1.");
  json popUp = Ask(R"({"cmd":"text","path":"Main/StartNotice/NoticeText"})");
  EXPECT_EQ(popUp["text"], said);
  EXPECT_EQ(popUp["shown"], true);
  // It goes after a while, or at a tap.
  Ask(R"({"cmd":"advance","seconds":16,"dt":0.5})");
  EXPECT_EQ(Ask(R"({"cmd":"text","path":"Main/StartNotice"})")["shown"], false);
}

TEST_F(SaveAndRestart, AFolderInTheSavesPlaceStartsANewGameThatSaysSo) {
  ASSERT_EQ(Ask(R"({"cmd":"save"})")["ok"], true);  // nothing still being written
  std::filesystem::remove(DataDir() / "saveFile.Quillspark");
  std::filesystem::create_directories(DataDir() / "saveFile.Quillspark");
  Launch(kStart);
  json state = Ask(R"({"cmd":"state"})")["state"];
  EXPECT_EQ(state["openFactory"], 0);
  EXPECT_NE(state["startNotice"].get<std::string>().find("a folder stands in its place"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(DataDir() / "saveFile.Quillspark.unreadable-1"));
  EXPECT_EQ(Ask(R"({"cmd":"save"})")["ok"], true);
}

TEST_F(SaveAndRestart, QuittingSavesWhatWasDoneSinceTheLastSave) {
  Ask(R"({"cmd":"advance","seconds":10})");
  game::DataHandler::Instance()->contractStars = 42;  // well inside the 60 seconds between autosaves
  EXPECT_EQ(Ask(R"({"cmd":"clock","addSeconds":10})")["ok"], true);
  EXPECT_EQ(Ask(R"({"cmd":"quit"})")["ok"], true);
  auto saved = game::DataHandler::GetDataFromSave(*engine::Storage::ReadFile(DataDir() / "saveFile.Quillspark"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->contractStars, 42);
  EXPECT_EQ(saved->logOutTime, kStart + 10 * 10000000LL);  // the offline time counts from the quit
}

}  // namespace
}  // namespace app
