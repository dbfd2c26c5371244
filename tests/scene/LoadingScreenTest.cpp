// The loading screen: when the main scene may take over, the blinking
// text and the belt picture at a few moments, and whole starts through it
// with a sign-in that is refused, still running, or ends well.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "game/scene/GameManager.h"
#include "game/scene/LoadInitializer.h"
#include "game/scene/MainScene.h"
#include "game/scene/StateReport.h"
#include "game/services/CloudSaving.h"
#include "game/services/GamePlatform.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

TEST(LoadingGate, TheMainSceneWaitsForTheLoadTheSignInAndTheCloudCheck) {
  struct Case {
    float progress;
    bool loginCompleted, initialLoadDone, mayActivate;
  } cases[] = {
      {0.9f, true, true, true},    // everything done: the main scene takes over
      {1.0f, true, true, true},
      {0.9f, false, true, false},  // a refused sign-in also completes, so this one is still running
      {0.9f, true, false, false},  // signed in, the cloud check not yet done
      {0.89f, true, true, false},  // the load short of 0.9
      {0.0f, true, true, false},
      {0.5f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " " << c.loginCompleted << " " << c.initialLoadDone);
    EXPECT_EQ(LoadInitializer::MayActivate(c.progress, c.loginCompleted, c.initialLoadDone), c.mayActivate);
  }
}

TEST(LoadingText, ItsOpacityRisesTo035AndFallsBackEvery07Seconds) {
  struct Case {
    double t;
    float opacity;
  } cases[] = {{0, 0}, {0.1, 0.1f}, {0.35, 0.35f}, {0.5, 0.2f}, {0.7, 0}, {1.05, 0.35f}, {7.0 + 0.175, 0.175f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(LoadInitializer::LoadingTextOpacity(c.t), c.opacity, 1e-5);
  }
}

// Three belt images and two items on a graphic made here.
struct BeltPicture {
  engine::Node root{"Graphic"};
  LoadingGraphic graphic{nullptr};
  BeltPicture(float firstX, float secondX) {
    for (const char* name : {"Conveyor0", "Conveyor1", "Conveyor2"}) {
      engine::Node* belt = root.CreateChild(name);
      belt->image.emplace().sprite = std::string("Belt/") + std::string(name).back();
    }
    engine::Node* items = root.CreateChild("Items");
    for (float x : {firstX, secondX}) {
      engine::Node* item = items->CreateChild("Item");
      item->rect.offsetMinX = -17;
      item->rect.offsetMaxX = 17;
      LoadingGraphic::SetLocalX(*item, x);
    }
    graphic = LoadingGraphic(&root);
  }
  std::string Pictures() const {
    std::string out;
    for (const engine::Node* belt : graphic.conveyors) out += belt->image->sprite.back();
    return out;
  }
  float X(int i) const { return LoadingGraphic::LocalX(*graphic.items[i]); }
};

TEST(LoadingGraphicTest, TheBeltsPassTheirPicturesOnEvery016SecondsAndItemsWrapAt600) {
  struct Case {
    std::vector<float> steps;
    float secondFrom;      // where the second item starts; the first starts at 0
    const char* pictures;  // after the steps, from the first belt
    float time, first, second;
  } cases[] = {
      {{0.02f}, 500, "012", 0.02f, 1.7f, 501.7f},
      {{0.1f, 0.05f}, 500, "012", 0.15f, 12.75f, 512.75f},
      // The first takes the second's picture, the second the third's, the
      // third the first's; the time keeps what is over 0.16.
      {{0.1f, 0.07f}, 500, "120", 0.01f, 14.45f, 514.45f},
      // 590 + 13.6 would pass 600: back to -600, and on from there.
      {{0.16f, 0.16f}, 590, "201", 0, 27.2f, -600 + 13.6f},
      {{0.16f, 0.16f, 0.16f}, 590, "012", 0, 40.8f, -600 + 27.2f},
      {{0.02f}, 599, "012", 0.02f, 1.7f, -600},  // a short move past 600 wraps too
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    BeltPicture picture(0, c.secondFrom);
    for (float step : c.steps) picture.graphic.Step(step);
    EXPECT_EQ(picture.Pictures(), c.pictures);
    EXPECT_NEAR(picture.graphic.time, c.time, 1e-5);
    EXPECT_NEAR(picture.X(0), c.first, 1e-3);
    EXPECT_NEAR(picture.X(1), c.second, 1e-3);
  }
}

// A platform whose sign-in and cloud open answer only when the test says.
class HeldPlatform final : public GamePlatform {
 public:
  void Authenticate(bool, const std::function<void(Status)>& done) override { pending = done; }
  void SignOut() override { signedIn = false; }
  std::optional<std::string> SignedInPlayerId() const override {
    return signedIn ? std::optional<std::string>("held-1") : std::nullopt;
  }
  void ReportAchievement(const std::string&) override {}
  void ReportScore(const std::string&, std::int64_t) override {}
  void OpenCloudGame(const std::string&, OpenDone done) override { pendingOpen = std::move(done); }
  void ReadCloudGame(const CloudGame&, ReadDone done) override { done(Status::Failed, {}); }
  void CommitCloudGame(const CloudGame&, std::vector<std::uint8_t>, CommitDone done) override { done(Status::Failed); }
  void Answer(Status status) {
    signedIn = status == Status::Success;
    auto done = std::move(pending);
    done(status);
  }
  std::function<void(Status)> pending;
  OpenDone pendingOpen;
  bool signedIn = false;
};

class LoadingStart : public testing_support::GameTest {
 public:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session().Step(FrameInput{});
  }
  int FramesUntilMainScene(int most = 600) {
    int frames = 0;
    while (IsLoading(session()) && frames < most) {
      session().Step(FrameInput{});
      ++frames;
    }
    return frames;
  }
  bool MainSceneUp() { return GameManager::Instance() != nullptr && !IsLoading(session()); }
  nlohmann::json Loading() { return ReportState()["loading"]; }
  LoadInitializer& Loader() { return *session().Find<LoadInitializer>(); }
};

