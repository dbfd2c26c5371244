/*
 * Turns sprite paths into atlas regions, and world quads and screen rectangles into two batches of
 * quad instances. A sprite id is an index into sprites_, which only grows, so an id stays valid
 * for the life of the core. Begin comes first in a frame: it clears both batches and stores the
 * size that BuildWorld needs for its aspect. World quads are sorted by layer and culled, while
 * screen quads keep their order of arrival and are cut to a clip rectangle.
 */
#include "engine/render/RenderCore.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// The longest side a content picture keeps in the atlas.
constexpr int kMaxPictureSide = 1024;
constexpr char kSystemFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Stand-in colours of the picture glyphs: star, power, then the facings.
constexpr Color kGlyphStandInColors[kSpriteGlyphCount] = {
    {255, 200, 40, 255}, {255, 225, 60, 255}, {200, 210, 230, 255},
    {200, 210, 230, 255}, {200, 210, 230, 255}, {200, 210, 230, 255}};

}  // namespace

RenderCore::RenderCore(const ContentStore& content, int pageSize, Atlas::Upload upload)
    : content_(content), sheets_(content), atlas_(pageSize) {
  // The callback must be in place before the first picture is added, because the atlas hands the
  // pixels over while placing them and keeps no copy.
  atlas_.SetUpload(std::move(upload));
  sprites_.reserve(64);
  // The order of these calls fixes the ids: the plain fill must come first to get 0, which is
  // kNoSprite. The built-ins take the lowest ids in each core, which is what lets LoadOrder
  // reproduce the content ids after them.
  AddBuiltin(MakeBuiltin(BuiltinShape::Solid, 8));  // kNoSprite: the plain fill
  missing_ = AddBuiltin(MakeBuiltin(BuiltinShape::Missing, 16));
  disc_ = AddBuiltin(MakeBuiltin(BuiltinShape::Disc, 64), "@disc");
  rounded_ = AddBuiltin(MakeBuiltin(BuiltinShape::Rounded, 64), "@rounded");
  sprites_[rounded_].slice = kRoundedCorner;
  const BuiltinShape glyphShapes[kSpriteGlyphCount] = {BuiltinShape::Star, BuiltinShape::Bolt, BuiltinShape::Arrow,
                                                       BuiltinShape::Arrow, BuiltinShape::Arrow, BuiltinShape::Arrow};
  for (int i = 0; i < kSpriteGlyphCount; ++i) glyphStandIns_[i] = AddBuiltin(MakeBuiltin(glyphShapes[i], 64, kGlyphStandInColors[i]));

  auto ttf = content_.LoadBytes("Fonts/DejaVuSans");
  if (!ttf) {
    if (auto system = ReadWholeFile(kSystemFont)) ttf = std::vector<std::uint8_t>(system->begin(), system->end());
  }
  if (ttf) font_.Load(std::move(*ttf));
  world_.quads.reserve(16384);
  screen_.quads.reserve(4096);
}

// Adds an entry even if the atlas refuses the picture, so the ids of later built-ins do not shift.
// Only a built-in given a path can be found through SpriteFor.
SpriteId RenderCore::AddBuiltin(const Image& image, std::string_view path) {
  SpriteEntry e;
  if (auto r = atlas_.Add(image.width, image.height, image.rgba.data())) e.region = *r;
  e.loaded = true;
  sprites_.push_back(e);
  auto id = static_cast<SpriteId>(sprites_.size() - 1);
  if (!path.empty()) byPath_.emplace(std::string(path), id);
  return id;
}

SpriteId RenderCore::SpriteFor(std::string_view path) {
  if (path.empty()) return kNoSprite;
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  SpriteEntry e;
  // Until a picture is placed, the entry shows the missing picture's region. A failed path still
  // gets its own id and is remembered, so it is not tried again each frame, and IsLoaded tells it
  // from a real picture.
  e.region = sprites_[missing_].region;
  if (auto image = LoadPicture(path)) {
    Image fitted = ShrinkToFit(*image, kMaxPictureSide);
    if (auto r = atlas_.Add(fitted.width, fitted.height, fitted.rgba.data())) {
      e.region = *r;
      e.loaded = true;
    }
  }
  sprites_.push_back(e);
  SpriteId id = static_cast<SpriteId>(sprites_.size() - 1);
  byPath_.emplace(std::string(path), id);
  // Failed paths are recorded too, since they also use up an id; leaving them out would shift the
  // ids after them on a replay.
  loadOrder_.emplace_back(path);
  return id;
}

std::optional<Image> RenderCore::LoadPicture(std::string_view path) {
  // A packed picture is final: if its sheet fails, the loose files are not tried. Otherwise the
  // name with .png added is looked up before the bare path.
  if (const auto* packed = content_.FindPacked(path)) return sheets_.Cut(*packed);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (auto png = content_.Find(std::string(path) + ".png")) bytes = content_.LoadBytes(png->path + ".png");
  if (!bytes) bytes = content_.LoadBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeImage(*bytes);
}

