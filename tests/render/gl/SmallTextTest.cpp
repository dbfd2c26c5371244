// Small labels on a 1x screen: the word drawn at 10 points, one pixel per
// point, must look like the same word drawn eight times larger and shrunk
// by averaging (what an ideal rasteriser gives). A stem that breaks ("i"
// drawn as ":") or a counter that closes ("o" drawn as "c") shows up as a
// column whose ink is far from the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/ContentStore.h"
#include "engine/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "platform/offscreen/OffscreenGl.h"
#include "ReadFrame.h"

namespace {

constexpr int kBoxW = 80, kBoxH = 20, kFine = 8;

class SmallTextTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    gl = platform::OffscreenGl::Create(kBoxW * kFine, kBoxH * kFine, &error);
    if (!gl) GTEST_SKIP() << "no off-screen GL here: " << error;
    renderer = engine::MakeGlRenderer(store);
    label = scene.Root().CreateChild("Label");
    label->rect = {0, 0, 1, 1, 0, 0, 0, 0};
  }
  void TearDown() override { renderer.reset(); }

  // The word in white on black at `scale` pixels per point, as grey levels
  // 0..1, one row after the other.
  std::vector<float> Draw(const std::string& word, int scale) {
    label->text = engine::TextPart{word, 10, {255, 255, 255, 255}, engine::TextAlign::Center, false};
    const int w = kBoxW * scale, h = kBoxH * scale;
    renderer->BeginFrame({w, h, static_cast<float>(kBoxW), static_cast<float>(kBoxH)}, {0, 0, 0, 255});
    renderer->DrawScene(scene);
    const std::optional<engine::Image> image = testing_support::EndFrameAndRead(*renderer, "qs_small_text_test.png");
    std::vector<float> grey(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = image->rgba[i * 4] / 255.0f;
    return grey;
  }

  // The large drawing averaged down to one value per point.
  static std::vector<float> Shrink(const std::vector<float>& fine) {
    std::vector<float> coarse(static_cast<std::size_t>(kBoxW) * kBoxH, 0);
    for (int y = 0; y < kBoxH * kFine; ++y) {
      for (int x = 0; x < kBoxW * kFine; ++x) {
        coarse[static_cast<std::size_t>(y / kFine) * kBoxW + x / kFine] +=
            fine[static_cast<std::size_t>(y) * kBoxW * kFine + x] / (kFine * kFine);
      }
    }
    return coarse;
  }

  engine::ContentStore store{QS_RENDER_TEST_DATA};
  std::unique_ptr<platform::OffscreenGl> gl;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene scene{kBoxW, kBoxH};
  engine::Node* label = nullptr;
};

TEST_F(SmallTextTest, TenPointLabelsAtOneXMatchTheWordDrawnLarge) {
  for (const std::string word : {"Build", "Contracts", "Factories", "Research"}) {
    SCOPED_TRACE(word);
    const std::vector<float> small = Draw(word, 1);
    const std::vector<float> reference = Shrink(Draw(word, kFine));
    // Ink per column, compared column by column; each letter is a few
    // columns wide, so a lost stem or a closed bowl moves its column's ink.
    float worstColumn = 0, totalInk = 0;
    int worstAt = -1;
    for (int x = 0; x < kBoxW; ++x) {
      float got = 0, want = 0;
      for (int y = 0; y < kBoxH; ++y) {
        got += small[static_cast<std::size_t>(y) * kBoxW + x];
        want += reference[static_cast<std::size_t>(y) * kBoxW + x];
      }
      totalInk += want;
      if (std::abs(got - want) > worstColumn) {
        worstColumn = std::abs(got - want);
        worstAt = x;
      }
    }
    EXPECT_GT(totalInk, 20) << "the reference shows the word";
    EXPECT_LT(worstColumn, 1.5f) << "column " << worstAt << " has " << worstColumn << " pixels of ink too much or too little";
  }
}

}  // namespace
