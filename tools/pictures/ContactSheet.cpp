/*
 * Lays out pictures as labelled cells in titled sections and writes the result as one PNG.
 * WriteContactSheet first collects cells, each a size and a function that draws it, then flows
 * them into rows to learn the sheet's height, and then creates the Image and runs the functions at
 * their places. Sizes must be known before any drawing, which is why drawing is deferred. The
 * pictures are held by pointer and have to outlive the call.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

namespace pictures {

namespace {

constexpr int kWidth = 1800, kGap = 10;

// A plain byte image at output size. Put does the clipping for the other methods, and whatever it
// touches ends up opaque.
struct Image {
  int w, h;
  std::vector<std::uint8_t> px;
  Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height * 4) {}
  void Put(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* d = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    const float a = c.a / 255.f;
    d[0] = static_cast<std::uint8_t>(c.r * a + d[0] * (1 - a));
    d[1] = static_cast<std::uint8_t>(c.g * a + d[1] * (1 - a));
    d[2] = static_cast<std::uint8_t>(c.b * a + d[2] * (1 - a));
    d[3] = 255;
  }
  void Fill(int x, int y, int fw, int fh, Rgba c) {
    for (int j = 0; j < fh; ++j)
      for (int i = 0; i < fw; ++i) Put(x + i, y + j, c);
  }
  void Draw(const Canvas& pic, int x, int y) {
    auto p = pic.Pixels();
    for (int j = 0; j < pic.Height(); ++j)
      for (int i = 0; i < pic.Width(); ++i) {
        const std::uint8_t* s = &p[(static_cast<std::size_t>(j) * pic.Width() + i) * 4];
        Put(x + i, y + j, {s[0], s[1], s[2], s[3]});
      }
  }
  // At half size, each pixel the average of four.
  void DrawHalf(const Canvas& pic, int x, int y) {
    auto p = pic.Pixels();
    for (int j = 0; j + 1 < pic.Height(); j += 2)
      for (int i = 0; i + 1 < pic.Width(); i += 2) {
        // Colours are weighted by alpha, as in Canvas::Pixels, and q walks the 2 by 2 block as
        // column q % 2, row q / 2. An odd last row or column is left out.
        float r = 0, g = 0, b = 0, a = 0;
        for (int q = 0; q < 4; ++q) {
          const std::uint8_t* s = &p[(static_cast<std::size_t>(j + q / 2) * pic.Width() + i + q % 2) * 4];
          const float sa = s[3] / 255.f;
          r += s[0] * sa, g += s[1] * sa, b += s[2] * sa, a += sa;
        }
        if (a > 0) Put(x + i / 2, y + j / 2, {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a), static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / 4 * 255)});
      }
  }
  void Text(int x, int y, const std::string& text, Rgba c, int scale) {
    // The buffer is static and shared by all calls, so text must not be drawn from two threads at
    // once.
    static char buffer[200000];
    const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    // Each quad is four vertices of 16 bytes, so 16 floats a step. Floats 0 and 1 are one corner
    // and 8 and 9 the opposite one, enough for a filled rectangle.
    for (int q = 0; q < quads; ++q, v += 16) {
      const int x0 = static_cast<int>(v[0]), y0 = static_cast<int>(v[1]);
      const int x1 = static_cast<int>(v[8]), y1 = static_cast<int>(v[9]);
      Fill(x + x0 * scale, y + y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale, c);
    }
  }
};

// The size includes room for the label; draw receives the top left corner once the layout has
// chosen it.
struct Cell {
  int w, h;
  std::function<void(Image&, int, int)> draw;
};

}  // namespace

bool WriteContactSheet(const std::string& file, const std::vector<SheetEntry>& entries,
                       const std::vector<AssembledBuilding>& assembled, Rgba floor1, Rgba floor2) {
  // Sections in the order they first appear, tiles shown assembled.
  std::vector<std::pair<std::string, std::vector<Cell>>> sections;
  // The returned reference holds until another section is added, since growing the vector may move
  // its elements. Fill one section before asking for a new one.
  auto section = [&](const std::string& name) -> std::vector<Cell>& {
    for (auto& s : sections)
      if (s.first == name) return s.second;
    sections.push_back({name, {}});
    return sections.back().second;
  };
  const Rgba panel = Hex(0x2a2d33);
  auto checker = [&](Image& im, int x, int y, int w, int h, int tile) {
    for (int j = 0; j < h; j += tile)
      for (int i = 0; i < w; i += tile)
        im.Fill(x + i, y + j, std::min(tile, w - i), std::min(tile, h - j), ((i + j) / tile) % 2 ? floor2 : floor1);
  };
  auto assembledCell = [&](const AssembledBuilding& a, int scale) {
    // Starting from 0 keeps the building's origin inside the bounds even when no tile sits there.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& t : a.tiles) minX = std::min(minX, t.dx), maxX = std::max(maxX, t.dx), minY = std::min(minY, t.dy), maxY = std::max(maxY, t.dy);
    const int tile = 64 / scale, w = (maxX - minX + 1) * tile, h = (maxY - minY + 1) * tile;
    // Capturing by value copies the building into the cell, while its picture pointers still refer
    // to the caller's canvases.
    return Cell{std::max(w, scale == 1 ? 120 : 40), h + (scale == 1 ? 14 : 0), [=](Image& im, int x, int y) {
                  checker(im, x, y, w, h, tile);
                  for (const auto& t : a.tiles) {
                    // dy grows upwards and the sheet downwards, so rows are flipped: with dy 0 and
                    // 1 at full size, dy 1 lands at the top and dy 0 64 pixels lower.
                    if (scale == 1) im.Draw(*t.picture, x + (t.dx - minX) * tile, y + (maxY - t.dy) * tile);
                    else im.DrawHalf(*t.picture, x + (t.dx - minX) * tile, y + (maxY - t.dy) * tile);
                  }
                  if (scale == 1) im.Text(x, y + h + 3, a.label, Hex(0xdddddd), 1);
                }};
  };
  auto& built = section("buildings put together from their tiles in footprint order, plain and in each state");
  for (const auto& a : assembled) built.push_back(assembledCell(a, 1));
  auto& small = section("at phone size: 32 pixels a tile");
  for (const auto& a : assembled) if (a.plain) small.push_back(assembledCell(a, 2));
  for (const auto& e : entries) {
    if (e.section != "items" && e.section != "frames") continue;
    const Canvas* pic = e.picture;
    small.push_back({32, 32, [=](Image& im, int x, int y) {
                       if (e.section == "frames") checker(im, x, y, 32, 32, 32);
                       im.DrawHalf(*pic, x, y);
                     }});
  }
  for (const auto& e : entries) {
    if (e.section == "tiles") continue;
    const Canvas* pic = e.picture;
    const bool onFloor = e.section == "frames" || e.section == "fixed";
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the label.
    std::string label = e.path.substr(e.path.rfind('/') + 1);
    if (e.section == "frames") {
      const std::string rest = e.path.substr(0, e.path.rfind('/'));
      // Frames are named by folder and file: "a/belt/3" becomes "belt f3".
      label = rest.substr(rest.rfind('/') + 1) + " f" + label;
    }
    if (label.size() > 20) label = label.substr(0, 20);
    const int w = std::max(pic->Width(), 100);
    section(e.section).push_back({w, pic->Height() + 14, [=](Image& im, int x, int y) {
                                    if (onFloor) checker(im, x, y, pic->Width(), pic->Height(), 64);
                                    else im.Fill(x, y, pic->Width(), pic->Height(), panel);
                                    im.Draw(*pic, x, y);
                                    im.Text(x, y + pic->Height() + 3, label, Hex(0xdddddd), 1);
                                  }});
  }
  // Lay out.
  struct Placed {
    // Points into sections, which must not change from here until the cells are drawn.
    int x, y;
    const Cell* cell;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<int, std::string>> headers;
  int y = kGap;
  for (const auto& [name, cells] : sections) {
    headers.push_back({y, name});
    y += 28;
    int x = kGap, rowH = 0;
    for (const auto& c : cells) {
      // Starts a new row below the tallest cell of this one. Cells 120 wide begin at 10, 140 and
      // so on, 13 to a row.
      if (x + c.w > kWidth - kGap) x = kGap, y += rowH + kGap, rowH = 0;
      placed.push_back({x, y, &c});
      x += c.w + kGap;
      rowH = std::max(rowH, c.h);
    }
    y += rowH + 2 * kGap;
  }
  Image im(kWidth, y);
  // An opaque ground comes first, as Put blends over what is there.
  im.Fill(0, 0, kWidth, y, Hex(0x1c1e22));
  for (const auto& [hy, name] : headers) im.Text(kGap, hy + 4, name, Hex(0xf8c830), 2);
  for (const auto& p : placed) p.cell->draw(im, p.x, p.y);
  return stbi_write_png(file.c_str(), im.w, im.h, 4, im.px.data(), im.w * 4) != 0;
}

}  // namespace pictures
