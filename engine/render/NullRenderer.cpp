/*
 * Implements Renderer by handing the work to a RenderCore and keeping only quad counts. BeginFrame
 * clears both passes and the stats, then DrawWorld and DrawScene each rebuild one pass and record
 * its size, so BeginFrame has to come first. EndFrame has nothing to submit.
 */
#include "engine/render/RenderCore.h"

namespace engine {

namespace {

// Builds each frame as the GL renderer would and stops short of the GPU.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(const ContentStore& content) : core_(content, 2048, nullptr) {}

  SpriteId SpriteFor(std::string_view path) override { return core_.SpriteFor(path); }
  bool IsLoaded(SpriteId sprite) const override { return core_.IsLoaded(sprite); }
  void BeginFrame(const FrameSize& size, Color) override {
    core_.Begin(size);
    // Nothing here writes the draw call and texture upload counts, so they stay zero in every
    // frame.
    stats_ = {};
  }
  void DrawWorld(const WorldCamera& camera, const DrawList& list) override {
    core_.BuildWorld(camera, list);
    stats_.worldQuads = static_cast<std::uint32_t>(core_.WorldPass().quads.size());
  }
  void DrawScene(const Scene& scene) override {
    core_.BuildScene(scene);
    stats_.screenQuads = static_cast<std::uint32_t>(core_.ScreenPass().quads.size());
  }
  void EndFrame() override {}
  bool SaveScreenshot(const std::filesystem::path&, std::string* error) override {
    if (error) *error = "the null renderer draws no pixels";
    return false;
  }
  FrameStats LastFrameStats() const override { return stats_; }

 private:
  RenderCore core_;
  FrameStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer(const ContentStore& content) { return std::make_unique<NullRenderer>(content); }

}  // namespace engine
