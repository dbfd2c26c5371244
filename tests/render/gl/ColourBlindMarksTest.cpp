// The marks that tell the editing modes' tiles and the contract menu's
// progress apart, in real pixels, as players with the common dichromacies
// see them: each pair of marks that a screen may show must stay clearly
// apart under simulated deuteranopia, protanopia and tritanopia (and in
// greyscale), in the authored palette and the high-contrast one. The
// figures are printed, and the frames kept (QS_SHOT_DIR) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/core/Command.h"
#include "game/core/Session.h"
#include "game/grid/CameraView.h"
#include "game/grid/GridData.h"
#include "game/grid/Tile.h"
#include "game/scene/MainScene.h"
#include "game/scene/WorldDrawing.h"
#include "game/screens/ContractMenuHandler.h"
#include "game/screens/OptionsCommands.h"
#include "game/simulation/ContractData.h"
#include "game/simulation/DataHandler.h"
#include "platform/offscreen/OffscreenGl.h"
#include "render/gl/ReadFrame.h"
#include "support/ColourVision.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace {

using testing_support::kVisions;
using testing_support::MeanDeltaE;
using testing_support::NameOf;
using testing_support::PixelBox;
using testing_support::Vision;

// Two marks a player must tell apart read as different at a glance.
constexpr double kLeastDifference = 10;

constexpr int kWidth = 390, kHeight = 844, kScale = 2;

struct Frame {
  engine::Image image;
  PixelBox Box(const engine::Scene& scene, const engine::Node& node) const {
    const engine::Rect r = scene.RectOf(node);
    return {static_cast<int>(r.x * kScale) + 1, static_cast<int>(r.y * kScale) + 1, static_cast<int>(r.w * kScale) - 2,
            static_cast<int>(r.h * kScale) - 2};
  }
};

class ColourBlindMarks : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string error;
    gl_ = platform::OffscreenGl::Create(kWidth * kScale, kHeight * kScale, &error);
    if (!gl_) GTEST_SKIP() << "no off-screen GL here: " << error;
    game::SessionOptions options = testing_support::TestOptions(dir_.Path());
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    session_ = std::make_unique<game::Session>(options);
    ASSERT_EQ(game::StartGame(*session_), "");
    testing_support::DismissWelcomeMenu(*session_);
    // The switch as the options menu posts it.
    ASSERT_TRUE(game::DoCommand(*session_, game::SetSwitch{game::SetSwitch::Which::HighContrast, HighContrast()}).done);
  }
  bool HighContrast() const { return GetParam(); }
  std::string Palette() const { return HighContrast() ? "high-contrast" : "normal"; }

  Frame Draw(const std::string& name) {
    auto renderer = engine::MakeGlRenderer(session_->content);
    game::WorldDrawing drawing(*renderer, session_.get());
    engine::DrawList world;
    drawing.Build(world);
    renderer->BeginFrame({kWidth * kScale, kHeight * kScale, kWidth, kHeight}, {24, 30, 38, 255});
    renderer->DrawWorld(session_->Get<game::CameraView>().camera, world);
    renderer->DrawScene(session_->scene);
    std::filesystem::create_directories(QS_SHOT_DIR);
    const auto keep = std::filesystem::path(QS_SHOT_DIR) / (name + "-" + Palette() + ".png");
    std::string error;
    EXPECT_TRUE(renderer->SaveScreenshot(keep, &error)) << error;
    return {testing_support::EndFrameAndRead(*renderer, name + ".png")};
  }

  // The screen box of the tile at `key`, a pixel in from its edges.
  PixelBox TileBox(game::TileKey key) const {
    const engine::WorldCamera& camera = session_->Get<game::CameraView>().camera;
    const float x = static_cast<float>(key.first), y = static_cast<float>(key.second);
    const engine::Point a = camera.WorldToScreen({x - 0.5f, y + 0.5f}, kWidth, kHeight);
    const engine::Point b = camera.WorldToScreen({x + 0.5f, y - 0.5f}, kWidth, kHeight);
    return {static_cast<int>(a.x * kScale) + 1, static_cast<int>(a.y * kScale) + 1,
            static_cast<int>((b.x - a.x) * kScale) - 2, static_cast<int>((b.y - a.y) * kScale) - 2};
  }

  // Checks every pair and prints the figures, one line a pair.
  void ExpectApart(const std::string& what, const std::vector<std::pair<std::string, PixelBox>>& marks,
                   const engine::Image& image) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
      for (std::size_t j = i + 1; j < marks.size(); ++j) {
        std::string line = Palette() + " " + what + " " + marks[i].first + "/" + marks[j].first + ":";
        for (Vision vision : kVisions) {
          const double d = MeanDeltaE(image, marks[i].second, image, marks[j].second, vision);
          char figure[48];
          std::snprintf(figure, sizeof figure, " %s %.1f", NameOf(vision), d);
          line += figure;
          EXPECT_GE(d, kLeastDifference) << Palette() << " " << what << " " << marks[i].first << " against "
                                         << marks[j].first << " under " << NameOf(vision);
        }
        std::printf("colour-vision %s\n", line.c_str());
      }
    }
  }

  testing_support::TempDir dir_;
  std::unique_ptr<platform::OffscreenGl> gl_;
  std::unique_ptr<game::Session> session_;
};

