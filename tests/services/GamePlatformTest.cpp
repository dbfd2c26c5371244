// The game-services platform as the settings pick it: without one every
// sign-in fails and the launch counts there; the play-testing one signs in
// the player the settings name and keeps their achievements and best
// scores in a file, only while signed in, under the platform's ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/Session.h"
#include "game/scene/MainScene.h"
#include "game/scene/StateReport.h"
#include "game/services/GamePlatform.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;

class GamePlatformTest : public testing::Test {
 protected:
  // A start with these settings in a data folder of its own.
  Session& Start(const std::string& settings) {
    std::ofstream(dir.Path() / GameSettings::kFileName) << settings;
    session = std::make_unique<Session>(testing_support::TestOptions(dir.Path()));
    EXPECT_EQ(StartGame(*session), "");
    return *session;
  }
  json Records() {
    std::ifstream in(dir.Path() / LocalGamePlatform::kFileName);
    if (!in) return nullptr;
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
  }
  testing_support::TempDir dir;
  std::unique_ptr<Session> session;
};

TEST_F(GamePlatformTest, TheStartsSignInEndsEitherWayAndCountsTheLaunchByItsOutcome) {
  // Every launch counts once. A failed sign-in counts it; a successful one
  // leaves the count to the cloud read: the first launch finds no cloud
  // game, the next finds the copy the first one left, and both count.
  struct Case {
    const char* settings;
    bool signedIn;
    std::int64_t firstLogins, nextLogins;
  } cases[] = {
      {"{}", false, 1, 2},
      {R"({"gameServices": {"backend": "local"}})", false, 1, 2},  // nobody named: the sign-in fails
      {R"({"gameServices": {"backend": "local", "playerId": "p-17"}})", true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Session& s = Start(c.settings);
    EXPECT_EQ(DataHandler::Instance()->logins, c.firstLogins);
    EXPECT_TRUE(GameServices::LoginCompleted(s));
    EXPECT_EQ(ReportState()["signedIn"], c.signedIn);
    EXPECT_EQ(GameServices::SignedInPlayerId(), c.signedIn ? std::optional<std::string>("p-17") : std::nullopt);
    // A few frames of play: the start's save reaches the cloud.
    DataHandler::Instance()->WaitForSaves();
    for (int frame = 0; frame < 4; ++frame) s.RunFrame(1.0f / 60.0f);
    session.reset();
    Start(c.settings);
    EXPECT_EQ(DataHandler::Instance()->logins, c.nextLogins) << "the next launch";
    session.reset();
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
  }
}

TEST_F(GamePlatformTest, ThePlayTestingPlatformKeepsTheSignedInPlayersGrantsAndBestScores) {
  Session& s = Start(R"({"gameServices": {"backend": "local", "playerId": "p-17",
                                          "ids": {"achievement_expansion": "ACH-EXP"}}})");
  GameServices::ReportAchievement(s, "achievement_expansion");
  GameServices::ReportAchievement(s, "achievement_expansion");  // granted again: harmless
  GameServices::ReportAchievement(s, "achievement_new_technology");
  GameServices::ReportScore(s, "leaderboard_contracts_completed", 10);
  GameServices::ReportScore(s, "leaderboard_contracts_completed", 4);
  EXPECT_EQ(Records()["p-17"]["achievements"], json::array({"ACH-EXP", "achievement_new_technology"}));
  EXPECT_EQ(Records()["p-17"]["scores"]["leaderboard_contracts_completed"], 10) << "a board keeps the best";
  EXPECT_EQ(ReportState()["achievements"], json::array({"achievement_expansion", "achievement_new_technology"}));

  // Signed out, reports have no effect; signed in again, they count.
  GameServices::SignOut(s);
  EXPECT_FALSE(GameServices::SignedInPlayerId().has_value());
  GameServices::ReportAchievement(s, "achievement_knowledge_1");
  EXPECT_EQ(Records()["p-17"]["achievements"].size(), 2u);
  GameServices::SignIn(s, true);
  EXPECT_TRUE(GameServices::LoginCompleted(s));
  EXPECT_EQ(GameServices::SignedInPlayerId(), std::optional<std::string>("p-17"));
  GameServices::ReportAchievement(s, "achievement_knowledge_1");
  EXPECT_EQ(Records()["p-17"]["achievements"].size(), 3u);
}

TEST_F(GamePlatformTest, WithoutAPlatformReportsLeaveNoFileAndAnUnreadableOneIsLeftAsItIs) {
  Session& none = Start("{}");
  GameServices::ReportAchievement(none, "achievement_expansion");
  EXPECT_EQ(Records(), nullptr);
  session.reset();
  std::ofstream(dir.Path() / LocalGamePlatform::kFileName) << "{broken";
  Session& local = Start(R"({"gameServices": {"backend": "local", "playerId": "p-17"}})");
  GameServices::ReportAchievement(local, "achievement_expansion");
  std::ifstream in(dir.Path() / LocalGamePlatform::kFileName);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "{broken");
}

}  // namespace
}  // namespace game