bool RenderCore::IsLoaded(SpriteId sprite) const { return sprite < sprites_.size() && sprites_[sprite].loaded; }

SpriteId RenderCore::GlyphSprite(std::uint32_t number, bool* standIn) {
  constexpr std::uint32_t kMaxGlyphNumber = 63;
  *standIn = true;
  // The cap bounds the loop below, which loads each number up to the one asked for.
  if (number > kMaxGlyphNumber) return missing_;
  if (number >= glyphSprites_.size()) {
    // Fills the gap from the current size, so that the index in glyphSprites_ equals the glyph
    // number: asking for 5 first loads 0 to 5.
    for (std::uint32_t n = static_cast<std::uint32_t>(glyphSprites_.size()); n <= number; ++n) {
      glyphSprites_.push_back(SpriteFor(SpriteGlyphPath(static_cast<int>(n))));
    }
  }
  SpriteId id = glyphSprites_[number];
  *standIn = !IsLoaded(id);
  if (!*standIn) return id;
  return number < glyphStandIns_.size() ? glyphStandIns_[number] : missing_;
}

void RenderCore::Begin(const FrameSize& size) {
  size_ = size;
  world_.Clear();
  screen_.Clear();
  float w = size.pointWidth > 0 ? size.pointWidth : 1, h = size.pointHeight > 0 ? size.pointHeight : 1;
  // Maps points with y down to clip space: at width 400, x = 300 gives 300 * 2 / 400 - 1 = 0.5,
  // while y = 0 lands on the top edge at +1.
  screen_.scaleX = 2 / w;
  screen_.scaleY = -2 / h;
  screen_.offsetX = -1;
  screen_.offsetY = 1;
}

void RenderCore::SortWorldOrder(const DrawList& list) {
  auto quads = list.Quads();
  order_.resize(quads.size());
  if (quads.empty()) return;
  auto [lo, hi] = std::minmax_element(quads.begin(), quads.end(),
                                      [](const WorldQuad& a, const WorldQuad& b) { return a.layer < b.layer; });
  int minLayer = lo->layer, range = hi->layer - lo->layer + 1;
  if (range == 1) {
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    return;
  }
  // Counting sort by layer: linear, and stable within a layer.
  layerCounts_.assign(static_cast<std::size_t>(range) + 1, 0);
  // Counting one place higher makes the running sums below the first slot of each layer. Layers 2,
  // 0, 2, 1 count as 0, 1, 1, 2 and sum to 0, 1, 2, 4, so the order becomes quads 1, 3, 0, 2.
  for (const WorldQuad& q : quads) ++layerCounts_[static_cast<std::size_t>(q.layer - minLayer) + 1];
  for (std::size_t i = 1; i < layerCounts_.size(); ++i) layerCounts_[i] += layerCounts_[i - 1];
  for (std::uint32_t i = 0; i < quads.size(); ++i) order_[layerCounts_[static_cast<std::size_t>(quads[i].layer - minLayer)]++] = i;
}

void RenderCore::BuildWorld(const WorldCamera& camera, const DrawList& list) {
  float aspect = size_.pointHeight > 0 ? size_.pointWidth / size_.pointHeight : 1;
  // The lower limit keeps the divisions below from meeting a zero or negative camera size.
  float halfH = std::max(camera.orthographicSize, 1e-4f), halfW = halfH * aspect;
  world_.scaleX = 1 / halfW;
  world_.scaleY = 1 / halfH;
  world_.offsetX = -camera.x / halfW;
  world_.offsetY = -camera.y / halfH;

  SortWorldOrder(list);
  auto quads = list.Quads();
  for (std::uint32_t index : order_) {
    const WorldQuad& q = quads[index];
    // Quads wholly outside the view are not sent at all.
    float reach = (std::fabs(q.width) + std::fabs(q.height)) * 0.5f;
    // Half of width plus height is never less than half the diagonal, so no rotation can bring a
    // skipped quad into view: a 3 by 4 quad reaches 2.5 and is allowed 3.5.
    if (std::fabs(q.x - camera.x) > halfW + reach || std::fabs(q.y - camera.y) > halfH + reach) continue;
    if (q.tint.a == 0) continue;
    SpriteId sprite = q.sprite < sprites_.size() ? q.sprite : missing_;
    const Atlas::Region& r = sprites_[sprite].region;
    float c = 1, s = 0;
    if (q.rotationDegrees != 0) {
      c = std::cos(q.rotationDegrees * kDegToRad);
      s = std::sin(q.rotationDegrees * kDegToRad);
    }
    // The world has y up, pictures have their top row first: corner
    // (-1,-1) is the bottom of the picture.
    world_.Add({q.x, q.y, q.width * 0.5f, q.height * 0.5f, c, s, r.u0, r.v1, r.u1, r.v0, q.tint.r, q.tint.g, q.tint.b,
                q.tint.a, kQuadPicture, 0, 0, 0},
               r.page);
  }
}

