/*
 * Feeds draw lists, node trees and single quads to the render core and reads back the quads it
 * produced, without drawing them anywhere. World tests go through BuildWorld and WorldPass, screen
 * tests through BuildScene or AddScreenQuad and ScreenPass. Begin starts each frame and must come
 * before the building calls; the fixture makes the first such call itself. Most expected numbers
 * follow from the 390 x 844 view.
 */
#include <gtest/gtest.h>

#include "engine/ContentStore.h"
#include "engine/Scene.h"
#include "engine/render/RenderCore.h"

namespace {

using engine::Color;
using engine::QuadInstance;

// The store is declared before the core because members are built in that order and the core's
// constructor takes the store.
class RenderCoreTest : public testing::Test {
 protected:
  RenderCoreTest() : store(QS_RENDER_TEST_DATA), core(store, 2048, nullptr) {
    core.Begin({780, 1688, 390, 844});
  }
  engine::ContentStore store;
  engine::RenderCore core;
};

TEST_F(RenderCoreTest, PicturesLoadOnceByPathAndMissingOnesAreMarked) {
  engine::SpriteId tile = core.SpriteFor("Tiles/Tile1");
  EXPECT_TRUE(core.IsLoaded(tile));
  EXPECT_EQ(core.SpriteFor("Tiles/Tile1"), tile);
  EXPECT_EQ(core.RegionOf(tile).w, 64);
  // A missing picture still gets an id of its own, distinct from kNoSprite, so callers must ask
  // IsLoaded to learn whether there is a picture behind it.
  engine::SpriteId missing = core.SpriteFor("Tiles/NoSuchTile");
  EXPECT_NE(missing, engine::kNoSprite);
  EXPECT_FALSE(core.IsLoaded(missing));
  EXPECT_EQ(core.SpriteFor(""), engine::kNoSprite);
  EXPECT_FALSE(core.IsLoaded(9999));
}

TEST_F(RenderCoreTest, WorldQuadsAreCulledAndDrawnByLayer) {
  engine::DrawList list;
  engine::SpriteId tile = core.SpriteFor("Tiles/Tile1");
  // Camera at (10, 10) with 5 units up and down: the view's height is
  // 10 units and its width 10 * 390 / 844.
  engine::WorldCamera camera{10, 10, 5};
  list.Add({tile, 10, 10, 1, 1, 0, {}, 2});          // in view, top layer
  list.Add({tile, 11, 10, 1, 1, 0, {}, 0});          // in view, bottom layer
  list.Add({tile, 30, 10, 1, 1, 0, {}, 0});          // far right: culled
  list.Add({tile, 10, 15.4f, 1, 1, 0, {}, 1});       // overlaps the top edge: kept
  list.Add({tile, 10, 10, 1, 1, 0, {0, 0, 0, 0}, 1});  // clear: skipped
  list.Add({tile, 12, 10, 1, 1, 0, {}, 0});          // bottom layer, after the other
  core.BuildWorld(camera, list);
  const auto& quads = core.WorldPass().quads;
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].cx, 11);
  EXPECT_EQ(quads[1].cx, 12) << "added order kept within a layer";
  EXPECT_EQ(quads[2].cy, 15.4f);
  EXPECT_EQ(quads[3].cx, 10);
  EXPECT_EQ(core.WorldPass().runs.size(), 1u) << "one texture page, one draw";
  // Pictures are stored top row first and the world has y up.
  EXPECT_GT(quads[0].v0, quads[0].v1);
  // The camera centre lands in the middle of clip space.
  const auto& pass = core.WorldPass();
  // World y 10 maps to 0 and the top edge, 15, maps to 1, which makes scaleY 0.2 and offsetY -2.
  EXPECT_FLOAT_EQ(10 * pass.scaleY + pass.offsetY, 0);
  EXPECT_FLOAT_EQ(15 * pass.scaleY + pass.offsetY, 1);
}

