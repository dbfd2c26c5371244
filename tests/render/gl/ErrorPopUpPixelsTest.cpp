// The game's error pop-up in real pixels: the power screen asked to buy
// without stars, drawn by the GL renderer off-screen at phone sizes. The
// frames are kept as PNGs (QS_SHOT_DIR) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/scene/MainScene.h"
#include "game/core/Session.h"
#include "game/grid/CameraView.h"
#include "game/scene/WorldDrawing.h"
#include "game/screens/PowerMenuHandler.h"
#include "platform/offscreen/OffscreenGl.h"
#include "support/GameFixture.h"

namespace {

TEST(ErrorPopUpPixels, TheRefusalIsOnScreenAtPhoneSizes) {
  const struct {
    int w, h, scale;
  } screens[] = {{320, 568, 2}, {390, 844, 3}, {844, 390, 3}};
  for (auto s : screens) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    std::string error;
    auto gl = platform::OffscreenGl::Create(s.w * s.scale, s.h * s.scale, &error);
    if (!gl) GTEST_SKIP() << "no off-screen GL here: " << error;
    testing_support::TempDir dir;
    game::SessionOptions options = testing_support::TestOptions(dir.Path());
    options.screenWidth = static_cast<float>(s.w);
    options.screenHeight = static_cast<float>(s.h);
    game::Session session(options);
    ASSERT_EQ(game::StartGame(session), "");
    game::PowerMenuHandler::powerMenuHandler()->Open();
    game::PowerMenuHandler::powerMenuHandler()->BuyMoreButton();  // no stars: the handler says why
    for (int i = 0; i < 30; ++i) session.RunFrame(1 / 60.0f);

    auto renderer = engine::MakeGlRenderer(session.content);
    game::WorldDrawing drawing(*renderer, &session);
    engine::DrawList world;
    drawing.Build(world);
    renderer->BeginFrame({s.w * s.scale, s.h * s.scale, static_cast<float>(s.w), static_cast<float>(s.h)}, {24, 30, 38, 255});
    renderer->DrawWorld(session.Get<game::CameraView>().camera, world);
    renderer->DrawScene(session.scene);
    const std::string name = "power-error-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
    std::filesystem::create_directories(QS_SHOT_DIR);
    const auto file = std::filesystem::path(QS_SHOT_DIR) / name;
    ASSERT_TRUE(renderer->SaveScreenshot(file, &error)) << error;
    renderer->EndFrame();
    auto bytes = engine::ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    auto image = engine::DecodeImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    ASSERT_TRUE(image);
    // A corner of the 300 x 72 red box under the top bar (76 points down),
    // clear of its text.
    const int x = (s.w / 2 - 140) * s.scale, y = (76 + 6) * s.scale;
    const std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
    EXPECT_GT(p[0], 150) << "red of the pop-up";
    EXPECT_LT(p[1], 80);
    EXPECT_LT(p[2], 80);
  }
}

}  // namespace