// The four highlights side by side on empty floor of one checker colour,
// in a row of their own and in a row that carries wiring labels (where
// the shape sits smaller in the tile's lower half).
TEST_P(ColourBlindMarks, TheEditingHighlightsDifferByShapeAsWellAsColour) {
  const engine::WorldCamera& camera = session_->Get<game::CameraView>().camera;
  const int cx = static_cast<int>(std::lround(camera.x)), cy = static_cast<int>(std::lround(camera.y));
  const char* names[] = {"place", "remove", "wired-in", "wired-out"};
  for (bool labelled : {false, true}) {
    std::vector<std::pair<std::string, PixelBox>> marks;
    for (int i = 0; i < 4; ++i) {
      const game::TileKey key{cx - 3 + 2 * i, cy + (labelled ? -2 : 2)};
      game::Tile* tile = game::GridData::GetTile(key);
      ASSERT_NE(tile, nullptr);
      ASSERT_TRUE(tile->GetBuildingID().IsEmpty()) << "the row must be bare floor";
      switch (i) {
        case 0: tile->SetGreenHighLight(); break;
        case 1: tile->SetRedHighLight(); break;
        case 2: tile->SetBlueHighLight(); break;
        default: tile->SetOrangeHighLight(); break;
      }
      if (labelled) tile->ShowText("3");
      marks.emplace_back(names[i], TileBox(key));
    }
    const Frame frame = Draw(std::string("marks") + (labelled ? "-labelled" : ""));
    ExpectApart(labelled ? "labelled highlight" : "highlight", marks, frame.image);
  }
}

// A contract's entries, one with enough in the main warehouse and one
// without: their badges (a tick, a cross) must differ for everyone.
TEST_P(ColourBlindMarks, TheContractProgressBadgesDifferByShapeAsWellAsColour) {
  constexpr int kItem = 40;
  game::DataHandler& data = *game::DataHandler::Instance();
  data.contractData = {game::ContractData({{kItem, 10}}, 3, 100), game::ContractData({{kItem, 100}}, 1, 10),
                       game::ContractData({{kItem, 1}}, 1, 10), game::ContractData({}, 2, 0)};
  data.warehouseInventory.AddToInventory(kItem, 12);
  game::ContractMenuHandler& menu = *session_->Find<game::ContractMenuHandler>();
  menu.Open();
  for (int i = 0; i < 30; ++i) session_->RunFrame(1 / 60.0f);
  const Frame frame = Draw("contract-badges");
  const engine::Node& root = session_->scene.Root();
  const engine::Node* enough = root.FindPath("Main/ContractMenu/Menu/Slots/Slot0/Scroller/Content/Items/Item0/Mark");
  const engine::Node* lacking = root.FindPath("Main/ContractMenu/Menu/Slots/Slot1/Scroller/Content/Items/Item0/Mark");
  ASSERT_NE(enough, nullptr);
  ASSERT_NE(lacking, nullptr);
  ExpectApart("contract badge", {{"enough", frame.Box(session_->scene, *enough)}, {"lacking", frame.Box(session_->scene, *lacking)}},
              frame.image);
}

INSTANTIATE_TEST_SUITE_P(Palettes, ColourBlindMarks, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "HighContrast" : "Normal"; });

}  // namespace
