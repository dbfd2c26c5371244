// The screen pass: the scene tree drawn back to front in tree order, each
// node's picture, then its control's look, then its text, with fades
// multiplied down the tree and scroll areas clipping their content.
#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/render/RenderCore.h"

namespace engine {

namespace {

Color Faded(Color c, float alpha, float shade = 1) {
  c.a = static_cast<std::uint8_t>(std::clamp(c.a * alpha + 0.5f, 0.0f, 255.0f));
  if (shade != 1) {
    auto dim = [shade](std::uint8_t v) { return static_cast<std::uint8_t>(v * shade + 0.5f); };
    c.r = dim(c.r);
    c.g = dim(c.g);
    c.b = dim(c.b);
  }
  return c;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The facings of picture glyphs 2 to 5 drawn with one arrow, turned.
float GlyphTurn(std::uint32_t number) {
  switch (number) {
    case 3: return -90;
    case 4: return 180;
    case 5: return 90;
    default: return 0;
  }
}

constexpr Color kSliderTrack{0, 0, 0, 90};
constexpr Color kSliderFill{76, 195, 255, 255};
constexpr Color kSliderKnob{255, 255, 255, 255};
constexpr Color kPlaceholderText{150, 150, 160, 255};

}  // namespace

void RenderCore::BuildScene(const Scene& scene) {
  Rect screen{0, 0, scene.Width(), scene.Height()};
  for (const auto& child : scene.Root().Children()) PaintNode(scene, *child, scene.Root().fade, 1, screen);
}

void RenderCore::PaintNode(const Scene& scene, const Node& node, float alpha, float shade, const Rect& clip) {
  // A node that was just hidden is still drawn while it fades out.
  bool fadingOut = !node.IsActiveSelf() && node.fadeRate > 0 && node.fade > 0;
  if (!node.IsActiveSelf() && !fadingOut) return;
  alpha *= std::clamp(node.fade, 0.0f, 1.0f);
  // A button and everything on it look refused or held.
  if (node.button && !Scene::IsEnabled(node)) alpha *= kDisabledAlpha;
  else if (node.button && node.button->pressed) shade *= kPressedShade;
  if (alpha <= 0.002f || clip.w <= 0 || clip.h <= 0) return;

  Rect r = scene.RectOf(node);
  if (node.image) {
    AddScreenQuad(r, SpriteFor(node.image->sprite), Faded(node.image->color, alpha, shade), clip,
                  node.image->rotationDegrees);
  }
  if (node.slider) PaintSlider(r, node, alpha, clip);
  if (node.text && !node.text->text.empty()) {
    const float zoom = Scene::ContentScale(node);
    if (zoom == 1) {
      PaintText(node.text->text, *node.text, r, alpha, shade, clip);
    } else {
      TextPart zoomed = *node.text;
      zoomed.size *= zoom;
      PaintText(node.text->text, zoomed, r, alpha, shade, clip);
    }
  } else if (node.textInput && !node.textInput->placeholder.empty()) {
    TextPart style = node.text ? *node.text : TextPart{};
    style.color = kPlaceholderText;
    PaintText(node.textInput->placeholder, style, r, alpha, shade, clip);
  }

  Rect inner = node.scroll ? Intersect(clip, r) : clip;
  for (const auto& child : node.Children()) PaintNode(scene, *child, alpha, shade, inner);
}

void RenderCore::PaintSlider(const Rect& r, const Node& node, float alpha, const Rect& clip) {
  const SliderPart& s = *node.slider;
  float span = s.maxValue - s.minValue;
  float t = span > 0 ? std::clamp((s.value - s.minValue) / span, 0.0f, 1.0f) : 0.0f;
  float knob = std::min(r.h, 28.0f);
  float trackH = std::max(4.0f, knob / 4);
  float left = r.x + knob / 2, width = std::max(0.0f, r.w - knob);
  float cy = r.y + r.h / 2;
  AddScreenQuad({left - trackH / 2, cy - trackH / 2, width + trackH, trackH}, rounded_, Faded(kSliderTrack, alpha), clip);
  AddScreenQuad({left - trackH / 2, cy - trackH / 2, width * t + trackH, trackH}, rounded_, Faded(kSliderFill, alpha), clip);
  AddScreenQuad({left + width * t - knob / 2, cy - knob / 2, knob, knob}, disc_, Faded(kSliderKnob, alpha), clip);
}

void RenderCore::PaintText(std::string_view text, const TextPart& style, const Rect& box, float alpha, float shade,
                           const Rect& clip) {
  if (!font_.Loaded() || style.size <= 0) return;
  float size = style.size;
  if (style.fit && box.w > 0) {
    // One short label in a narrow box: smaller, never cut or wrapped.
    float widest = 0;
    for (const TextLayout::Line& line : layout_.Break(font_, atlas_, text, size, 0)) widest = std::max(widest, line.width);
    if (widest > box.w) size *= box.w / widest * 0.999f;  // a hair under, so it never wraps
  }
  const float ppp = size_.PixelsPerPoint();
  // Shrunk sizes go down to whole quarter pixels: a box that narrows by a
  // fraction of a point must not bake the glyphs again.
  if (size != style.size && ppp > 0) size = std::max(0.25f, std::floor(size * ppp * 4) / 4) / ppp;
  Color color = Faded(style.color, alpha, shade);
  Color spriteTint = Faded(Color{}, alpha * style.color.a / 255.0f, shade);
  // Small text is drawn from glyphs rasterised at its own pixel size, each
  // on whole pixels (its pen's fraction is kept in a third-pixel phase), so
  // it stays crisp on a 1x screen; larger text from the distance field.
  const float pixelSize = size * ppp;
  const bool pixelGlyphs = pixelSize <= kPixelTextMaxSize && ppp > 0;
  layout_.Place(font_, atlas_, text, size, style.align, box, [&](const TextLayout::Item& item) {
    if (item.isSprite) {
      bool standIn = false;
      SpriteId picture = GlyphSprite(item.sprite, &standIn);
      AddScreenQuad(item.rect, picture, spriteTint, clip, standIn ? GlyphTurn(item.sprite) : 0);
    } else if (pixelGlyphs) {
      const float penPixels = item.penX * ppp;
      float whole = std::floor(penPixels);
      int phase = static_cast<int>(std::lround((penPixels - whole) * Font::kPhases));
      if (phase == Font::kPhases) {
        whole += 1;
        phase = 0;
      }
      const float baseline = std::round(item.baseline * ppp);
      const Font::Glyph& g = font_.PixelGlyphFor(item.codepoint, pixelSize, phase, atlas_);
      if (!g.hasPicture) return;
      Rect r{(whole + g.x0) / ppp, (baseline + g.y0) / ppp, (g.x1 - g.x0) / ppp, (g.y1 - g.y0) / ppp};
      AddClipped(r, g.region, color, clip, kQuadPicture, 0);
    } else {
      AddScreenGlyph(item.rect, *item.region, color, clip);
    }
  });
}

}  // namespace engine
