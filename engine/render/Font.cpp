/*
 * Turns glyphs of a TrueType font into atlas pictures on first use and caches the results.
 * GlyphFor keeps distance fields baked at one size and measured in ems, while PixelGlyphFor keeps
 * plain coverage for one pixel size and phase, measured in pixels. Both bake on a miss and fall
 * back to '?' for a codepoint the font lacks. Until Load succeeds, glyphs come out blank.
 */
#include "engine/render/Font.h"

#include <stb/stb_truetype.h>

namespace engine {

struct Font::Info {
  stbtt_fontinfo font;
};

Font::Font() : info_(std::make_unique<Info>()) {}
Font::~Font() = default;

bool Font::Load(std::vector<std::uint8_t> ttf) {
  // stb_truetype reads glyphs from this buffer without copying it, so the bytes must stay in place
  // as long as the font is used.
  bytes_ = std::move(ttf);
  loaded_ = false;
  if (bytes_.empty()) return false;
  int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_->font, bytes_.data(), offset)) return false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
  float perEm = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
  scale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBakeEm);
  ascent_ = ascent * perEm;
  // The font gives the descent as negative below the baseline; it is kept as a positive distance.
  descent_ = -descent * perEm;
  lineGap_ = gap * perEm;
  // Cached glyphs belong to the previous font, or are blanks asked for before any was loaded.
  asciiReady_.fill(false);
  others_.clear();
  pixelGlyphs_.clear();
  loaded_ = true;
  return true;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
  if (!loaded_) return 0;
  return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) * scale_ / kBakeEm;
}

Font::Glyph Font::Bake(std::uint32_t codepoint, Atlas& atlas) {
  Glyph g;
  if (!loaded_) return g;
  int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
  // The test for '?' ends the recursion when the font lacks that glyph too.
  if (index == 0 && codepoint != '?') return GlyphFor('?', atlas);  // not in the font
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
  g.advance = advance * scale_ / kBakeEm;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // Edge at 180 of 255 leaves more of the range to the outside, where the
  // soft edge and the smaller mipmap levels need it.
  constexpr unsigned char kOnEdge = 180;
  // The value falls from 180 at the outline to 0 at kSpread pixels outside, and reaches 255 about
  // 0.42 kSpread inside.
  unsigned char* sdf = stbtt_GetGlyphSDF(&info_->font, scale_, index, kSpread, kOnEdge,
                                         static_cast<float>(kOnEdge) / kSpread, &w, &h, &xoff, &yoff);
  // The advance is already set, so a blank still takes up its width.
  if (sdf == nullptr) return g;  // a blank glyph such as the space
  rgba_.resize(static_cast<std::size_t>(w) * h * 4);
  for (int i = 0; i < w * h; ++i) {
    for (int c = 0; c < 4; ++c) rgba_[static_cast<std::size_t>(i) * 4 + c] = sdf[i];
  }
  stbtt_FreeSDF(sdf, nullptr);
  if (auto region = atlas.Add(w, h, rgba_.data())) {
    g.hasPicture = true;
    g.region = *region;
    g.x0 = xoff / kBakeEm;
    g.y0 = yoff / kBakeEm;
    g.x1 = (xoff + w) / kBakeEm;
    g.y1 = (yoff + h) / kBakeEm;
    ++baked_;
  }
  return g;
}

Font::Glyph Font::BakePixels(std::uint32_t codepoint, float pixelSize, int phase, Atlas& atlas) {
  Glyph g;
  if (!loaded_) return g;
  int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
  if (index == 0 && codepoint != '?') return PixelGlyphFor('?', pixelSize, phase, atlas);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize);
  const float shift = static_cast<float>(phase) / kPhases;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&info_->font, index, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return g;  // a blank glyph such as the space
  // One clear pixel around the ink: the atlas repeats a picture's edge.
  const int pw = w + 2, ph = h + 2;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(pw) * ph, 0);
  // Starts at row 1, column 1 and steps by the padded width: for ink 5 wide, rows are 7 apart and
  // the first pixel is at 8.
  stbtt_MakeGlyphBitmapSubpixel(&info_->font, coverage.data() + pw + 1, w, h, pw, scale, scale, shift, 0, index);
  rgba_.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    for (int c = 0; c < 4; ++c) rgba_[i * 4 + c] = coverage[i];  // white, premultiplied
  }
  if (auto region = atlas.Add(pw, ph, rgba_.data())) {
    g.hasPicture = true;
    g.region = *region;
    // The corners grow by one pixel to match the clear border.
    g.x0 = static_cast<float>(x0 - 1);
    g.y0 = static_cast<float>(y0 - 1);
    g.x1 = static_cast<float>(x1 + 1);
    g.y1 = static_cast<float>(y1 + 1);
    ++baked_;
  }
  return g;
}

const Font::Glyph& Font::PixelGlyphFor(std::uint32_t codepoint, float pixelSize, int phase, Atlas& atlas) {
  // Sizes are rounded to quarter pixels, so 13.3 becomes 53 quarters and is baked at 13.25. The
  // key holds the codepoint below bit 24, the quarters from there and the phase from bit 40;
  // quarters must stay below 65536 to keep clear of the phase.
  const auto quarters = static_cast<std::uint64_t>(pixelSize * 4 + 0.5f);
  const std::uint64_t key = codepoint | (quarters << 24) | (static_cast<std::uint64_t>(phase) << 40);
  auto it = pixelGlyphs_.find(key);
  if (it == pixelGlyphs_.end()) {
    // Baking may itself add '?' to this map, so the glyph is finished before its own entry goes
    // in.
    Glyph g = BakePixels(codepoint, static_cast<float>(quarters) / 4, phase, atlas);
    it = pixelGlyphs_.emplace(key, g).first;
  }
  return it->second;
}

const Font::Glyph& Font::GlyphFor(std::uint32_t codepoint, Atlas& atlas) {
  if (codepoint < 128) {
    if (!asciiReady_[codepoint]) {
      asciiReady_[codepoint] = true;
      ascii_[codepoint] = Bake(codepoint, atlas);
    }
    return ascii_[codepoint];
  }
  auto it = others_.find(codepoint);
  if (it == others_.end()) it = others_.emplace(codepoint, Bake(codepoint, atlas)).first;
  return it->second;
}

}  // namespace engine
