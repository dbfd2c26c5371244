#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Atlas.h"

namespace engine {

// A TrueType font whose glyphs are drawn from signed distance fields, so
// one baked size serves every text size sharply. Glyphs are baked into the
// atlas the first time they are asked for. Metrics are in ems (multiply by
// the text size in points).
class Font {
 public:
  struct Glyph {
    bool hasPicture = false;     // false for spaces
    Atlas::Region region;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad around the pen on the baseline, y down
    float advance = 0;
  };

  Font();
  ~Font();
  // Keeps the bytes; false when they are not a font.
  bool Load(std::vector<std::uint8_t> ttf);
  bool Loaded() const { return loaded_; }

  const Glyph& GlyphFor(std::uint32_t codepoint, Atlas& atlas);
  // The glyph rasterised as coverage at one pixel size, for small text: a
  // distance field read at a fifth of its baked size loses thin strokes and
  // closes counters. `phase` (0 .. kPhases-1) shifts the outline right by
  // that many thirds of a pixel, so pens on whole pixels still space the
  // letters as the font wants. Offsets are in pixels from the pen.
  static constexpr int kPhases = 3;
  const Glyph& PixelGlyphFor(std::uint32_t codepoint, float pixelSize, int phase, Atlas& atlas);
  float Kerning(std::uint32_t left, std::uint32_t right) const;
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // below the baseline, positive
  float LineHeight() const { return ascent_ + descent_ + lineGap_; }
  std::uint32_t GlyphsBaked() const { return baked_; }

  // Size of the baked field per em, and the distance (in baked pixels) over
  // which the field goes from inside to outside.
  static constexpr float kBakeEm = 48;
  static constexpr int kSpread = 6;

 private:
  Glyph Bake(std::uint32_t codepoint, Atlas& atlas);
  Glyph BakePixels(std::uint32_t codepoint, float pixelSize, int phase, Atlas& atlas);

  struct Info;
  std::unique_ptr<Info> info_;
  std::vector<std::uint8_t> bytes_;
  bool loaded_ = false;
  float scale_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::array<Glyph, 128> ascii_{};
  std::array<bool, 128> asciiReady_{};
  std::unordered_map<std::uint32_t, Glyph> others_;
  std::unordered_map<std::uint64_t, Glyph> pixelGlyphs_;  // by codepoint, quarter pixels of size, phase
  std::vector<std::uint8_t> rgba_;
  std::uint32_t baked_ = 0;
};

}  // namespace engine
