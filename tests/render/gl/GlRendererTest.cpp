// The GL renderer's real pixels, drawn off-screen (surfaceless EGL on
// Mesa) and read back through its own screenshot.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ContentStore.h"
#include "engine/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "platform/offscreen/OffscreenGl.h"
#include "ReadFrame.h"

namespace {

// Draw passes these as both the pixel and the point size, so one point is one pixel and node
// offsets can be read as pixel positions.
constexpr int kW = 200, kH = 100;
constexpr engine::Color kBackground{0, 0, 255, 255};

// The renderer is made after the GL context and has to go before it. TearDown sees to that, and
// the member order agrees, since members are destroyed in reverse.
class GlRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    gl = platform::OffscreenGl::Create(kW, kH, &error);
    if (!gl) GTEST_SKIP() << "no off-screen GL here: " << error;
    renderer = engine::MakeGlRenderer(store);
  }
  // This runs after a skipped SetUp too, when the renderer is still null and reset does nothing.
  void TearDown() override { renderer.reset(); }

  // Draws one frame (world, then scene) and returns its pixels.
  engine::Image Draw(const engine::WorldCamera& camera, const engine::DrawList& list) {
    renderer->BeginFrame({kW, kH, kW, kH}, kBackground);
    renderer->DrawWorld(camera, list);
    renderer->DrawScene(scene);
    return testing_support::EndFrameAndRead(*renderer, "qs_gl_renderer_test.png");
  }
  static engine::Color At(const engine::Image& img, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * img.width + x) * 4;
    // A frame that could not be read back comes as an empty image; this turns the lookup into a
    // test failure instead of a read past the end.
    if (at + 4 > img.rgba.size()) {
      ADD_FAILURE() << "no pixel at " << x << ", " << y << " of a " << img.width << " x " << img.height << " frame";
      return {};
    }
    const std::uint8_t* p = &img.rgba[at];
    return {p[0], p[1], p[2], p[3]};
  }
  // Three levels of slack a channel allow for rounding; alpha is not compared.
  static void ExpectNear(engine::Color got, engine::Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
  }

  engine::ContentStore store{QS_RENDER_TEST_DATA};
  std::unique_ptr<platform::OffscreenGl> gl;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene scene{kW, kH};
};

TEST_F(GlRendererTest, WorldQuadsLandWhereTheCameraPutsThem) {
  // World x lands at pixel 100 + 10x and y at 50 - 10y. The quad at (0, 3), 4 by 2, therefore
  // covers x 80 to 120 and y 10 to 30. Were y flipped, it would light (100, 80), which is why that
  // pixel must stay background.
  engine::DrawList list;
  // Camera at the origin, 10 units high, so 10 pixels per unit.
  list.Add({engine::kNoSprite, 0, 3, 4, 2, 0, {255, 0, 0, 255}, 0});  // above the centre: y is up
  // Red is added both before and after the green quad, so neither first-drawn nor last-drawn order
  // could pass for layer order.
  list.Add({engine::kNoSprite, 5, 0, 2, 2, 0, {255, 0, 0, 255}, 0});
  list.Add({engine::kNoSprite, 5, 0, 2, 2, 0, {0, 255, 0, 255}, 1});  // same place, higher layer
  list.Add({engine::kNoSprite, 5, 0, 2, 2, 0, {255, 0, 0, 255}, 0});  // lower layer, added later
  auto img = Draw({0, 0, 5}, list);
  // Stops here on an empty or wrongly sized frame, before pixels are looked up.
  ASSERT_EQ(img.width, kW);
  ExpectNear(At(img, 100, 20), {255, 0, 0, 255}, "the quad at y = 3 is 30 pixels above the middle");
  ExpectNear(At(img, 100, 80), kBackground, "nothing below the middle");
  ExpectNear(At(img, 150, 50), {0, 255, 0, 255}, "the higher layer wins whatever the order added");
}

