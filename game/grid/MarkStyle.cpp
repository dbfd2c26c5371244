#include "game/grid/MarkStyle.h"

namespace game {

namespace {

struct Kind {
  std::string_view name;
  MarkShape shape;
  engine::Color normal;         // the authored highlight colour
  engine::Color highContrast;   // from the Okabe-Ito set, and white
};

// The authored colours are those the tiles store; the high-contrast ones
// were picked so that each pair a screen shows together keeps a clear
// perceptual distance under simulated deuteranopia, protanopia and
// tritanopia (see the colour-vision test).
constexpr Kind kKinds[] = {
    {"Green", MarkShape::Plus, {0, 255, 0, 255}, {255, 255, 255, 255}},
    {"Red", MarkShape::Cross, {255, 0, 0, 255}, {213, 94, 0, 255}},
    {"Blue", MarkShape::Ring, {0, 0, 255, 255}, {0, 114, 178, 255}},
    {"Orange", MarkShape::Stripes, {255, 155, 0, 255}, {230, 159, 0, 255}},
    {"Limit", MarkShape::Bang, {200, 60, 255, 255}, {204, 121, 167, 255}},
};

// The least opacity the fill is drawn with: enough to read a mark over any
// picture while the building still shows through.
constexpr std::uint8_t kNormalFillAlpha = 70;
constexpr std::uint8_t kHighContrastFillAlpha = 128;

engine::Color Lighter(engine::Color c, float towardsWhite) {
  auto mix = [&](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * towardsWhite + 0.5f); };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

}  // namespace

MarkStyle MarkStyleFor(std::string_view highlightName, bool highContrast) {
  for (const Kind& kind : kKinds) {
    if (kind.name != highlightName) continue;
    MarkStyle style;
    style.shape = kind.shape;
    if (highContrast) {
      style.fill = kind.highContrast;
      style.fill.a = kHighContrastFillAlpha;
      style.edge = kind.highContrast;
      style.ink = {255, 255, 255, 255};
      style.outline = {0, 0, 0, 255};
      style.edgeWidth = 0.14f;
    } else {
      style.fill = kind.normal;
      style.fill.a = kNormalFillAlpha;
      style.edge = kind.normal;
      // Pure blue on the dark floor is hard to see at all: the shape's ink
      // is the colour lightened, over a dark outline.
      style.ink = Lighter(kind.normal, 0.5f);
      style.outline = {16, 18, 22, 220};
    }
    return style;
  }
  return {};
}

}  // namespace game
