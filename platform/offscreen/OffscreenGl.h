#pragma once
#include <memory>
#include <string>

namespace platform {

// A GL ES 3 context with no window and no display server, drawing into a
// framebuffer of its own (Mesa's surfaceless EGL). The headless driver and
// the renderer's pixel tests draw and take screenshots through it on a
// machine with no screen at all. While it lives, its context is current
// and its framebuffer bound, so engine::MakeGlRenderer and
// Renderer::SaveScreenshot work as on a window.
class OffscreenGl {
 public:
  static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string* error = nullptr);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Makes the context current and its framebuffer bound again.
  void MakeCurrent();

 private:
  OffscreenGl() = default;
  struct Egl;
  std::unique_ptr<Egl> egl_;
  int width_ = 0, height_ = 0;
  unsigned framebuffer_ = 0, colour_ = 0;
};

}  // namespace platform
