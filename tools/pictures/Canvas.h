#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pictures {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255);
Rgba Shade(Rgba c, float f);  // f < 1 darker, > 1 lighter
Rgba Mix(Rgba a, Rgba b, float t);

struct Pt {
  float x, y;
};

// A picture drawn with flat shapes at four samples a pixel each way and
// averaged down when written, so edges come out smooth. Coordinates are
// output pixels, y downwards.
class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return w_; }
  int Height() const { return h_; }

  void Clear(Rgba c = {0, 0, 0, 0});
  void Rect(float x, float y, float w, float h, Rgba c);
  void RoundRect(float x, float y, float w, float h, float radius, Rgba c);
  void Circle(float cx, float cy, float r, Rgba c);
  void Ring(float cx, float cy, float r, float thickness, Rgba c);
  void Polygon(const std::vector<Pt>& points, Rgba c);
  void Line(Pt a, Pt b, float thickness, Rgba c);  // round ends
  void Gear(float cx, float cy, float r, int teeth, Rgba c, Rgba hole);
  void Star(float cx, float cy, float r, Rgba c);

  // Pastes another canvas at a pixel offset (samples copied as they are).
  // Multiplies every sample's opacity.
  void Fade(float alpha);
  void Paste(const Canvas& other, int x, int y);
  Canvas Crop(int x, int y, int w, int h) const;
  // The picture averaged down to RGBA bytes, row by row.
  std::vector<std::uint8_t> Pixels() const;
  // Writes a PNG; returns false on failure.
  bool Save(const std::string& file) const;

 private:
  void Blend(int sx, int sy, Rgba c);
  int w_, h_;
  std::vector<Rgba> samples_;  // (w_*kSS) x (h_*kSS)
};

inline constexpr int kSS = 4;

}  // namespace pictures
