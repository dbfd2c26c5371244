// One frame of the game on the CPU with every tile of the open factory
// occupied, without items and with 12,288 on the belts: the game's frame
// step (with its physics steps), the world drawn from the grid and the
// items, and the HUD, through the renderer's batching (the null renderer:
// no GPU).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "game/animation/BeltWorld.h"
#include "game/scene/MainScene.h"
#include "game/core/Session.h"
#include "game/scene/WorldDrawing.h"
#include "game/editing/PutBuilding.h"
#include "game/grid/CameraView.h"

namespace {

void BM_GameFrameFullGrid(benchmark::State& state) {
  game::SessionOptions options;
  options.assetsDir = QS_ASSETS_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "qs-bench-frame";
  options.screenWidth = 844;
  options.screenHeight = 390;
  game::Session session(options);
  if (std::string error = game::StartGame(session); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Conveyors on every tile, each facing right: 4,096 buildings, and on
  // them the items asked for, three to a tile (rows end at the grid's
  // edge, where their items stop and wait).
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) game::PutBuilding(4, {x, y}, 1);
  }
  const auto items = static_cast<int>(state.range(0));
  game::BeltWorld& belts = *game::BeltsOf(session);
  for (int i = 0; i < items; ++i) {
    const int tile = i / 3;
    const float x = static_cast<float>(tile / 64) + 0.33f * static_cast<float>(i % 3) - 0.33f;
    const float y = static_cast<float>(tile % 64);
    game::MovableItem& item = belts.Pool().GetItemFromPool({x, y, -1}, 2, belts.SpriteOfItem(2), true);
    item.SetDirection(1);
    item.SetSpeed(4);
    item.SetMoving(true);
    item.EnableBoxCollider();
  }
  // The whole grid in view: 68 tiles across the landscape screen's height.
  auto& view = session.Get<game::CameraView>();
  view.camera.x = view.camera.y = 31.5f;
  view.viewSize = 34 * game::CameraView::kPhoneLongerSide / game::CameraView::kPhoneShorterSide;
  auto renderer = engine::MakeNullRenderer(session.content);
  game::WorldDrawing drawing(*renderer, &session);
  engine::DrawList world;
  const engine::FrameSize size{2532, 1170, 844, 390};
  for (auto _ : state) {
    session.Step(game::FrameInput{});
    drawing.Build(world);
    renderer->BeginFrame(size, {});
    renderer->DrawWorld(session.Get<game::CameraView>().camera, world);
    renderer->DrawScene(session.scene);
    renderer->EndFrame();
  }
  state.counters["worldQuads"] = static_cast<double>(renderer->LastFrameStats().worldQuads);
  state.counters["screenQuads"] = static_cast<double>(renderer->LastFrameStats().screenQuads);
  state.counters["movingItems"] = static_cast<double>(belts.MovingItems());
}
BENCHMARK(BM_GameFrameFullGrid)->Arg(0)->Arg(12288)->Unit(benchmark::kMicrosecond);

}  // namespace
