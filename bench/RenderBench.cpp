// The CPU side of a frame of the full factory: 4,096 tiles and 12,288
// items through the world pass, a HUD through the screen pass. The GPU
// side is measured by the render demo's --bench mode.
#include <benchmark/benchmark.h>

#include "engine/ContentStore.h"
#include "engine/Scene.h"
#include "engine/render/RenderCore.h"

namespace {

constexpr char kTestPictures[] = QS_ASSETS_DIR "/../tests/render/data";

void FillFactory(engine::DrawList& list, engine::RenderCore& core, float t) {
  list.Clear();
  engine::SpriteId tiles[2] = {core.SpriteFor("Tiles/Tile1"), core.SpriteFor("Tiles/Tile2")};
  engine::SpriteId item = core.SpriteFor("Items/Ore");
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) list.Add({tiles[(x + y) % 2], float(x), float(y), 1, 1, 0, {}, 0});
  }
  for (int i = 0; i < 12288; ++i) list.Add({item, float((i / 64) % 64) * 0.33f + t, float(i % 64), 0.3f, 0.3f, 0, {}, 1});
}

void Hud(engine::Scene& scene) {
  for (int i = 0; i < 12; ++i) {
    engine::Node* n = scene.Root().CreateChild("Label" + std::to_string(i));
    n->rect = {0, 0, 1, 0, 10, 40.0f * i, -10, 40.0f * i + 36};
    n->image = engine::ImagePart{"", {20, 30, 40, 200}, true};
    n->text = engine::TextPart{"<sprite=1> 12.5K   <sprite=0> 1,250  Factory " + std::to_string(i), 18, {}, engine::TextAlign::Left, false};
  }
}

void BM_FullFactoryFrame(benchmark::State& state) {
  engine::ContentStore store(kTestPictures);
  engine::RenderCore core(store, 2048, nullptr);
  engine::DrawList list;
  list.Reserve(4096 + 12288);
  engine::Scene scene(844, 390);
  Hud(scene);
  float t = 0;
  for (auto _ : state) {
    FillFactory(list, core, t);
    core.Begin({2532, 1170, 844, 390});  // a phone on its side: the whole grid in view
    core.BuildWorld({32, 32, 34}, list);
    core.BuildScene(scene);
    benchmark::DoNotOptimize(core.WorldPass().quads.data());
    t += 0.01f;
  }
  state.counters["quads"] = double(core.WorldPass().quads.size() + core.ScreenPass().quads.size());
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