TEST_F(LoadingStart, ARefusedSignInLetsTheMainSceneInAsSoonAsItIsLoaded) {
  ASSERT_EQ(StartWithLoadingScreen(session()), "");  // the "none" backend: every sign-in fails
  EXPECT_TRUE(Loading()["shown"]);
  EXPECT_TRUE(session().scene.Root().FindPath("Loading/Graphic/Conveyor0") != nullptr);
  const int frames = FramesUntilMainScene();
  EXPECT_TRUE(MainSceneUp());
  EXPECT_EQ(LoadingFault(session()), "");
  // A step a frame up to 0.9, then the held-back ones in one frame.
  const MainSceneBuild probe(session());
  EXPECT_EQ(frames, static_cast<int>(probe.LoadStepCount()) + 1);
  EXPECT_EQ(DataHandler::Instance()->logins, 1);
  EXPECT_FALSE(Loading()["shown"]);
  EXPECT_EQ(Loading()["progress"], 1.0);
  EXPECT_EQ(session().scene.Root().FindChild("Loading"), nullptr);
  // The main scene's clock stood still behind the loading screen.
  EXPECT_EQ(session().clock.Now(), 0);
  EXPECT_EQ(session().clock.FrameCount(), 0u);
  Frames(1);
  EXPECT_GT(session().clock.Now(), 0);
}

TEST_F(LoadingStart, ItWaitsAt09WhileTheSignInRunsAndGoesOnWhenItEnds) {
  for (auto status : {GamePlatform::Status::Success, GamePlatform::Status::Failed}) {
    SCOPED_TRACE(status == GamePlatform::Status::Success ? "signed in" : "refused");
    Restart();
    ASSERT_EQ(PrepareStart(session()), "");
    auto held = std::make_unique<HeldPlatform>();
    HeldPlatform& platform = *held;
    GameServices::UsePlatform(session(), std::move(held));
    ASSERT_EQ(ShowLoadingScreen(session()), "");
    Frames(1);
    EXPECT_EQ(LoadInitializer::GetStatusText(), "Signing in\u2026");
    EXPECT_GT(Loader().Progress(), 0);
    EXPECT_LT(Loader().Progress(), LoadInitializer::kReadyProgress);
    Frames(200);
    EXPECT_TRUE(IsLoading(session()));
    EXPECT_FLOAT_EQ(Loader().Progress(), LoadInitializer::kReadyProgress);
    EXPECT_FALSE(Loading()["loginCompleted"]);
    EXPECT_EQ(DataHandler::Instance()->SavesWritten(), 0u);  // the start sequence, which saves, waits too
    ASSERT_TRUE(platform.pending);
    platform.Answer(status);
    if (status == GamePlatform::Status::Success) {
      // Signed in: the cloud check runs, and the main scene waits for it.
      Frames(30);
      EXPECT_TRUE(IsLoading(session()));
      EXPECT_EQ(LoadInitializer::GetStatusText(), "Checking the cloud save\u2026");
      ASSERT_TRUE(platform.pendingOpen);
      auto open = std::move(platform.pendingOpen);
      open(GamePlatform::Status::Failed, {});  // no network: the local save stays in force
    }
    EXPECT_EQ(FramesUntilMainScene(), 1);
    EXPECT_TRUE(MainSceneUp());
    ASSERT_TRUE(DataHandler::Instance()->WaitForSaves());
    EXPECT_EQ(DataHandler::Instance()->SavesWritten(), 1u);
    EXPECT_EQ(GameServices::SignedInPlayerId().has_value(), status == GamePlatform::Status::Success);
  }
}

TEST_F(LoadingStart, AStartAtOnceStillGivesTheMainSceneWhenItReturns) {
  ASSERT_EQ(StartGame(session()), "");
  EXPECT_TRUE(MainSceneUp());
  EXPECT_EQ(session().Find<LoadInitializer>(), nullptr);
  EXPECT_FALSE(Loading()["shown"]);
}

}  // namespace
}  // namespace game
