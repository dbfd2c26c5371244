// One frame of the game on the CPU with every tile of the open factory
// occupied: the game's frame step, the world drawn from the grid, and the
// HUD, through the renderer's batching (the null renderer: no GPU).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/Renderer.h"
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
  // Conveyors on every tile, each facing right: 4,096 buildings.
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) game::PutBuilding(4, {x, y}, 1);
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
}
BENCHMARK(BM_GameFrameFullGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
