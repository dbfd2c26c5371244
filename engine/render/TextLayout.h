#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/UiParts.h"
#include "engine/render/Font.h"
#include "engine/render/TextMarkup.h"

namespace engine {

// Lays out a text in a box: words wrap at the box's width, lines follow
// "\n", each line is aligned left, centred or right, and the block is
// centred vertically. Picture glyphs are squares as tall as the text size.
// Keeps its line table between calls, so a steady frame allocates nothing.
class TextLayout {
 public:
  struct Line {
    std::size_t begin = 0, end = 0;  // byte range
    float width = 0;                 // points
  };
  struct Item {
    bool isSprite = false;
    std::uint32_t sprite = 0;              // number of the picture glyph
    const Atlas::Region* region = nullptr; // font glyph
    Rect rect;                             // points
    std::uint32_t codepoint = 0;           // font glyph
    float penX = 0, baseline = 0;          // where the font glyph's pen stands, points
  };

  static constexpr float kSpriteAdvance = 1.15f;  // ems, picture plus a little room

  // Splits the text into lines no wider than maxWidth (0: no wrapping).
  const std::vector<Line>& Break(Font& font, Atlas& atlas, std::string_view text, float size, float maxWidth);

  // Breaks the text and calls emit(const Item&) for every glyph to draw.
  template <typename Emit>
  void Place(Font& font, Atlas& atlas, std::string_view text, float size, TextAlign align, const Rect& box, Emit&& emit) {
    Break(font, atlas, text, size, box.w);
    float lineHeight = font.LineHeight() * size;
    float top = box.y + (box.h - lineHeight * static_cast<float>(lines_.size())) / 2;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      float x = align == TextAlign::Left ? box.x : align == TextAlign::Right ? box.x + box.w - line.width
                                                                              : box.x + (box.w - line.width) / 2;
      float baseline = top + lineHeight * static_cast<float>(i) + font.Ascent() * size;
      MarkupReader reader(text.substr(0, line.end));
      reader.Seek(line.begin);
      TextToken t;
      std::uint32_t previous = 0;
      while (reader.Next(t)) {
        if (t.kind == TextToken::Kind::Newline) break;
        if (t.kind == TextToken::Kind::Sprite) {
          Item item{true, t.value, nullptr, {x + 0.05f * size, baseline - 0.9f * size, size, size}, 0, x, baseline};
          emit(item);
          x += kSpriteAdvance * size;
          previous = 0;
          continue;
        }
        if (previous != 0) x += font.Kerning(previous, t.value) * size;
        const Font::Glyph& g = font.GlyphFor(t.value, atlas);
        if (g.hasPicture) {
          Item item{false, 0, &g.region, {x + g.x0 * size, baseline + g.y0 * size, (g.x1 - g.x0) * size, (g.y1 - g.y0) * size},
                    t.value, x, baseline};
          emit(item);
        }
        x += g.advance * size;
        previous = t.value;
      }
    }
  }

 private:
  float Advance(Font& font, Atlas& atlas, const TextToken& t, std::uint32_t previous, float size);
  std::vector<Line> lines_;
};

}  // namespace engine
