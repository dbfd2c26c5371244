/*
 * Draws flat shapes onto a grid of samples finer than the output pixels and turns that grid into
 * RGBA bytes or a PNG. Each shape works out which sample centres it covers and hands them to
 * Blend, which clips to the grid and composites over what is there, so later shapes lie on top.
 * Rect, Line, Gear and Star build on Polygon, and Circle on Ring. Save writes what Pixels averages
 * down.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS_DEFAULT_LEVEL 9
#include <stb/stb_image_write.h>

namespace pictures {

// The casts keep the low eight bits of each shift, so 0xc08a50 becomes 192, 138, 80 and bits above
// the lowest 24 are dropped.
Rgba Hex(std::uint32_t rgb, std::uint8_t alpha) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), alpha};
}

// Above 1 a channel moves towards 255 by f - 1 of the distance: 100 at 1.5 gives 177.5, cut to
// 177. Alpha is kept.
Rgba Shade(Rgba c, float f) {
  auto ch = [&](std::uint8_t v) {
    float x = f < 1 ? v * f : v + (255 - v) * (f - 1);
    return static_cast<std::uint8_t>(std::clamp(x, 0.f, 255.f));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Alpha is mixed as well. t has to lie in 0 to 1, as the result is not clamped before the cast.
Rgba Mix(Rgba a, Rgba b, float t) {
  auto m = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A new canvas is transparent: pictures keep only what is drawn on them.
Canvas::Canvas(int width, int height)
    : w_(width), h_(height), samples_(static_cast<std::size_t>(width * kSS) * height * kSS, Rgba{0, 0, 0, 0}) {}

void Canvas::Clear(Rgba c) { std::fill(samples_.begin(), samples_.end(), c); }

void Canvas::Blend(int sx, int sy, Rgba c) {
  if (sx < 0 || sy < 0 || sx >= w_ * kSS || sy >= h_ * kSS) return;
  Rgba& d = samples_[static_cast<std::size_t>(sy) * w_ * kSS + sx];
  // An opaque colour or an empty sample needs no mixing, and leaving here also keeps out above
  // zero for the division below.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  // Colours are stored without their alpha multiplied in, so each is weighted by its own coverage
  // and divided by the total. Black at alpha 128 over opaque white gives 127.
  const float a = c.a / 255.f, da = d.a / 255.f;
  const float out = a + da * (1 - a);
  auto ch = [&](std::uint8_t s, std::uint8_t t) {
    return static_cast<std::uint8_t>(std::lround((s * a + t * da * (1 - a)) / out));
  };
  d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<std::uint8_t>(std::lround(out * 255))};
}

void Canvas::Rect(float x, float y, float w, float h, Rgba c) {
  Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
}

void Canvas::RoundRect(float x, float y, float w, float h, float r, Rgba c) {
  // Capping the radius at half the shorter side keeps the clamp limits below in order: a 10 by 4
  // box asked for radius 3 gets 2.
  r = std::min({r, w / 2, h / 2});
  const int x0 = static_cast<int>(std::floor(x * kSS)), x1 = static_cast<int>(std::ceil((x + w) * kSS));
  const int y0 = static_cast<int>(std::floor(y * kSS)), y1 = static_cast<int>(std::ceil((y + h) * kSS));
  for (int sy = y0; sy < y1; ++sy) {
    for (int sx = x0; sx < x1; ++sx) {
      const float px = (sx + 0.5f) / kSS, py = (sy + 0.5f) / kSS;
      if (px < x || px > x + w || py < y || py > y + h) continue;
      // The nearest point of the box shrunk by r; a sample is inside when it lies within r of that
      // point, which rounds just the corners.
      const float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
      if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r) Blend(sx, sy, c);
    }
  }
}

void Canvas::Circle(float cx, float cy, float r, Rgba c) { Ring(cx, cy, r, r, c); }

// Fills the band from r - t out to r. With t at least r the inner radius is 0 and a full disc
// results, which is how Circle uses it.
void Canvas::Ring(float cx, float cy, float r, float t, Rgba c) {
  const int x0 = static_cast<int>(std::floor((cx - r) * kSS)), x1 = static_cast<int>(std::ceil((cx + r) * kSS));
  const int y0 = static_cast<int>(std::floor((cy - r) * kSS)), y1 = static_cast<int>(std::ceil((cy + r) * kSS));
  const float inner = std::max(0.f, r - t);
  for (int sy = y0; sy < y1; ++sy) {
    for (int sx = x0; sx < x1; ++sx) {
      const float dx = (sx + 0.5f) / kSS - cx, dy = (sy + 0.5f) / kSS - cy;
      const float d2 = dx * dx + dy * dy;
      if (d2 <= r * r && d2 >= inner * inner) Blend(sx, sy, c);
    }
  }
}

// Even-odd scanline fill, so concave outlines work and the last point joins the first by itself.
void Canvas::Polygon(const std::vector<Pt>& p, Rgba c) {
  if (p.size() < 3) return;
  float ymin = p[0].y, ymax = p[0].y;
  for (const auto& q : p) ymin = std::min(ymin, q.y), ymax = std::max(ymax, q.y);
  const int y0 = std::max(0, static_cast<int>(std::floor(ymin * kSS)));
  const int y1 = std::min(h_ * kSS, static_cast<int>(std::ceil(ymax * kSS)));
  std::vector<float> xs;
  for (int sy = y0; sy < y1; ++sy) {
    const float py = (sy + 0.5f) / kSS;
    xs.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      Pt a = p[i], b = p[(i + 1) % p.size()];
      // Counting one end of an edge and not the other makes a vertex on the scanline count once,
      // and skips level edges, whose height would divide by zero.
      if ((a.y <= py) != (b.y <= py)) xs.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // The samples whose centres lie between the two crossings: from x 1 to 2 that is 4 to 7,
      // exactly pixel 1.
      const int sx0 = static_cast<int>(std::ceil(xs[i] * kSS - 0.5f));
      const int sx1 = static_cast<int>(std::floor(xs[i + 1] * kSS - 0.5f));
      for (int sx = sx0; sx <= sx1; ++sx) Blend(sx, sy, c);
    }
  }
}

void Canvas::Line(Pt a, Pt b, float t, Rgba c) {
  const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  // A line of no length has no direction to divide by, so it leaves just the round dot.
  if (len > 0) {
    const float nx = -dy / len * t / 2, ny = dx / len * t / 2;
    Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
  }
  Circle(a.x, a.y, t / 2, c);
  Circle(b.x, b.y, t / 2, c);
}

void Canvas::Gear(float cx, float cy, float r, int teeth, Rgba c, Rgba hole) {
  std::vector<Pt> pts;
  const float pi = 3.14159265f;
  for (int i = 0; i < teeth * 4; ++i) {
    // Four points a tooth, two at full radius and two at the root. Eight teeth give 32 points,
    // 11.25 degrees apart.
    const float ang = (i + 0.5f) * 2 * pi / (teeth * 4) - pi / 2;
    const float rr = (i % 4 < 2) ? r : r * 0.78f;
    pts.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
  }
  Polygon(pts, c);
  Circle(cx, cy, r * 0.32f, hole);
}

void Canvas::Star(float cx, float cy, float r, Rgba c) {
  std::vector<Pt> pts;
  const float pi = 3.14159265f;
  for (int i = 0; i < 10; ++i) {
    // Subtracting a quarter turn puts the first tip straight up, as y grows downwards.
    const float ang = i * pi / 5 - pi / 2;
    const float rr = i % 2 ? r * 0.45f : r;
    pts.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
  }
  Polygon(pts, c);
}

void Canvas::Fade(float alpha) {
  for (auto& s : samples_) s.a = static_cast<std::uint8_t>(std::lround(s.a * alpha));
}

void Canvas::Paste(const Canvas& o, int x, int y) {
  for (int sy = 0; sy < o.h_ * kSS; ++sy) {
    for (int sx = 0; sx < o.w_ * kSS; ++sx) {
      const Rgba& s = o.samples_[static_cast<std::size_t>(sy) * o.w_ * kSS + sx];
      if (s.a) Blend(sx + x * kSS, sy + y * kSS, s);
    }
  }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int sy = 0; sy < h * kSS; ++sy) {
    for (int sx = 0; sx < w * kSS; ++sx) {
      const int fx = sx + x * kSS, fy = sy + y * kSS;
      // Parts of the crop outside this canvas stay transparent.
      if (fx < 0 || fy < 0 || fx >= w_ * kSS || fy >= h_ * kSS) continue;
      out.samples_[static_cast<std::size_t>(sy) * w * kSS + sx] = samples_[static_cast<std::size_t>(fy) * w_ * kSS + fx];
    }
  }
  return out;
}

std::vector<std::uint8_t> Canvas::Pixels() const {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w_) * h_ * 4);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < kSS; ++j) {
        for (int i = 0; i < kSS; ++i) {
          const Rgba& s = samples_[static_cast<std::size_t>(y * kSS + j) * w_ * kSS + x * kSS + i];
          const float sa = s.a / 255.f;
          // Weighting by alpha keeps empty samples from darkening edges: 4 opaque red samples of
          // 16 give pure red at alpha 64.
          r += s.r * sa, g += s.g * sa, b += s.b * sa, a += sa;
        }
      }
      std::uint8_t* d = &px[(static_cast<std::size_t>(y) * w_ + x) * 4];
      const float n = kSS * kSS;
      d[0] = a > 0 ? static_cast<std::uint8_t>(std::lround(r / a)) : 0;
      d[1] = a > 0 ? static_cast<std::uint8_t>(std::lround(g / a)) : 0;
      d[2] = a > 0 ? static_cast<std::uint8_t>(std::lround(b / a)) : 0;
      d[3] = static_cast<std::uint8_t>(std::lround(a / n * 255));
    }
  }
  return px;
}

bool Canvas::Save(const std::string& file) const {
  auto px = Pixels();
  return stbi_write_png(file.c_str(), w_, h_, 4, px.data(), w_ * 4) != 0;
}

}  // namespace pictures
