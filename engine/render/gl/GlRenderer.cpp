/*
 * Draws batches of textured quads through OpenGL ES 3.0. RenderCore turns the world and the scene
 * into quads and runs, and delivers atlas pixels through a callback that fills one texture per
 * page. BeginFrame clears the target and must come first; depth testing is off, so a scene drawn
 * after the world covers it. Both passes share the program, the index buffer and the scratch
 * vertices, but each has its own vertex array and vertex buffer. All of this needs a current GL
 * context.
 */
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>
#include <algorithm>
#include <cstdint>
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
  // A shader that failed is still returned; linking then fails as well and logs its own message.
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
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

// Mipmap levels of a page: enough for a zoomed-out grid, few enough that
// the atlas border still separates neighbours at the smallest one.
constexpr int kPageLevels = 3;

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(const ContentStore& content) : content_(content) {
    CreateGlObjects();
    core_ = MakeCore();
  }

  void OnContextRestored() override {
    // The old names died with the old context: forget them, make new ones,
    // and load the same pictures in the same order so ids stay the same.
    pages_.clear();
    // The counters go back to zero with the buffers: a kept indexedQuads_ or pass capacity would
    // make later draws skip allocating storage that the new buffers lack.
    stale_.clear();
    indexedQuads_ = 0;
    for (Pass& pass : passes_) pass = {};
    CreateGlObjects();
    // Copied out before the next line replaces the core that holds this list.
    std::vector<std::string> order = core_->LoadOrder();
    core_ = MakeCore();
    for (const std::string& path : order) core_->SpriteFor(path);
  }

  ~GlRenderer() override {
    for (Pass& pass : passes_) {
      glDeleteVertexArrays(1, &pass.vao);
      glDeleteBuffers(1, &pass.buffer);
    }
    glDeleteBuffers(1, &indexBuffer_);
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    glDeleteProgram(program_);
  }

  SpriteId SpriteFor(std::string_view path) override { return core_->SpriteFor(path); }
  bool IsLoaded(SpriteId sprite) const override { return core_->IsLoaded(sprite); }

  void BeginFrame(const FrameSize& size, Color background) override {
    stats_ = {};
    // Counts the uploads since the previous BeginFrame, so pictures loaded between frames are
    // included, and uploads made while this frame is drawn show up in the next one's stats.
    stats_.textureUploads = uploadsSinceFrame_;
    uploadsSinceFrame_ = 0;
    size_ = size;
    core_->Begin(size);
    glViewport(0, 0, size.pixelWidth, size.pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colours are already multiplied by alpha, so the source factor is one;
    // GL_SRC_ALPHA would apply alpha twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void DrawWorld(const WorldCamera& camera, const DrawList& list) override {
    // Building comes before drawing because it fills the batch, and any atlas upload it triggers
    // has to land before Draw refreshes the mipmaps.
    core_->BuildWorld(camera, list);
    stats_.worldQuads += static_cast<std::uint32_t>(core_->WorldPass().quads.size());
    Draw(passes_[0], core_->WorldPass());
  }

  void DrawScene(const Scene& scene) override {
    core_->BuildScene(scene);
    stats_.screenQuads += static_cast<std::uint32_t>(core_->ScreenPass().quads.size());
    Draw(passes_[1], core_->ScreenPass());
  }

  void EndFrame() override { glBindVertexArray(0); }

  // Reads back the current framebuffer at the size given to the last BeginFrame. GL delivers the
  // bottom row first.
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

  // The callback captures this, which holds because the renderer owns the core and cannot be
  // copied or moved while core_ is a unique_ptr member and content_ a reference.
  std::unique_ptr<RenderCore> MakeCore() {
    return std::make_unique<RenderCore>(content_, kPageSide, [this](int page, int x, int y, int w, int h, const std::uint8_t* rgba) {
      Upload(page, x, y, w, h, rgba);
    });
  }

  void CreateGlObjects() {
    program_ = LinkProgram();
    transformLoc_ = glGetUniformLocation(program_, "uTransform");
    // glUniform1i writes to the program in use, so it has to be selected first. The sampler stays
    // on unit 0, the unit Draw activates.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);

    glGenBuffers(1, &indexBuffer_);
    for (Pass& pass : passes_) {
      glGenVertexArrays(1, &pass.vao);
      glGenBuffers(1, &pass.buffer);
      // The vertex array records the index buffer binding and, at each glVertexAttribPointer, the
      // buffer bound to GL_ARRAY_BUFFER. Both must therefore be bound after it and before the
      // attributes are described.
      glBindVertexArray(pass.vao);
      glBindBuffer(GL_ARRAY_BUFFER, pass.buffer);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
      const auto stride = static_cast<GLsizei>(sizeof(Vertex));
      auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
      for (GLuint loc = 0; loc <= 3; ++loc) glEnableVertexAttribArray(loc);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
      // Normalised, so 0 to 65535 in the vertex reaches the shader as 0.0 to 1.0.
      glVertexAttribPointer(1, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, at(offsetof(Vertex, u)));
      glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
      // Four normalised bytes rather than one plain byte: a format every
      // GPU, and WebGL over Vulkan, reads without converting the buffer.
      glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, mode)));
    }
    glBindVertexArray(0);
  }

  // One corner as the GPU reads it: 20 bytes.
  struct Vertex {
    float x, y;
    std::uint16_t u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t mode, pad0, pad1, pad2;
  };

  // Four corners per quad, placed and turned here: small instanced draws
  // are slow on many phone GPUs and on software rasterisers alike, so
  // plain indexed triangles it is.
  void Expand(const QuadBatch& batch) {
    vertices_.resize(batch.quads.size() * 4);
    Vertex* out = vertices_.data();
    for (const QuadInstance& q : batch.quads) {
      // Unturned (cosA 1, sinA 0), a is (halfW, 0) and b is (0, halfH), so corner 0 is (cx -
      // halfW, cy - halfH) and takes u0, v0. The corner order must match the index pattern in
      // EnsureIndices.
      float ax = q.cosA * q.halfW, ay = q.sinA * q.halfW;   // the turned half-width
      float bx = -q.sinA * q.halfH, by = q.cosA * q.halfH;  // the turned half-height
      out[0] = {q.cx - ax - bx, q.cy - ay - by, q.u0, q.v0, q.r, q.g, q.b, q.a, q.mode, 0, 0, 0};
      out[1] = {q.cx + ax - bx, q.cy + ay - by, q.u1, q.v0, q.r, q.g, q.b, q.a, q.mode, 0, 0, 0};
      out[2] = {q.cx - ax + bx, q.cy - ay + by, q.u0, q.v1, q.r, q.g, q.b, q.a, q.mode, 0, 0, 0};
      out[3] = {q.cx + ax + bx, q.cy + ay + by, q.u1, q.v1, q.r, q.g, q.b, q.a, q.mode, 0, 0, 0};
      out += 4;
    }
  }

  // Two triangles per quad, for as many quads as the biggest pass so far.
  void EnsureIndices(std::size_t quads) {
    // Must run with the pass's vertex array bound, since the element buffer binding belongs to it.
    // Refilling the shared buffer serves both passes, as its name does not change.
    if (quads <= indexedQuads_) return;
    // Grows with headroom to avoid frequent rebuilds: 100 quads make room for 4096, 5000 for 7500.
    indexedQuads_ = std::max<std::size_t>(quads * 3 / 2, 4096);
    std::vector<std::uint32_t> indices(indexedQuads_ * 6);
    for (std::size_t i = 0; i < indexedQuads_; ++i) {
      auto v = static_cast<std::uint32_t>(i * 4);
      std::uint32_t* q = &indices[i * 6];
      // Quad 1 gets 4, 5, 6 and 6, 5, 7: both triangles share the diagonal between corners 1 and
      // 2.
      q[0] = v, q[1] = v + 1, q[2] = v + 2, q[3] = v + 2, q[4] = v + 1, q[5] = v + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  }

  void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) {
    // Creates each page up to the requested one, so the page number stays the index into both
    // pages_ and stale_.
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
      // Three levels of a 2048 page: 2048, 1024 and 512 texels a side.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kPageLevels - 1);
      pages_.push_back(tex);
      stale_.push_back(true);
    }
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 was written; the flag lets Draw rebuild the smaller levels once, however many
    // uploads came before it.
    stale_[static_cast<std::size_t>(page)] = true;
    ++uploadsSinceFrame_;
  }

  void Draw(Pass& pass, const QuadBatch& batch) {
    if (batch.quads.empty()) return;
    // Refreshes stale pages before any run samples them. This changes the texture binding, which
    // is why boundPage below starts at -1.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (!stale_[i]) continue;
      glBindTexture(GL_TEXTURE_2D, pages_[i]);
      glGenerateMipmap(GL_TEXTURE_2D);
      stale_[i] = false;
    }
    glUseProgram(program_);
    glUniform4f(transformLoc_, batch.scaleX, batch.scaleY, batch.offsetX, batch.offsetY);
    glBindVertexArray(pass.vao);
    EnsureIndices(batch.quads.size());
    Expand(batch);
    glBindBuffer(GL_ARRAY_BUFFER, pass.buffer);
    std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // 100 quads are 400 corners or 8000 bytes, so the capacity becomes 12000 and lasts up to 150
    // quads.
    if (bytes > pass.capacity) pass.capacity = bytes * 3 / 2;
    // A fresh store each frame, so the GPU never waits for last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    int boundPage = -1;
    for (const DrawRun& run : batch.runs) {
      if (run.page != boundPage && run.page < static_cast<int>(pages_.size())) {
        glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(run.page)]);
        boundPage = run.page;
      }
      // Runs count in quads, indices in sixes: first 3 and count 2 draw 12 indices from byte 3 * 6
      // * 4 = 72.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first) * 6 * sizeof(std::uint32_t)));
      ++stats_.drawCalls;
    }
  }

  static constexpr int kPageSide = 2048;
  const ContentStore& content_;
  std::vector<GLuint> pages_;
  // Parallel to pages_: true while a page's smaller mipmap levels lag behind level 0.
  std::vector<bool> stale_;
  std::uint32_t uploadsSinceFrame_ = 0;
  std::unique_ptr<RenderCore> core_;
  GLuint program_ = 0, indexBuffer_ = 0;
  std::size_t indexedQuads_ = 0;
  // Scratch space for Expand, kept between draws so its memory is reused.
  std::vector<Vertex> vertices_;
  GLint transformLoc_ = -1;
  Pass passes_[2];
  FrameSize size_;
  FrameStats stats_;
};

}  // namespace

// The renderer keeps a reference to the content store, so the store must outlive it.
std::unique_ptr<Renderer> MakeGlRenderer(const ContentStore& content) { return std::make_unique<GlRenderer>(content); }

}  // namespace engine