TEST_F(RenderCoreTest, RotationIsCarriedPerQuad) {
  engine::DrawList list;
  // The angle is in degrees. The half sizes stay those of the unturned 2 x 1 quad, and only the
  // cosine and sine carry the turn. A quad without a sprite is still drawn.
  list.Add({engine::kNoSprite, 0, 0, 2, 1, 90, {}, 0});
  core.BuildWorld({0, 0, 5}, list);
  const QuadInstance& q = core.WorldPass().quads.at(0);
  EXPECT_NEAR(q.cosA, 0, 1e-6);
  EXPECT_NEAR(q.sinA, 1, 1e-6);
  EXPECT_EQ(q.halfW, 1);
  EXPECT_EQ(q.halfH, 0.5f);
}

TEST_F(RenderCoreTest, SteadyFramesReuseTheirMemory) {
  engine::DrawList list;
  // Positions run over x 0 to 63 and y 0 to 78, all inside a view reaching about 37 units sideways
  // and 80 up and down from (32, 32). Nothing is culled, so the count stays at 5000.
  for (int i = 0; i < 5000; ++i) list.Add({engine::kNoSprite, static_cast<float>(i % 64), static_cast<float>(i / 64), 1, 1, 0, {}, static_cast<std::int16_t>(i % 3)});
  core.BuildWorld({32, 32, 80}, list);
  // Taken after the first build has grown the vector. An equal pointer after three more frames
  // means the storage was not reallocated.
  const QuadInstance* data = core.WorldPass().quads.data();
  for (int frame = 0; frame < 3; ++frame) {
    core.Begin({780, 1688, 390, 844});
    core.BuildWorld({32, 32, 80}, list);
  }
  EXPECT_EQ(core.WorldPass().quads.data(), data);
  EXPECT_EQ(core.WorldPass().quads.size(), 5000u);
}

class ScenePassTest : public RenderCoreTest {
 protected:
  // Adds a child with a plain coloured image. With all anchors at 0 the offsets count from one
  // corner of the parent, so r is in the parent's coordinates, with y growing downwards.
  engine::Node* Box(engine::Node& parent, const char* name, engine::Rect r, Color c = {}) {
    engine::Node* n = parent.CreateChild(name);
    n->rect.anchorMinX = n->rect.anchorMinY = n->rect.anchorMaxX = n->rect.anchorMaxY = 0;
    n->rect.offsetMinX = r.x;
    n->rect.offsetMinY = r.y;
    n->rect.offsetMaxX = r.x + r.w;
    n->rect.offsetMaxY = r.y + r.h;
    n->image = engine::ImagePart{"", c, true};
    return n;
  }
  // Begins a new frame, so quads of an earlier call do not pile up. The result refers to the
  // core's own storage and changes with the next Paint; a test that must keep it takes a copy.
  const std::vector<QuadInstance>& Paint() {
    core.Begin({780, 1688, 390, 844});
    core.BuildScene(scene);
    return core.ScreenPass().quads;
  }
  engine::Scene scene{390, 844};
};

TEST_F(ScenePassTest, DrawsShownNodesInTreeOrder) {
  engine::Node* back = Box(scene.Root(), "Back", {0, 0, 100, 100}, {10, 0, 0, 255});
  Box(*back, "Child", {10, 10, 20, 20}, {20, 0, 0, 255});
  Box(scene.Root(), "Front", {0, 0, 50, 50}, {30, 0, 0, 255});
  Box(scene.Root(), "Hidden", {0, 0, 50, 50}, {40, 0, 0, 255})->Hide();
  // A parent comes before its children, and siblings follow in the order they were created. The
  // child's centre is 10 + 20 / 2 = 20, since its parent starts at 0.
  const auto& quads = Paint();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].r, 10);
  EXPECT_EQ(quads[1].r, 20);
  EXPECT_EQ(quads[2].r, 30);
  EXPECT_FLOAT_EQ(quads[1].cx, 20);
  EXPECT_FLOAT_EQ(quads[1].halfW, 10);
}

