/*
 * Decodes, premultiplies and shrinks pictures, and draws the built-in ones. The decoder and the
 * shapes drawn in code both hand out colour already multiplied by alpha, and shrinking relies on
 * that to average each channel on its own. A built-in shape goes from an outline or formula,
 * through 16 samples a pixel, to a coverage that scales its alpha and colour together.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <stb/stb_image.h>

namespace engine {

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, StoredAlpha stored) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image return RGBA whatever the file's own channel count. The buffer
  // belongs to stb_image, so the pixels are copied out before it is freed.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) return std::nullopt;
  Image image{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(pixels);
  if (stored == StoredAlpha::Straight) Premultiply(image);
  return image;
}

void Premultiply(Image& image) {
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A second
    // pass over the same image would multiply by alpha again and darken it.
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * a + 127) / 255);
  }
}

Image ShrinkToFit(const Image& image, int maxSide) {
  int longer = std::max(image.width, image.height);
  if (longer <= maxSide || image.Empty()) return image;
  // Rounding the factor up keeps the longer side within maxSide: 3000 into 1024 gives 3, so 1000
  // pixels. Source columns or rows beyond the last full block are dropped.
  int factor = (longer + maxSide - 1) / maxSide;
  Image out{std::max(1, image.width / factor), std::max(1, image.height / factor), {}};
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::array<unsigned, 4> sum{};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          // The clamp matters when one side is shorter than the factor: at factor 3 a picture 2
          // pixels high becomes one row, which reads rows 0, 1 and 1 again.
          int sx = std::min(image.width - 1, x * factor + dx), sy = std::min(image.height - 1, y * factor + dy);
          for (int c = 0; c < 4; ++c) sum[c] += image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4 + c];
        }
      }
      for (int c = 0; c < 4; ++c) {
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
      }
    }
  }
  return out;
}

namespace {

struct Vec {
  float x, y;
};

// Even-odd test: counts the edges crossed on the way towards larger x, and an odd count means
// inside. The first condition skips horizontal edges, so the division never meets a zero height.
// An empty outline gives false.
bool InsidePolygon(std::span<const Vec> poly, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > y) != (poly[j].y > y) &&
        x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

// Shapes in a unit square, y down.
std::vector<Vec> ShapeOutline(BuiltinShape shape) {
  std::vector<Vec> v;
  switch (shape) {
    case BuiltinShape::Star:
      for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? 0.48f : 0.2f;
        // Starts at the top, as y is down, and turns 36 degrees a step.
        float a = static_cast<float>(-M_PI / 2 + i * M_PI / 5);
        v.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
      }
      break;
    case BuiltinShape::Bolt:
      v = {{0.58f, 0.02f}, {0.18f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.98f}, {0.82f, 0.40f}, {0.54f, 0.40f}};
      break;
    case BuiltinShape::Arrow:  // pointing up; rotate for the other facings
      v = {{0.5f, 0.04f}, {0.94f, 0.5f}, {0.66f, 0.5f}, {0.66f, 0.96f}, {0.34f, 0.96f}, {0.34f, 0.5f}, {0.06f, 0.5f}};
      break;
    default:
      break;
  }
  return v;
}

float Coverage(BuiltinShape shape, std::span<const Vec> outline, int px, int py, int size) {
  constexpr int kSamples = 4;
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      float x = (px + (sx + 0.5f) / kSamples) / size, y = (py + (sy + 0.5f) / kSamples) / size;
      bool in = false;
      switch (shape) {
        case BuiltinShape::Solid:
          in = true;
          break;
        case BuiltinShape::Disc:
          in = (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) <= 0.24f;
          break;
        case BuiltinShape::Rounded: {
          float r = kRoundedCorner;
          float dx = std::max(0.0f, std::max(r - x, x - (1 - r))), dy = std::max(0.0f, std::max(r - y, y - (1 - r)));
          in = dx * dx + dy * dy <= r * r;
          break;
        }
        case BuiltinShape::Missing:
          in = (static_cast<int>(x * 4) + static_cast<int>(y * 4)) % 2 == 0;
          break;
        default:
          in = InsidePolygon(outline, x, y);
          break;
      }
      hits += in ? 1 : 0;
    }
  }
  return static_cast<float>(hits) / (kSamples * kSamples);
}

}  // namespace

Image MakeBuiltin(BuiltinShape shape, int size, Color color) {
  Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  std::vector<Vec> outline = ShapeOutline(shape);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float cover = Coverage(shape, outline, x, y, size);
      Color c = color;
      if (shape == BuiltinShape::Missing) {
        // Both checker colours are opaque, so coverage only picks between them and is then set to
        // 1.
        c = cover > 0.5f ? Color{230, 40, 200, 255} : Color{40, 40, 48, 255};
        cover = 1;
      }
      float a = cover * c.a / 255.0f;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(c.r * a + 0.5f);
      p[1] = static_cast<std::uint8_t>(c.g * a + 0.5f);
      p[2] = static_cast<std::uint8_t>(c.b * a + 0.5f);
      p[3] = static_cast<std::uint8_t>(255 * a + 0.5f);
    }
  }
  return image;
}

}  // namespace engine