void RenderCore::AddClipped(const Rect& rect, const Atlas::Region& region, Color tint, const Rect& clip, QuadMode mode,
                            float rotationDegrees) {
  if (tint.a == 0 || rect.w <= 0 || rect.h <= 0) return;
  float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h;
  float u0 = region.u0, v0 = region.v0, u1 = region.u1, v1 = region.v1;
  float cx0 = clip.x, cy0 = clip.y, cx1 = clip.x + clip.w, cy1 = clip.y + clip.h;
  // Past this test the rectangle and the clip overlap, so the cut below divides by positive
  // lengths.
  if (x1 <= cx0 || y1 <= cy0 || x0 >= cx1 || y0 >= cy1) return;
  if (rotationDegrees == 0) {
    // Cut the quad to the clip rectangle and its texture corners with it,
    // so scroll areas clip without breaking the batch.
    auto cut = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
      float len = a1 - a0;
      if (a0 < lo) {
        t0 += (t1 - t0) * (lo - a0) / len;
        a0 = lo;
      }
      if (a1 > hi) {
        // Works from the start already moved by the first step. Cutting 0..100 with texture
        // 0..1000 to 25..75 first gives t0 = 250, then keep = 50 / 75 and t1 = 250 + 750 * 2 / 3 =
        // 750.
        float keep = (hi - a0) / (a1 - a0);
        t1 = t0 + (t1 - t0) * keep;
        a1 = hi;
      }
    };
    cut(x0, x1, u0, u1, cx0, cx1);
    cut(y0, y1, v0, v1, cy0, cy1);
  }
  float c = 1, s = 0;
  if (rotationDegrees != 0) {
    // Screen y is down, so a counter-clockwise turn on screen is negative.
    c = std::cos(-rotationDegrees * kDegToRad);
    s = std::sin(-rotationDegrees * kDegToRad);
  }
  // Rounds to nearest; the clamp keeps 65535 + 0.5 from passing the 16-bit range.
  auto u16 = [](float v) { return static_cast<std::uint16_t>(std::clamp(v + 0.5f, 0.0f, 65535.0f)); };
  screen_.Add({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, c, s, u16(u0), u16(v0), u16(u1),
               u16(v1), tint.r, tint.g, tint.b, tint.a, mode, 0, 0, 0},
              region.page);
}

void RenderCore::AddScreenQuad(const Rect& r, SpriteId sprite, Color tint, const Rect& clip, float rotationDegrees) {
  SpriteId id = sprite < sprites_.size() ? sprite : missing_;
  // Nine-slicing works on upright pieces only, so a rotated sprite is stretched whole instead.
  if (sprites_[id].slice > 0 && rotationDegrees == 0) return AddNineSlice(r, sprites_[id], tint, clip);
  AddClipped(r, sprites_[id].region, tint, clip, kQuadPicture, rotationDegrees);
}

void RenderCore::AddNineSlice(const Rect& r, const SpriteEntry& sprite, Color tint, const Rect& clip) {
  // Corners keep their size, edges stretch one way, the middle both.
  float border = std::min({kRoundedPoints, r.w / 2, r.h / 2});
  const Atlas::Region& g = sprite.region;
  float xs[4] = {r.x, r.x + border, r.x + r.w - border, r.x + r.w};
  float ys[4] = {r.y, r.y + border, r.y + r.h - border, r.y + r.h};
  // Gives the texture coordinate of cut line i. With 1000..5000 and a slice of 0.375 the lines
  // fall at 1000, 2500, 3500 and 5000. Neighbouring pieces ask for the same line, so they meet
  // without a seam.
  auto split = [&](std::uint16_t a, std::uint16_t b, int i) {
    float t = i == 0 ? 0 : i == 1 ? sprite.slice : i == 2 ? 1 - sprite.slice : 1;
    return static_cast<std::uint16_t>(a + (b - a) * t + 0.5f);
  };
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // The border is capped at half of each side, so small boxes lose their middle: 100 by 16 has
      // a border of 8 and rows at 0, 8, 8 and 16, and the empty middle row is skipped.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      Atlas::Region piece = g;
      piece.u0 = split(g.u0, g.u1, col);
      piece.u1 = split(g.u0, g.u1, col + 1);
      piece.v0 = split(g.v0, g.v1, row);
      piece.v1 = split(g.v0, g.v1, row + 1);
      AddClipped({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, piece, tint, clip, kQuadPicture, 0);
    }
  }
}

void RenderCore::AddScreenGlyph(const Rect& r, const Atlas::Region& region, Color tint, const Rect& clip) {
  // The region must hold a distance field, as this mode fills the shape with the tint instead of
  // showing the texture's colours.
  AddClipped(r, region, tint, clip, kQuadDistance, 0);
}

}  // namespace engine
