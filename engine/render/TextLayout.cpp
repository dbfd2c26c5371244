#include "engine/render/TextLayout.h"

namespace engine {

float TextLayout::Advance(Font& font, Atlas& atlas, const TextToken& t, std::uint32_t previous, float size) {
  if (t.kind == TextToken::Kind::Sprite) return kSpriteAdvance * size;
  float kern = previous != 0 ? font.Kerning(previous, t.value) : 0;
  return (kern + font.GlyphFor(t.value, atlas).advance) * size;
}

const std::vector<TextLayout::Line>& TextLayout::Break(Font& font, Atlas& atlas, std::string_view text, float size,
                                                       float maxWidth) {
  lines_.clear();
  MarkupReader reader(text);
  TextToken t;
  Line line;
  // The last space of the line: where it is cut when the next word does
  // not fit, and the width of the line before it.
  std::size_t spaceAt = 0, afterSpace = 0;
  float widthBeforeSpace = 0;
  bool haveSpace = false;
  std::uint32_t previous = 0;
  float width = 0;
  auto startLine = [&](std::size_t at) {
    line = {at, at, 0};
    width = 0;
    previous = 0;
    haveSpace = false;
  };
  startLine(0);
  for (std::size_t at = reader.Position(); reader.Next(t); at = reader.Position()) {
    if (t.kind == TextToken::Kind::Newline) {
      line.end = at;
      line.width = width;
      lines_.push_back(line);
      startLine(reader.Position());
      continue;
    }
    float advance = Advance(font, atlas, t, previous, size);
    if (t.kind == TextToken::Kind::Space) {
      spaceAt = at;
      afterSpace = reader.Position();
      widthBeforeSpace = width;
      haveSpace = true;
    } else if (maxWidth > 0 && width + advance > maxWidth && haveSpace) {
      // Cut at the last space; the word in hand starts the next line.
      line.end = spaceAt;
      line.width = widthBeforeSpace;
      lines_.push_back(line);
      startLine(afterSpace);
      reader.Seek(afterSpace);
      continue;
    }
    width += advance;
    previous = t.kind == TextToken::Kind::Sprite ? 0 : t.value;
    line.end = reader.Position();
  }
  line.width = width;
  // Trailing spaces take no room in the alignment.
  if (haveSpace && line.end <= afterSpace && afterSpace > spaceAt) line.width = widthBeforeSpace;
  lines_.push_back(line);
  return lines_;
}

}  // namespace engine
