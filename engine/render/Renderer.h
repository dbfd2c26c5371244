#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldCamera.h"

namespace engine {

class ContentStore;
class Scene;

// The size of the frame to draw: the framebuffer in pixels and the screen
// in points (the units of the scene and of touches).
struct FrameSize {
  int pixelWidth = 0, pixelHeight = 0;
  float pointWidth = 0, pointHeight = 0;
  float PixelsPerPoint() const { return pointWidth > 0 ? pixelWidth / pointWidth : 1; }
};

// What the last frame cost, for the FPS text and the benchmarks.
struct FrameStats {
  std::uint32_t worldQuads = 0;    // drawn after culling
  std::uint32_t screenQuads = 0;   // UI pictures and glyphs
  std::uint32_t drawCalls = 0;
  std::uint32_t textureUploads = 0;
};

// Draws a frame: the world through the camera, then the screen's scene tree
// on top. Game code fills a DrawList and hands over the Scene; it never
// sees the graphics API.
//
//   renderer.BeginFrame(size, background);
//   renderer.DrawWorld(camera, drawList);
//   renderer.DrawScene(session.scene);
//   renderer.EndFrame();
class Renderer {
 public:
  virtual ~Renderer() = default;

  // A picture of the content store by path ("Tiles/Tile1"); loaded on first
  // use and kept for the renderer's life. A missing picture still gets an
  // id, drawn as a placeholder.
  virtual SpriteId SpriteFor(std::string_view path) = 0;
  SpriteId SpriteFor(const Sprite& sprite) { return SpriteFor(sprite.path); }
  // Whether the picture was found in the content store.
  virtual bool IsLoaded(SpriteId sprite) const = 0;

  virtual void BeginFrame(const FrameSize& size, Color background) = 0;
  virtual void DrawWorld(const WorldCamera& camera, const DrawList& list) = 0;
  virtual void DrawScene(const Scene& scene) = 0;
  virtual void EndFrame() = 0;

  // Writes what the last frame drew to a PNG file. Call between DrawScene
  // and the platform's buffer swap, or after EndFrame in the same frame.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr) = 0;

  virtual FrameStats LastFrameStats() const = 0;

  // The GPU forgot everything (a phone browser does this to a page in the
  // background): rebuilds shaders, buffers and textures in the new
  // context. Sprite ids stay valid.
  virtual void OnContextRestored() {}
};

// Builds every frame's batches as a real renderer would but draws nothing:
// for headless runs and tests. Reads pictures and the font from `content`
// (which must outlive it) only to know their sizes.
std::unique_ptr<Renderer> MakeNullRenderer(const ContentStore& content);

// The GL ES 3 / WebGL2 renderer; needs a current GL context (the platform
// makes it). Defined in the qs_render_gl library.
std::unique_ptr<Renderer> MakeGlRenderer(const ContentStore& content);

}  // namespace engine
