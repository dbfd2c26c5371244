// A steady frame of the full factory allocates nothing: the global
// operator new of this test program counts while a frame is being built.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ContentStore.h"
#include "engine/Scene.h"
#include "engine/render/RenderCore.h"


namespace {

TEST(SteadyFrame, BuildsWithoutAllocating) {
  engine::ContentStore store(QS_RENDER_TEST_DATA);
  engine::RenderCore core(store, 2048, nullptr);
  engine::DrawList list;
  engine::SpriteId tile = core.SpriteFor("Tiles/Tile1"), item = core.SpriteFor("Items/Ore");
  engine::Scene scene(844, 390);
  for (int i = 0; i < 8; ++i) {
    engine::Node* n = scene.Root().CreateChild("Label");
    n->rect = {0, 0, 1, 0, 10, 40.0f * i, -10, 40.0f * i + 36};
    n->image = engine::ImagePart{i % 2 ? "@rounded" : "", {20, 30, 40, 200}, true};
    n->text = engine::TextPart{"<sprite=1> 12.5K   <sprite=0> 1,250  Factory", 18, {}, engine::TextAlign::Left, false};
  }
  engine::Node* list2 = scene.Root().CreateChild("List");
  list2->scroll.emplace();
  list2->CreateChild("Entry")->image = engine::ImagePart{"Tiles/Tile2", {}, true};
  auto frame = [&](float t) {
    list.Clear();
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) list.Add({tile, float(x), float(y), 1, 1, 0, {}, 0});
    }
    for (int i = 0; i < 12288; ++i) list.Add({item, float(i % 64) + t, float(i / 192), 0.3f, 0.3f, 45, {}, 1});
    core.Begin({2532, 1170, 844, 390});
    core.BuildWorld({32, 32, 34}, list);
    core.BuildScene(scene);
  };
  frame(0);  // the first frame loads pictures, bakes glyphs and sizes buffers
  testing_support::countingAllocations = true;
  for (int i = 1; i <= 3; ++i) frame(0.1f * i);
  testing_support::countingAllocations = false;
  EXPECT_EQ(testing_support::allocationsCounted.load(), 0);
  EXPECT_GT(core.WorldPass().quads.size(), 16000u);
}

}  // namespace