TEST_F(ScenePassTest, FadesMultiplyDownTheTreeAndHiddenNodesFadeOut) {
  engine::Node* panel = Box(scene.Root(), "Panel", {0, 0, 100, 100});
  Box(*panel, "Inner", {0, 0, 10, 10}, {255, 255, 255, 128});
  panel->fade = 0.5f;
  auto quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  // The panel's own 255 * 0.5 rounds to 128. The inner box combines its colour's alpha with the
  // parent's fade: 128 * 0.5 = 64.
  EXPECT_EQ(quads[0].a, 128);
  EXPECT_EQ(quads[1].a, 64);

  // Hiding through a trigger turns the node off at once but keeps drawing
  // it while its tween runs.
  panel->animator.emplace();
  panel->animator->triggers["Close"] = {{"", false, 0.2f}};
  // Back to full, so the tween starts at 1. After 0.1 of its 0.2 seconds the panel is at half,
  // about 128; the next step takes it past the end and both boxes vanish.
  panel->fade = 1;
  scene.FireTrigger(*panel, "Close");
  scene.Update(0.1f);
  quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].a, 128, 1);
  scene.Update(0.2f);
  EXPECT_TRUE(Paint().empty());
}

// A button and what is on it: darker while held, see-through while its
// action would be refused, as it is otherwise.
TEST_F(ScenePassTest, ButtonsLookPressedOrRefused) {
  engine::Node* button = Box(scene.Root(), "Button", {0, 0, 100, 50}, {200, 100, 50, 255});
  button->button.emplace();
  Box(*button, "Icon", {10, 10, 20, 20}, {100, 200, 250, 255});
  bool enabled = true;
  // Captured by reference, so setting the local in the loop changes the button's answer.
  button->button->enabledWhen = [&enabled] { return enabled; };
  // Pressed scales the colours by 0.7 and leaves alpha alone: 200 becomes 140. Refused keeps the
  // colours and scales alpha by 0.4: 255 becomes 102. When both hold, refused wins and nothing is
  // darkened. The icon changes along with its button.
  const struct {
    const char* look;
    bool pressed, enabled;
    Color face, icon;
  } looks[] = {
      {"free", false, true, {200, 100, 50, 255}, {100, 200, 250, 255}},
      {"pressed", true, true, {140, 70, 35, 255}, {70, 140, 175, 255}},
      {"refused", false, false, {200, 100, 50, 102}, {100, 200, 250, 102}},
      {"refused while held", true, false, {200, 100, 50, 102}, {100, 200, 250, 102}},
  };
  for (const auto& l : looks) {
    SCOPED_TRACE(l.look);
    button->button->pressed = l.pressed;
    enabled = l.enabled;
    scene.Update(0);
    const auto& quads = Paint();
    ASSERT_EQ(quads.size(), 2u);
    const Color got[2] = {{quads[0].r, quads[0].g, quads[0].b, quads[0].a}, {quads[1].r, quads[1].g, quads[1].b, quads[1].a}};
    const Color want[2] = {l.face, l.icon};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(got[i].r, want[i].r) << i;
      EXPECT_EQ(got[i].g, want[i].g) << i;
      EXPECT_EQ(got[i].b, want[i].b) << i;
      EXPECT_EQ(got[i].a, want[i].a) << i;
    }
  }
}

TEST_F(ScenePassTest, ScrollAreasClipTheirContent) {
  engine::Node* list = Box(scene.Root(), "List", {100, 100, 200, 100});
  // Without an image the list draws no quad of its own, so the count below covers its entries
  // only.
  list->image.reset();
  list->scroll.emplace();
  list->scroll->scrollY = 30;
  Box(*list, "Entry", {0, 0, 200, 60});     // y 70..130 after scrolling: the top 30 cut
  Box(*list, "Gone", {0, 200, 200, 60});    // wholly below: not drawn
  const auto& quads = Paint();
  ASSERT_EQ(quads.size(), 1u);
  const QuadInstance& q = quads[0];
  EXPECT_FLOAT_EQ(q.cy - q.halfH, 100);
  EXPECT_FLOAT_EQ(q.cy + q.halfH, 130);
}

