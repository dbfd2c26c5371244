#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/PictureSheets.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Node;
struct Rect;

// Pictures whose path starts with '@' are drawn by the renderer itself, for
// screens that want a clean look before their art exists: "@rounded" (a
// box with round corners of kRoundedPoints, any size) and "@disc".
constexpr float kRoundedPoints = 12;
// Text up to this many pixels per em is drawn from glyphs rasterised at its
// pixel size; larger text from the distance field.
constexpr float kPixelTextMaxSize = 32;
// How a button looks while a finger holds it (its colours darkened) and
// while its action would be refused (drawn see-through).
constexpr float kPressedShade = 0.7f;
constexpr float kDisabledAlpha = 0.4f;

// Everything a frame needs short of the GPU: the pictures and glyphs in the
// atlas, and the world and screen passes as batches of quads. The GL
// renderer uploads and draws what this builds; the null renderer builds it
// and stops there, so tests can read what would be drawn.
class RenderCore {
 public:
  RenderCore(const ContentStore& content, int pageSize, Atlas::Upload upload);

  SpriteId SpriteFor(std::string_view path);
  // The content pictures in the order they were asked for: asking a fresh
  // core for them in this order gives each the same id again.
  const std::vector<std::string>& LoadOrder() const { return loadOrder_; }
  bool IsLoaded(SpriteId sprite) const;
  const Atlas::Region& RegionOf(SpriteId sprite) const { return sprites_[sprite].region; }

  void Begin(const FrameSize& size);
  void BuildWorld(const WorldCamera& camera, const DrawList& list);
  void BuildScene(const Scene& scene);

  const QuadBatch& WorldPass() const { return world_; }
  const QuadBatch& ScreenPass() const { return screen_; }
  const FrameSize& Size() const { return size_; }
  Font& TextFont() { return font_; }
  Atlas& PictureAtlas() { return atlas_; }

  // Adds one screen quad (points, y down), clipped to `clip`.
  void AddScreenQuad(const Rect& r, SpriteId sprite, Color tint, const Rect& clip, float rotationDegrees = 0);
  void AddScreenGlyph(const Rect& r, const Atlas::Region& region, Color tint, const Rect& clip);

 private:
  struct SpriteEntry {
    Atlas::Region region;
    bool loaded = false;
    float slice = 0;  // nine-slice border as a fraction of the picture; 0: stretched whole
  };
  SpriteId AddBuiltin(const Image& image, std::string_view path = {});
  std::optional<Image> LoadPicture(std::string_view path);
  void AddNineSlice(const Rect& r, const SpriteEntry& sprite, Color tint, const Rect& clip);
  void AddClipped(const Rect& r, const Atlas::Region& region, Color tint, const Rect& clip, QuadMode mode,
                  float rotationDegrees);
  void PaintNode(const Scene& scene, const Node& node, float alpha, float shade, const Rect& clip);
  void PaintSlider(const Rect& r, const Node& node, float alpha, const Rect& clip);
  void PaintText(std::string_view text, const TextPart& style, const Rect& box, float alpha, float shade,
                 const Rect& clip);
  SpriteId GlyphSprite(std::uint32_t number, bool* standIn);
  void SortWorldOrder(const DrawList& list);

  const ContentStore& content_;
  PictureSheets sheets_;
  Atlas atlas_;
  Font font_;
  TextLayout layout_;
  std::vector<SpriteEntry> sprites_;
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SpriteId, PathHash, std::equal_to<>> byPath_;
  SpriteId missing_ = 0, disc_ = 0, rounded_ = 0;
  std::array<SpriteId, kSpriteGlyphCount> glyphStandIns_{};
  std::vector<SpriteId> glyphSprites_;
  std::vector<std::string> loadOrder_;

  FrameSize size_;
  QuadBatch world_, screen_;
  std::vector<std::uint32_t> order_, layerCounts_;
};

}  // namespace engine
