// What the player sees of the HUD and the power screen: every button on
// screen and big enough for a finger at every phone and window size, the
// Buy button refused while the stars do not pay, and the error pop-up
// really drawn.
#include <gtest/gtest.h>

#include "engine/render/RenderCore.h"
#include "game/scene/MainScene.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/simulation/DataHandler.h"
#include "support/ButtonsFit.h"
#include "support/GameFixture.h"

namespace game {
namespace {

class HudLook : public testing_support::GameTest {
 protected:
  HudLook() { EXPECT_EQ(StartGame(session()), ""); }
  engine::Node& At(const char* path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) session().RunFrame(1 / 60.0f);
  }
};

TEST_F(HudLook, EveryButtonIsOnScreenAndFingerSizedAtEverySize) {
  for (auto s : testing_support::kScreenSizes) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    session().scene.SetScreenSize(s.w, s.h);
    EXPECT_EQ(testing_support::ExpectButtonsFit(session().scene, At("Main/HUD"), s.w, s.h), 11)
        << "the seven main buttons and the limits, blueprint, remove and move tools";
  }
  // The power screen takes the main buttons' place.
  PowerMenuHandler::powerMenuHandler()->Open();
  for (auto s : testing_support::kScreenSizes) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    session().scene.SetScreenSize(s.w, s.h);
    EXPECT_EQ(testing_support::ExpectButtonsFit(session().scene, At("Main/HUD"), s.w, s.h), 0)
        << "the main buttons and the edit tools make way";
    EXPECT_EQ(testing_support::ExpectButtonsFit(session().scene, At("Main/PowerMenu"), s.w, s.h), 2)
        << "Buy and Close";
  }
  PowerMenuHandler::powerMenuHandler()->Close();
  EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf());
}

TEST_F(HudLook, BuyIsRefusedWithoutTheStarsAndTakesNoClick) {
  DataHandler& data = *DataHandler::Instance();
  PowerMenuHandler::powerMenuHandler()->Open();
  Frames(1);
  engine::Node& buy = At("Main/PowerMenu/Panel/BuyMoreButton");
  ASSERT_EQ(data.contractStars, 0);
  EXPECT_FALSE(PowerMenuHandler::powerMenuHandler()->CanBuyMore());
  EXPECT_FALSE(engine::Scene::IsEnabled(buy));
  const auto clicks = session().audio.PlayedCount();
  // A press on the refused button plays no click and changes nothing, but
  // the command it posts says why on the error pop-up.
  EXPECT_FALSE(session().scene.Press(buy));
  EXPECT_EQ(session().audio.PlayedCount(), clicks);
  EXPECT_EQ(data.powerUpgradesBought, 0);
  EXPECT_TRUE(At("Main/ErrorMenu").IsActiveSelf());
  EXPECT_EQ(At("Main/ErrorMenu/ErrorText").GetText(), "Not Enough<sprite=0>");

  data.contractStars = 1;  // the first upgrade's price
  Frames(1);
  EXPECT_TRUE(engine::Scene::IsEnabled(buy));
  EXPECT_TRUE(session().scene.Press(buy));
  EXPECT_EQ(session().audio.PlayedCount(), clicks + 1);
  EXPECT_EQ(data.powerUpgradesBought, 1);
  EXPECT_EQ(data.contractStars, 0);
  Frames(1);
  EXPECT_FALSE(engine::Scene::IsEnabled(buy)) << "the next one costs more than is left";
}

TEST_F(HudLook, TheErrorPopUpIsDrawnOpaque) {
  PowerMenuHandler::powerMenuHandler()->Open();
  PowerMenuHandler::powerMenuHandler()->BuyMoreButton();  // no stars: the handler says why
  Frames(30);  // past every tween, within the pop-up's time on screen
  engine::RenderCore core(session().content, 2048, nullptr);
  core.Begin({390, 844, 390, 844});
  core.BuildScene(session().scene);
  // The pop-up's red box, drawn with the colour's own alpha, and its text.
  const engine::Color red{0xb3, 0x36, 0x2f, 0xff};
  int boxes = 0;
  for (const engine::QuadInstance& q : core.ScreenPass().quads) {
    if (q.r == red.r && q.g == red.g && q.b == red.b) {
      EXPECT_EQ(q.a, red.a);
      ++boxes;
    }
  }
  EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace game
