#pragma once
// How a picture looks to players with the three common dichromacies, and
// how far apart two looks are: the simulation matrices of Machado,
// Oliveira and Fernandes (2009) at full severity, applied in linear RGB,
// and the CIE 1976 colour difference (Delta E*ab) in CIELAB under D65.
// A Delta E of about 2 is just noticeable; over 10 two colours read as
// different at a glance.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/Image.h"

namespace testing_support {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia, Greyscale };
inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia,
                                      Vision::Greyscale};

inline const char* NameOf(Vision v) {
  switch (v) {
    case Vision::Normal: return "normal";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Protanopia: return "protanopia";
    case Vision::Tritanopia: return "tritanopia";
    case Vision::Greyscale: return "greyscale";
  }
  return "?";
}

using Rgb = std::array<double, 3>;  // linear, 0 to 1

inline double ToLinear(double srgb) {
  return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

inline Rgb Simulate(Vision vision, Rgb c) {
  using M = std::array<std::array<double, 3>, 3>;
  static constexpr M kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                     {0.114503, 0.786281, 0.099216},
                                     {-0.003882, -0.048116, 1.051998}}};
  static constexpr M kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}}};
  static constexpr M kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                     {-0.078411, 0.930809, 0.147602},
                                     {0.004733, 0.691367, 0.303900}}};
  const M* m = nullptr;
  switch (vision) {
    case Vision::Normal: return c;
    case Vision::Greyscale: {
      const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      return {y, y, y};
    }
    case Vision::Protanopia: m = &kProtanopia; break;
    case Vision::Deuteranopia: m = &kDeuteranopia; break;
    case Vision::Tritanopia: m = &kTritanopia; break;
  }
  Rgb out{};
  for (int i = 0; i < 3; ++i) out[i] = std::clamp((*m)[i][0] * c[0] + (*m)[i][1] * c[1] + (*m)[i][2] * c[2], 0.0, 1.0);
  return out;
}

struct Lab {
  double l, a, b;
};

inline Lab ToLab(Rgb c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double DeltaE(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// The background a picture with see-through parts is seen on, as the
// screen blends it: in sRGB's encoded values, 0 to 1.
using EncodedRgb = std::array<double, 3>;

// A pixel of a premultiplied image over an opaque background, as seen.
inline Lab Seen(const engine::Image& image, int x, int y, Vision vision, EncodedRgb background = {0, 0, 0}) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  const double alpha = p[3] / 255.0;
  Rgb c{};
  for (int i = 0; i < 3; ++i) c[i] = ToLinear(std::min(1.0, p[i] / 255.0 + background[i] * (1 - alpha)));
  return ToLab(Simulate(vision, c));
}

struct PixelBox {
  int x, y, w, h;
};

// The mean Delta E between two boxes of the same size, pixel by pixel: a
// pattern (a plus against a cross) counts as well as a colour.
inline double MeanDeltaE(const engine::Image& a, PixelBox boxA, const engine::Image& b, PixelBox boxB, Vision vision,
                         EncodedRgb background = {0, 0, 0}) {
  double sum = 0;
  int n = 0;
  for (int dy = 0; dy < std::min(boxA.h, boxB.h); ++dy) {
    for (int dx = 0; dx < std::min(boxA.w, boxB.w); ++dx) {
      sum += DeltaE(Seen(a, boxA.x + dx, boxA.y + dy, vision, background),
                    Seen(b, boxB.x + dx, boxB.y + dy, vision, background));
      ++n;
    }
  }
  return n == 0 ? 0 : sum / n;
}

// The same over only the pixels where either picture is mostly opaque: how
// far apart two item pictures look, not how much belt shows round them.
inline double MeanDeltaEWhereShown(const engine::Image& a, const engine::Image& b, Vision vision, EncodedRgb background) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < std::min(a.height, b.height); ++y) {
    for (int x = 0; x < std::min(a.width, b.width); ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4 + 3;
      const std::size_t j = (static_cast<std::size_t>(y) * b.width + x) * 4 + 3;
      if (a.rgba[i] < 128 && b.rgba[j] < 128) continue;
      sum += DeltaE(Seen(a, x, y, vision, background), Seen(b, x, y, vision, background));
      ++n;
    }
  }
  return n == 0 ? 0 : sum / n;
}

}  // namespace testing_support