TEST_F(ScenePassTest, ClippingCutsTheTextureWithTheQuad) {
  engine::Rect clip{0, 0, 50, 100};
  core.AddScreenQuad({0, 0, 100, 100}, core.SpriteFor("Tiles/Tile1"), {}, clip);
  const auto& region = core.RegionOf(core.SpriteFor("Tiles/Tile1"));
  // The clip keeps the left 50 of 100 units, a half width of 25. The right texture edge moves to
  // the middle of the region, while v1 stays because the height is not cut.
  const QuadInstance& q = core.ScreenPass().quads.at(0);
  EXPECT_FLOAT_EQ(q.halfW, 25);
  EXPECT_NEAR(q.u1, (region.u0 + region.u1) / 2.0, 1) << "half the quad, half the picture";
  EXPECT_EQ(q.v1, region.v1);
}

TEST_F(ScenePassTest, TextBecomesGlyphsAndSpriteTagsBecomePictures) {
  // Letter quads need a font from the machine, so the test is skipped where none is found.
  if (!core.TextFont().Loaded()) GTEST_SKIP() << "no font installed";
  engine::Node* label = Box(scene.Root(), "Label", {0, 0, 300, 40});
  label->image.reset();
  label->text = engine::TextPart{"<sprite=0> 12", 20, {255, 0, 0, 255}, engine::TextAlign::Left, false};
  const auto& quads = Paint();
  // The space only advances the position and adds no quad.
  ASSERT_EQ(quads.size(), 3u);  // the star, '1', '2'
  EXPECT_EQ(quads[0].mode, engine::kQuadPicture) << "glyph picture (its stand-in here)";
  EXPECT_EQ(quads[0].r, 255);
  EXPECT_EQ(quads[0].g, 255) << "picture glyphs keep their own colours";
  EXPECT_EQ(quads[1].mode, engine::kQuadDistance);
  EXPECT_EQ(quads[1].g, 0) << "letters take the text colour";
}

TEST_F(ScenePassTest, SlidersShowTheirValue) {
  engine::Node* s = Box(scene.Root(), "Slider", {0, 0, 228, 28});
  s->image.reset();
  // Value 5 in the range 0 to 10. The 28-wide knob leaves 200 units of travel in 228, so its
  // centre is at 14 + 100 = 114.
  s->slider = engine::SliderPart{5, 0, 10, false, nullptr};
  const auto& quads = Paint();
  ASSERT_FALSE(quads.empty());
  EXPECT_FLOAT_EQ(quads.back().cx, 114) << "the knob, drawn last, sits at the value";
  EXPECT_FLOAT_EQ(quads.back().halfW * 2, 28);
}

TEST_F(ScenePassTest, RoundedBoxesKeepTheirCornersAtAnySize) {
  for (engine::Rect r : {engine::Rect{10, 10, 200, 50}, engine::Rect{0, 0, 30, 300}}) {
    core.Begin({780, 1688, 390, 844});
    core.AddScreenQuad(r, core.SpriteFor("@rounded"), {}, {0, 0, 390, 844});
    const auto& quads = core.ScreenPass().quads;
    // Four corners, four edges and a middle. Corners keep a fixed size while the other pieces
    // stretch; the summed areas would differ from the box if a piece were missing or too large.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_FLOAT_EQ(quads[0].halfW * 2, engine::kRoundedPoints) << "top-left corner";
    EXPECT_FLOAT_EQ(quads[0].halfH * 2, engine::kRoundedPoints);
    float area = 0;
    for (const auto& q : quads) area += 4 * q.halfW * q.halfH;
    EXPECT_FLOAT_EQ(area, r.w * r.h) << "the pieces tile the box";
  }
  // A box thinner than two corners gets half its height as the radius.
  core.Begin({780, 1688, 390, 844});
  // At a height of 8 the radius is 4, so the top and bottom corners meet and the middle row
  // disappears: three columns by two rows leave 6 quads.
  core.AddScreenQuad({0, 0, 100, 8}, core.SpriteFor("@rounded"), {}, {0, 0, 390, 844});
  EXPECT_EQ(core.ScreenPass().quads.size(), 6u);
  EXPECT_FLOAT_EQ(core.ScreenPass().quads[0].halfW * 2, 4);
}

}  // namespace
