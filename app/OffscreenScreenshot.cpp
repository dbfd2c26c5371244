/*
 * Draws the session as it stands into an off-screen GL framebuffer and saves the picture to the
 * requested path, without stepping the game. The handler checks the path, sets up the GL view if
 * there is none yet, and then runs one render frame over world and scene.
 */
#include "app/OffscreenScreenshot.h"

#include <cmath>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/scene/WorldDrawing.h"
#include "game/grid/CameraView.h"
#include "platform/offscreen/OffscreenGl.h"

namespace app {

namespace {

// Made on the first screenshot and kept: a GL context costs a moment.
struct OffscreenView {
  // Members are destroyed in reverse order: the drawing goes before the renderer it was built on,
  // and the renderer before its GL context. Keep them in this order.
  std::unique_ptr<platform::OffscreenGl> gl;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<game::WorldDrawing> drawing;
  engine::DrawList world;
};

}  // namespace

void RegisterScreenshotCommand(HeadlessDriver& driver, game::Session& session) {
  // Shared because std::function needs a copyable handler, which a captured unique_ptr would
  // prevent.
  auto view = std::make_shared<OffscreenView>();
  driver.Register("screenshot", [view, &session](const nlohmann::json& r) -> nlohmann::json {
    auto path = r.find("path");
    if (path == r.end() || !path->is_string() || path->get<std::string>().empty()) {
      return {{"ok", false}, {"error", "\"path\" must be a file name"}};
    }
    const int width = static_cast<int>(std::lround(session.scene.Width()));
    const int height = static_cast<int>(std::lround(session.scene.Height()));
    if (!view->gl) {
      std::string error;
      view->gl = platform::OffscreenGl::Create(width, height, &error);
      if (!view->gl) return {{"ok", false}, {"error", "no off-screen GL: " + error}};
      view->renderer = engine::MakeGlRenderer(session.content);
      view->drawing = std::make_unique<game::WorldDrawing>(*view->renderer, &session);
    }
    view->gl->MakeCurrent();
    engine::FrameSize size{width, height, session.scene.Width(), session.scene.Height()};
    view->drawing->Build(view->world);
    view->renderer->BeginFrame(size, engine::Color{24, 30, 38, 255});
    view->renderer->DrawWorld(session.Get<game::CameraView>().camera, view->world);
    view->renderer->DrawScene(session.scene);
    std::string error;
    bool saved = view->renderer->SaveScreenshot(path->get<std::string>(), &error);
    // Runs after a failed save too, so each BeginFrame gets its EndFrame; the error is answered
    // only afterwards.
    view->renderer->EndFrame();
    if (!saved) return {{"ok", false}, {"error", error}};
    return {{"ok", true}, {"path", *path}};
  });
}

}  // namespace app