TEST_F(GlRendererTest, PicturesAreDrawnFromTheAtlasTheRightWayUp) {
  engine::DrawList list;
  // With the camera at x = 4, a world x lands at 100 + 10(x - 4): the tile covers 20 to 100, the
  // ore 100 to 180 and the two-colour picture 0 to 20. The badge starts at 180, so nothing
  // overlaps.
  list.Add({renderer->SpriteFor("Tiles/Tile1"), 0, 0, 8, 8, 0, {}, 0});
  list.Add({renderer->SpriteFor("Items/Ore"), 8, 0, 8, 8, 0, {}, 0});
  list.Add({renderer->SpriteFor("Tests/RedOverGreen"), -5, 0, 2, 8, 0, {}, 0});
  engine::Node* badge = scene.Root().CreateChild("Badge");
  badge->rect = {0, 0, 0, 0, 180, 20, 200, 80};
  badge->image = engine::ImagePart{"Tests/RedOverGreen", {}, true};
  auto img = Draw({4, 0, 5}, list);  // x from -6 to 14, 10 pixels per unit
  engine::Color tile = At(img, 60, 50);
  EXPECT_NEAR(tile.r, 92, 6) << "the floor tile's body";
  EXPECT_NEAR(tile.b, 122, 6);
  engine::Color ore = At(img, 140, 50);
  EXPECT_GT(ore.r, 220) << "the item's bright centre";
  EXPECT_LT(ore.b, 60);
  // The ore's quad begins at (100, 10), so this pixel lies inside the quad and shows the
  // background only through the picture's transparent corner.
  ExpectNear(At(img, 102, 12), kBackground, "the round item's clear corner");
  ExpectNear(At(img, 10, 25), {255, 0, 0, 255}, "world: the picture's top row on top");
  ExpectNear(At(img, 10, 75), {0, 255, 0, 255}, "world: its bottom row below");
  ExpectNear(At(img, 190, 25), {255, 0, 0, 255}, "screen: the picture's top row on top");
  ExpectNear(At(img, 190, 75), {0, 255, 0, 255}, "screen: its bottom row below");
}

TEST_F(GlRendererTest, TheSceneIsDrawnOverTheWorldAndScrollAreasClip) {
  engine::DrawList list;
  // Larger than the 20 by 10 units in view, so red, not the background, shows wherever the scene
  // leaves a pixel uncovered.
  list.Add({engine::kNoSprite, 0, 0, 100, 100, 0, {255, 0, 0, 255}, 0});
  engine::Node* panel = scene.Root().CreateChild("Panel");
  panel->rect = {0, 0, 0, 0, 0, 0, 100, 50};
  panel->image = engine::ImagePart{"", {0, 255, 0, 255}, true};
  // The scroll part is what makes the panel clip: the inner node asks for x 50 to 180 and y 25 to
  // 90 but shows only up to x 100 and y 50.
  panel->scroll.emplace();
  engine::Node* inner = panel->CreateChild("Inner");
  inner->rect = {0, 0, 0, 0, 50, 25, 180, 90};  // reaches out of the panel
  inner->image = engine::ImagePart{"", {255, 255, 255, 255}, true};
  auto img = Draw({0, 0, 5}, list);
  ExpectNear(At(img, 10, 10), {0, 255, 0, 255}, "the panel over the world");
  ExpectNear(At(img, 80, 40), {255, 255, 255, 255}, "its content inside it");
  ExpectNear(At(img, 150, 40), {255, 0, 0, 255}, "its content cut at its edge");
  ExpectNear(At(img, 80, 70), {255, 0, 0, 255}, "and below it");
}

TEST_F(GlRendererTest, TextIsDrawnInsideItsBox) {
  engine::Node* label = scene.Root().CreateChild("Label");
  label->rect = {0, 0, 0, 0, 20, 20, 180, 80};
  label->text = engine::TextPart{"Quillspark", 30, {255, 255, 255, 255}, engine::TextAlign::Center, false};
  auto img = Draw({0, 0, 5}, {});
  int lit = 0, outside = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Red alone tells letters from background, which has none; faint edge pixels count as
      // neither.
      bool white = At(img, x, y).r > 200;
      bool inBox = x >= 20 && x < 180 && y >= 20 && y < 80;
      lit += white && inBox;
      outside += white && !inBox;
    }
  }
  EXPECT_GT(lit, 300) << "the letters have ink";
  EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, DrawsTheSameAfterTheContextIsRestored) {
  engine::DrawList list;
  engine::SpriteId ore = renderer->SpriteFor("Items/Ore");
  list.Add({ore, 0, 0, 8, 8, 0, {}, 0});
  auto before = Draw({0, 0, 5}, list);
  // The context is still alive here, so only the renderer's own restoring path is run. The list is
  // then drawn again with the old sprite id, which must still name the same picture, and the
  // frames must match byte for byte.
  renderer->OnContextRestored();
  EXPECT_EQ(renderer->SpriteFor("Items/Ore"), ore);
  auto after = Draw({0, 0, 5}, list);
  EXPECT_EQ(before.rgba, after.rgba);
}

}  // namespace
