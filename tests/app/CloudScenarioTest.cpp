// Two devices of one player share progress through the play-testing cloud,
// by the driver: the first plays and saves to the cloud, a fresh second
// device takes that progress over at its first sign-in and plays on, and
// the first, whose save already belongs to the player, keeps its own on its
// next launch, while the second's stays in its own file. A device without
// game services shares nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessDriver.h"
#include "engine/Storage.h"
#include "game/core/Session.h"
#include "game/persistence/SaveFiles.h"
#include "game/scene/MainScene.h"
#include "game/services/GameSettings.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace app {
namespace {

using nlohmann::json;
using testing_support::TempDir;

class CloudScenario : public testing::Test {
 protected:
  // Starts the game on a data folder with these game services, as the
  // driver's first command would find it.
  void Launch(const TempDir& device, const std::string& backend) {
    Quit();
    std::ofstream(device.Path() / game::GameSettings::kFileName)
        << json{{"gameServices", {{"backend", backend}, {"playerId", "p-17"}, {"cloudFolder", cloud.Path().string()}}}}.dump();
    session_ = std::make_unique<game::Session>(testing_support::TestOptions(device.Path()));
    ASSERT_EQ(game::StartGame(*session_), "");
    driver_ = std::make_unique<HeadlessDriver>(*session_);
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  }
  void Quit() {
    if (!driver_) return;
    EXPECT_EQ(Ask({{"cmd", "quit"}})["saved"], true);
    driver_.reset();
    session_.reset();
  }
  json Ask(const json& line) {
    bool quit = false;
    return json::parse(driver_->HandleLine(line.dump(), quit));
  }
  json State() { return Ask({{"cmd", "state"}})["state"]; }
  void Do(const json& command) {
    json line = command;
    line["cmd"] = "do";
    EXPECT_EQ(Ask(line)["ok"], true) << command;
  }
  // A save as the autosave takes it, then the frames its cloud copy needs.
  // The copy leaves once the writer has the file down, which on a loaded
  // machine can take longer than those frames: the test waits for the
  // writer first, or it would read the start's earlier copy as this one.
  void SaveToCloud() {
    ASSERT_EQ(Ask({{"cmd", "save"}})["ok"], true);
    std::string error;
    ASSERT_TRUE(game::DataHandler::Instance()->WaitForSaves(&error)) << error;
    Ask({{"cmd", "advance"}, {"seconds", 0.1}});
    const json cloudState = State()["cloud"];
    EXPECT_EQ(cloudState["lastStatus"], "committed") << cloudState;
    EXPECT_EQ(cloudState["inSaveAction"], false);
  }
  // What a device's progress is, apart from when it was saved and how
  // often it was launched.
  static json Progress(const json& state) {
    json counters = state["counters"];
    counters.erase("logins");
    counters.erase("logOutTime");
    return {{"stars", state["stars"]},   {"factories", state["factories"]},
            {"counters", counters},      {"unlockedTechNodes", state["unlockedTechNodes"]},
            {"warehouse", state["warehouse"]}};
  }
  static std::int64_t Logins(const json& state) { return state["counters"]["logins"]; }
  std::filesystem::path CloudGame() const { return cloud.Path() / "p-17KPX.Quillspark"; }

  TempDir first, second, cloud;

 private:
  std::unique_ptr<game::Session> session_;
  std::unique_ptr<HeadlessDriver> driver_;
};

TEST_F(CloudScenario, ASecondDeviceTakesOverTheCloudProgressAndTheFirstKeepsItsOwn) {
  // The first device: a new game, stars earned and spent on a factory, a
  // power upgrade and a slot, saved to the cloud.
  Launch(first, "local");
  EXPECT_EQ(State()["cloud"]["lastLoad"], "empty") << "no cloud game yet";
  game::DataHandler::Instance()->contractStars = 5000;  // what the first contracts paid
  Do({{"action", "buyFactory"}});
  Do({{"action", "activateFactory"}, {"factory", 1}});
  Do({{"action", "buyPower"}});
  SaveToCloud();
  const json firstPlayed = State();
  ASSERT_EQ(firstPlayed["factories"].size(), 2u);
  Quit();

  // A fresh second device: the cloud progress becomes its own, one launch on.
  Launch(second, "local");
  json taken = State();
  EXPECT_EQ(taken["cloud"]["lastLoad"], "tookCloud");
  EXPECT_EQ(Progress(taken), Progress(firstPlayed));
  EXPECT_EQ(Logins(taken), Logins(firstPlayed) + 1);
  EXPECT_EQ(taken["userId"], "p-17");
  // Played on there: another power upgrade.
  Do({{"action", "buyPower"}});
  SaveToCloud();
  const json secondPlayed = State();
  EXPECT_NE(Progress(secondPlayed), Progress(firstPlayed));
  Quit();

  // The first device again: its save is the player's already, so it keeps
  // its own progress, one launch on.
  Launch(first, "local");
  json kept = State();
  EXPECT_EQ(kept["cloud"]["lastLoad"], "keptLocal");
  EXPECT_EQ(Progress(kept), Progress(firstPlayed));
  EXPECT_EQ(Logins(kept), Logins(firstPlayed) + 1);
  Quit();
  // Nothing was lost: the second device's progress is still its own.
  Launch(second, "local");
  EXPECT_EQ(Progress(State()), Progress(secondPlayed));
  Quit();
}

TEST_F(CloudScenario, ADeviceWithoutGameServicesSharesNothing) {
  Launch(first, "local");
  game::DataHandler::Instance()->contractStars = 5000;
  Do({{"action", "buyFactory"}});
  SaveToCloud();
  Quit();
  const auto cloudBytes = engine::Storage::ReadFile(CloudGame());
  ASSERT_TRUE(cloudBytes.has_value());

  Launch(second, "none");
  json fresh = State();
  EXPECT_EQ(fresh["cloud"]["lastLoad"], "none");
  EXPECT_EQ(fresh["stars"], 0);
  EXPECT_EQ(fresh["factories"].size(), 1u);
  EXPECT_EQ(Logins(fresh), 1) << "the failed sign-in counts the launch";
  game::DataHandler::Instance()->contractStars = 40;
  ASSERT_EQ(Ask({{"cmd", "save"}})["ok"], true);
  Ask({{"cmd", "advance"}, {"seconds", 0.1}});
  EXPECT_EQ(State()["cloud"]["savesSent"], 0);
  Quit();
  EXPECT_EQ(engine::Storage::ReadFile(CloudGame()), cloudBytes) << "the cloud game is untouched";
}

}  // namespace
}  // namespace app
