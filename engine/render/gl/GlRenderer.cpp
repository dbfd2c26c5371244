#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/render/RenderCore.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

namespace {

GLuint CompileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "renderer: shader does not compile: %s\n", log);
  }
  return shader;
}

GLuint LinkProgram() {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, gl::kQuadVertexShader);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, gl::kQuadFragmentShader);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    std::fprintf(stderr, "renderer: shaders do not link: %s\n", log);
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

// Mipmap levels of a page: enough for a zoomed-out grid, few enough that
// the atlas border still separates neighbours at the smallest one.
constexpr int kPageLevels = 3;

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(const ContentStore& content)
      : core_(content, kPageSide, [this](int page, int x, int y, int w, int h, const std::uint8_t* rgba) { Upload(page, x, y, w, h, rgba); }) {
    program_ = LinkProgram();
    transformLoc_ = glGetUniformLocation(program_, "uTransform");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);

    static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    for (Pass& pass : passes_) {
      glGenVertexArrays(1, &pass.vao);
      glGenBuffers(1, &pass.buffer);
      glBindVertexArray(pass.vao);
      glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
      glBindBuffer(GL_ARRAY_BUFFER, pass.buffer);
      for (GLuint loc = 1; loc <= 5; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
      }
      PointInstances(0);
    }
    glBindVertexArray(0);
  }

  ~GlRenderer() override {
    for (Pass& pass : passes_) {
      glDeleteVertexArrays(1, &pass.vao);
      glDeleteBuffers(1, &pass.buffer);
    }
    glDeleteBuffers(1, &cornerBuffer_);
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    glDeleteProgram(program_);
  }

  SpriteId SpriteFor(std::string_view path) override { return core_.SpriteFor(path); }
  bool IsLoaded(SpriteId sprite) const override { return core_.IsLoaded(sprite); }

  void BeginFrame(const FrameSize& size, Color background) override {
    stats_ = {};
    stats_.textureUploads = uploadsSinceFrame_;
    uploadsSinceFrame_ = 0;
    size_ = size;
    core_.Begin(size);
    glViewport(0, 0, size.pixelWidth, size.pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void DrawWorld(const WorldCamera& camera, const DrawList& list) override {
    core_.BuildWorld(camera, list);
    stats_.worldQuads += static_cast<std::uint32_t>(core_.WorldPass().quads.size());
    Draw(passes_[0], core_.WorldPass());
  }

  void DrawScene(const Scene& scene) override {
    core_.BuildScene(scene);
    stats_.screenQuads += static_cast<std::uint32_t>(core_.ScreenPass().quads.size());
    Draw(passes_[1], core_.ScreenPass());
  }

  void EndFrame() override { glBindVertexArray(0); }

  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override {
    int w = size_.pixelWidth, h = size_.pixelHeight;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
    return WritePng(file, w, h, pixels, true, error);
  }

  FrameStats LastFrameStats() const override { return stats_; }

 private:
  struct Pass {
    GLuint vao = 0, buffer = 0;
    std::size_t capacity = 0;
  };

  // Points the instance attributes of the bound buffer at instance `first`:
  // GL ES 3.0 has no base instance, so each run re-points them instead.
  static void PointInstances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(QuadInstance));
    auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(first * sizeof(QuadInstance) + offset); };
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstance, cx)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstance, cosA)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride, at(offsetof(QuadInstance, u0)));
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadInstance, r)));
    glVertexAttribPointer(5, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(QuadInstance, mode)));
  }

  void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) {
    while (static_cast<int>(pages_.size()) <= page) {
      GLuint tex = 0;
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      const int side = kPageSide;
      glTexStorage2D(GL_TEXTURE_2D, kPageLevels, GL_RGBA8, side, side);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kPageLevels - 1);
      pages_.push_back(tex);
      stale_.push_back(true);
    }
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    stale_[static_cast<std::size_t>(page)] = true;
    ++uploadsSinceFrame_;
  }

  void Draw(Pass& pass, const QuadBatch& batch) {
    if (batch.quads.empty()) return;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (!stale_[i]) continue;
      glBindTexture(GL_TEXTURE_2D, pages_[i]);
      glGenerateMipmap(GL_TEXTURE_2D);
      stale_[i] = false;
    }
    glUseProgram(program_);
    glUniform4f(transformLoc_, batch.scaleX, batch.scaleY, batch.offsetX, batch.offsetY);
    glBindVertexArray(pass.vao);
    glBindBuffer(GL_ARRAY_BUFFER, pass.buffer);
    std::size_t bytes = batch.quads.size() * sizeof(QuadInstance);
    if (bytes > pass.capacity) pass.capacity = bytes * 3 / 2;
    // A fresh store each frame, so the GPU never waits for last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.quads.data());
    glActiveTexture(GL_TEXTURE0);
    int boundPage = -1;
    for (const DrawRun& run : batch.runs) {
      if (run.page != boundPage && run.page < static_cast<int>(pages_.size())) {
        glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(run.page)]);
        boundPage = run.page;
      }
      PointInstances(run.first);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
      ++stats_.drawCalls;
    }
  }

  static constexpr int kPageSide = 2048;
  // Declared before the core: it uploads its built-in pictures while it is
  // being made.
  std::vector<GLuint> pages_;
  std::vector<bool> stale_;
  std::uint32_t uploadsSinceFrame_ = 0;
  RenderCore core_;
  GLuint program_ = 0, cornerBuffer_ = 0;
  GLint transformLoc_ = -1;
  Pass passes_[2];
  FrameSize size_;
  FrameStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> MakeGlRenderer(const ContentStore& content) { return std::make_unique<GlRenderer>(content); }

}  // namespace engine
