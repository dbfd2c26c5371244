/*
 * Draws small emblems from flat shapes, looked up by name, for items, buildings, categories and
 * buttons. Each drawing is a function in one table, written in unit coordinates from 0 to 1 with y
 * downwards; a small context maps these to a square box on a canvas and settles the colours. The
 * same function can serve for the picture, its shadow or an outline, because in the last two
 * passes the context turns every colour into one. The three entry points at the end return false
 * without drawing if the name is unknown, and otherwise run its function once or more.
 */
#include "Emblems.h"

#include <cmath>
#include <functional>
#include <map>

namespace pictures {

namespace {

constexpr float kPi = 3.14159265f;

// Drawing context: in a shadow pass every colour becomes the shadow.
struct D {
  // Held by reference, so a D must not outlive its canvas. Those made here are temporaries used
  // within one call.
  Canvas& c;
  // The square that unit coordinates map to: with x = 12 and s = 40, u = 0.5 lands at pixel 32.
  // Lengths, radii and line widths scale by s as well, so a drawing keeps its proportions at any
  // size.
  Box b;
  Inks ink;
  bool shadow;
  // Each natural colour has to pass through here. A colour given directly would keep its hue in a
  // shadow or an outline and show as a patch in it.
  Rgba K(Rgba natural) const { return shadow ? ink.main : natural; }
  Rgba Main() const { return ink.main; }
  Rgba Detail() const { return shadow ? ink.main : ink.detail; }
  Rgba Dark() const { return shadow ? ink.main : ink.dark; }
  void Rect(float u, float v, float w, float h, Rgba col) const { c.Rect(b.x + u * b.s, b.y + v * b.s, w * b.s, h * b.s, col); }
  void Round(float u, float v, float w, float h, float r, Rgba col) const {
    c.RoundRect(b.x + u * b.s, b.y + v * b.s, w * b.s, h * b.s, r * b.s, col);
  }
  void Circle(float u, float v, float r, Rgba col) const { c.Circle(b.x + u * b.s, b.y + v * b.s, r * b.s, col); }
  void Ring(float u, float v, float r, float t, Rgba col) const { c.Ring(b.x + u * b.s, b.y + v * b.s, r * b.s, t * b.s, col); }
  void Line(float u0, float v0, float u1, float v1, float t, Rgba col) const { c.Line(b.P(u0, v0), b.P(u1, v1), t * b.s, col); }
  void Poly(std::initializer_list<Pt> unit, Rgba col) const {
    std::vector<Pt> p;
    for (auto q : unit) p.push_back(b.P(q.x, q.y));
    c.Polygon(p, col);
  }
  void Gear(float u, float v, float r, int teeth, Rgba col, Rgba hole) const {
    c.Gear(b.x + u * b.s, b.y + v * b.s, r * b.s, teeth, col, hole);
  }
  void Star(float u, float v, float r, Rgba col) const { c.Star(b.x + u * b.s, b.y + v * b.s, r * b.s, col); }
};

// Natural colours of materials.
const Rgba kIron = Hex(0x9aa4ae), kIronDark = Hex(0x5d6670), kCopper = Hex(0xd9824a), kCopperDark = Hex(0x9a5028);
const Rgba kWood = Hex(0xc08a50), kWoodDark = Hex(0x7a5228), kStone = Hex(0xa8a39a), kStoneDark = Hex(0x6e6a64);
const Rgba kCoal = Hex(0x3a3d44), kSand = Hex(0xe8cf8a), kSandDark = Hex(0xb89a50), kWater = Hex(0x4aa8e8);
const Rgba kOil = Hex(0x2c2438), kGlass = Hex(0xa8e0f0), kGlassDark = Hex(0x5aa0c0), kBrick = Hex(0xc0563a);
const Rgba kSteel = Hex(0x7890a8), kSteelDark = Hex(0x405468), kPlastic = Hex(0xf0f0e8), kGreen = Hex(0x3aa860);
const Rgba kBoard = Hex(0x2f8a4a), kGold = Hex(0xf0c040), kRed = Hex(0xe04a3a), kBlue = Hex(0x3a78d8);
const Rgba kWhite = Hex(0xffffff), kBlack = Hex(0x222428), kConcrete = Hex(0xb8bcc0), kPurple = Hex(0x8a5ac8);

void Lump(const D& d, Rgba body, Rgba dark, Rgba speck) {
  // Lays a dark shape first and a slightly smaller body over it, which leaves a dark rim. Many
  // drawings below are shaded this way, and swapping the two would hide the body.
  d.Poly({{0.18f, 0.62f}, {0.26f, 0.32f}, {0.5f, 0.18f}, {0.76f, 0.28f}, {0.86f, 0.58f}, {0.7f, 0.82f}, {0.34f, 0.84f}}, d.K(dark));
  d.Poly({{0.24f, 0.6f}, {0.3f, 0.36f}, {0.5f, 0.24f}, {0.72f, 0.32f}, {0.8f, 0.56f}, {0.66f, 0.76f}, {0.36f, 0.78f}}, d.K(body));
  d.Circle(0.42f, 0.44f, 0.07f, d.K(speck));
  d.Circle(0.62f, 0.56f, 0.06f, d.K(speck));
  d.Circle(0.5f, 0.66f, 0.045f, d.K(speck));
}

void Drop(const D& d, Rgba body, Rgba shine) {
  // A triangle for the tip over a circle of radius 0.25. The triangle's base runs from 0.26 to
  // 0.74 at v = 0.52, close to the circle's own width there, so the two join without a visible
  // step.
  d.Poly({{0.5f, 0.12f}, {0.74f, 0.52f}, {0.26f, 0.52f}}, d.K(body));
  d.Circle(0.5f, 0.6f, 0.25f, d.K(body));
  d.Circle(0.42f, 0.62f, 0.07f, d.K(shine));
}

void Ingot(const D& d, Rgba body, Rgba dark) {
  d.Poly({{0.14f, 0.72f}, {0.26f, 0.4f}, {0.74f, 0.4f}, {0.86f, 0.72f}}, d.K(dark));
  // The top face ends at v = 0.4 while the front starts at 0.44, so a strip of the dark shape
  // stays visible between them as the edge.
  d.Poly({{0.26f, 0.4f}, {0.74f, 0.4f}, {0.68f, 0.3f}, {0.32f, 0.3f}}, d.K(body));
  d.Poly({{0.2f, 0.68f}, {0.3f, 0.44f}, {0.7f, 0.44f}, {0.8f, 0.68f}}, d.K(body));
}

void Crate(const D& d, Rgba body, Rgba dark) {
  d.Round(0.16f, 0.16f, 0.68f, 0.68f, 0.06f, d.K(dark));
  d.Rect(0.22f, 0.22f, 0.56f, 0.56f, d.K(body));
  d.Line(0.25f, 0.25f, 0.75f, 0.75f, 0.08f, d.K(dark));
  d.Line(0.25f, 0.75f, 0.75f, 0.25f, 0.08f, d.K(dark));
}

void Chip(const D& d, Rgba body, Rgba pins) {
  for (int i = 0; i < 4; ++i) {
    const float t = 0.3f + i * 0.13f;
    // Each pin pair is one line right across, from 0.12 to 0.88. The body, drawn afterwards from
    // 0.22 to 0.78, hides the middle and leaves stubs on all four sides, so it has to come after
    // the loop.
    d.Line(t, 0.12f, t, 0.88f, 0.05f, d.K(pins));
    d.Line(0.12f, t, 0.88f, t, 0.05f, d.K(pins));
  }
  d.Round(0.22f, 0.22f, 0.56f, 0.56f, 0.06f, d.K(body));
  d.Circle(0.34f, 0.34f, 0.04f, d.K(pins));
}

void Bolt(const D& d, Rgba col) {
  d.Poly({{0.58f, 0.08f}, {0.22f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.92f}, {0.78f, 0.4f}, {0.54f, 0.4f}}, d.K(col));
}

void Arrow(const D& d, float angle, Rgba col) {
  // An arrow pointing up, turned clockwise by `angle` radians.
  const Pt pts[] = {{0.5f, 0.12f}, {0.84f, 0.5f}, {0.62f, 0.5f}, {0.62f, 0.88f}, {0.38f, 0.88f}, {0.38f, 0.5f}, {0.16f, 0.5f}};
  std::vector<Pt> out;
  for (auto p : pts) {
    const float x = p.x - 0.5f, y = p.y - 0.5f;
    // Turns each point about the box's middle. As y grows downwards, a positive angle turns
    // clockwise: at pi / 2 the tip (0.5, 0.12), which is (0, -0.38) from the middle, lands at
    // (0.88, 0.5) and points right.
    const float rx = x * std::cos(angle) - y * std::sin(angle), ry = x * std::sin(angle) + y * std::cos(angle);
    out.push_back(d.b.P(0.5f + rx, 0.5f + ry));
  }
  d.c.Polygon(out, d.K(col));
}

// A hooked arrow pointing left (right when mirrored): a bar along the
// top, a half turn down the far side and a bar back along the bottom.
void UndoArrow(const D& d, bool mirror) {
  // Mirrors every u about 0.5, so redo is the exact reflection of undo. The tip at 0.12, for
  // instance, moves to 0.88.
  auto u = [mirror](float x) { return mirror ? 1 - x : x; };
  const float cx = 0.56f, cy = 0.58f, r = 0.22f;
  d.Line(u(0.3f), cy - r, u(cx), cy - r, 0.08f, d.Main());
  const int steps = 12;
  // Canvas has no arc, so the half turn is made of twelve lines of 15 degrees each. It runs from
  // (0.56, 0.36) through the outermost point (0.78, 0.58) to (0.56, 0.8), where the bottom bar
  // takes over; the round line ends hide the joints.
  for (int i = 0; i < steps; ++i) {
    const float a0 = -kPi / 2 + kPi * i / steps, a1 = -kPi / 2 + kPi * (i + 1) / steps;
    d.Line(u(cx + r * std::cos(a0)), cy + r * std::sin(a0), u(cx + r * std::cos(a1)), cy + r * std::sin(a1), 0.08f, d.Main());
  }
  d.Line(u(cx), cy + r, u(0.4f), cy + r, 0.08f, d.Main());
  d.Poly({{u(0.12f), cy - r}, {u(0.34f), cy - r - 0.16f}, {u(0.34f), cy - r + 0.16f}}, d.Main());
}

void Flame(const D& d, Rgba outer, Rgba inner) {
  d.Circle(0.5f, 0.64f, 0.25f, d.K(outer));
  // The polygon gives the tongues and the circle the round foot, first in the outer colour and
  // then smaller in the inner one. Drawing the inner pair first would bury it.
  d.Poly({{0.25f, 0.62f}, {0.28f, 0.34f}, {0.4f, 0.46f}, {0.5f, 0.08f}, {0.62f, 0.42f}, {0.72f, 0.28f}, {0.75f, 0.62f}}, d.K(outer));
  d.Circle(0.5f, 0.72f, 0.13f, d.K(inner));
  d.Poly({{0.37f, 0.72f}, {0.44f, 0.5f}, {0.5f, 0.56f}, {0.56f, 0.4f}, {0.63f, 0.72f}}, d.K(inner));
}

void Motor(const D& d) {
  d.Round(0.2f, 0.3f, 0.5f, 0.42f, 0.08f, d.K(kSteel));
  for (int i = 0; i < 4; ++i) d.Rect(0.26f + i * 0.11f, 0.3f, 0.05f, 0.42f, d.K(kSteelDark));
  d.Rect(0.7f, 0.46f, 0.16f, 0.1f, d.K(kIronDark));
  d.Rect(0.26f, 0.72f, 0.38f, 0.08f, d.K(kSteelDark));
  d.Circle(0.45f, 0.24f, 0.06f, d.K(kCopper));
}

using Drawer = std::function<void(const D&)>;

// Built once, on the first call. The keys are of two kinds: item names with capitals, matched
// exactly against the item records and drawn in natural colours, and lower case names, drawn
// mainly in the inks of the caller. tools/make_pictures.cpp tells the two apart by the first
// letter, so a new key has to follow this. If a key occurred twice, the first would win and the
// other would be dropped silently.
const std::map<std::string, Drawer>& Drawers() {
  static const std::map<std::string, Drawer> m = {
      // ---------------------------------------------------------- raw
      {"Stone", [](const D& d) {
         d.Poly({{0.14f, 0.78f}, {0.86f, 0.78f}, {0.8f, 0.56f}, {0.5f, 0.26f}, {0.22f, 0.5f}}, d.K(kStoneDark));
         d.Poly({{0.2f, 0.72f}, {0.8f, 0.72f}, {0.74f, 0.56f}, {0.5f, 0.32f}, {0.27f, 0.52f}}, d.K(kStone));
         d.Line(0.4f, 0.5f, 0.52f, 0.62f, 0.04f, d.K(kStoneDark));
       }},
      {"Coal", [](const D& d) {
         d.Poly({{0.14f, 0.7f}, {0.24f, 0.46f}, {0.44f, 0.42f}, {0.5f, 0.66f}, {0.34f, 0.8f}}, d.K(kCoal));
         d.Poly({{0.46f, 0.74f}, {0.5f, 0.5f}, {0.7f, 0.4f}, {0.86f, 0.6f}, {0.72f, 0.8f}}, d.K(Hex(0x2a2c32)));
         d.Poly({{0.32f, 0.4f}, {0.44f, 0.2f}, {0.62f, 0.24f}, {0.6f, 0.44f}, {0.44f, 0.48f}}, d.K(Hex(0x464a54)));
         d.Line(0.26f, 0.54f, 0.34f, 0.5f, 0.03f, d.K(Hex(0x7a808c)));
         d.Line(0.66f, 0.52f, 0.74f, 0.5f, 0.03f, d.K(Hex(0x7a808c)));
       }},
      {"Iron Ore", [](const D& d) { Lump(d, Hex(0x8a7868), Hex(0x5a4a40), Hex(0xd0d8e0)); }},
      {"Copper Ore", [](const D& d) {
         // A darker lump than iron ore's, so the two stay apart in grey.
         Lump(d, Hex(0x3e5a4a), Hex(0x263a30), Hex(0x3e5a4a));
         // The lump above is given specks in its own body colour, so they vanish, and these three
         // copper spikes are drawn over it in their place.
         d.Poly({{0.36f, 0.5f}, {0.42f, 0.2f}, {0.5f, 0.5f}}, d.K(kCopper));
         d.Poly({{0.5f, 0.56f}, {0.64f, 0.28f}, {0.68f, 0.58f}}, d.K(Hex(0xf0a070)));
         d.Poly({{0.3f, 0.66f}, {0.28f, 0.44f}, {0.4f, 0.64f}}, d.K(kCopperDark));
       }},
      {"Sand", [](const D& d) {
         d.Poly({{0.12f, 0.78f}, {0.5f, 0.26f}, {0.88f, 0.78f}}, d.K(kSandDark));
         d.Poly({{0.2f, 0.74f}, {0.5f, 0.34f}, {0.8f, 0.74f}}, d.K(kSand));
         d.Circle(0.44f, 0.58f, 0.03f, d.K(kSandDark));
         d.Circle(0.58f, 0.64f, 0.03f, d.K(kSandDark));
       }},
      {"Wood", [](const D& d) {
         d.Round(0.14f, 0.34f, 0.62f, 0.32f, 0.1f, d.K(kWood));
         d.Circle(0.74f, 0.5f, 0.17f, d.K(kWoodDark));
         d.Ring(0.74f, 0.5f, 0.1f, 0.035f, d.K(kWood));
         d.Line(0.22f, 0.44f, 0.52f, 0.44f, 0.03f, d.K(kWoodDark));
       }},
      {"Water", [](const D& d) { Drop(d, kWater, Hex(0xc8ecff)); }},
      {"Crude Oil", [](const D& d) {
         d.Round(0.24f, 0.16f, 0.52f, 0.7f, 0.08f, d.K(kOil));
         d.Rect(0.2f, 0.3f, 0.6f, 0.06f, d.K(Hex(0x4a3e5a)));
         d.Rect(0.2f, 0.64f, 0.6f, 0.06f, d.K(Hex(0x4a3e5a)));
         // Draws a helper's shape inside a smaller box by making a new D: here 0.24 of the size,
         // centred at u = 0.38 + 0.12 = 0.5. Passing on ink and shadow is what keeps the small
         // drop dark in the shadow pass. Body and shine get the same colour, so no highlight
         // shows.
         Drop(D{d.c, Box{d.b.x + d.b.s * 0.38f, d.b.y + d.b.s * 0.36f, d.b.s * 0.24f}, d.ink, d.shadow}, Hex(0x8a70a8), Hex(0x8a70a8));
       }},
      // ------------------------------------------------------ refined
      {"Iron Ingot", [](const D& d) { Ingot(d, kIron, kIronDark); }},
      {"Copper Ingot", [](const D& d) {
         d.Round(0.14f, 0.36f, 0.72f, 0.32f, 0.16f, d.K(kCopperDark));
         d.Round(0.18f, 0.38f, 0.64f, 0.24f, 0.12f, d.K(kCopper));
         d.Line(0.3f, 0.45f, 0.56f, 0.45f, 0.04f, d.K(Hex(0xf8c0a0)));
       }},
      {"Steel Ingot", [](const D& d) {
         // Two ingots, one above the other. The lower is moved down by 0.14 and so begins at v =
         // 0.44; the upper, scaled to 0.76, ends at 0.72 * 0.76 - 0.14 = 0.41, so they do not
         // touch. The x shift of 0.12 is half of what the scaling takes off and keeps it centred.
         Ingot(D{d.c, Box{d.b.x, d.b.y + d.b.s * 0.14f, d.b.s}, d.ink, d.shadow}, kSteel, kSteelDark);
         Ingot(D{d.c, Box{d.b.x + d.b.s * 0.12f, d.b.y - d.b.s * 0.14f, d.b.s * 0.76f}, d.ink, d.shadow}, Hex(0x9ab0c8), kSteelDark);
       }},
      {"Planks", [](const D& d) {
         for (int i = 0; i < 3; ++i) {
           // The boards are 0.14 high and 0.18 apart, so a gap of 0.04 lets the ground show
           // between them; the odd one in the middle is darker.
           d.Round(0.14f, 0.24f + i * 0.18f, 0.72f, 0.14f, 0.03f, d.K(i % 2 ? kWoodDark : kWood));
         }
       }},
      {"Brick", [](const D& d) {
         d.Round(0.14f, 0.34f, 0.72f, 0.34f, 0.04f, d.K(Hex(0x8a3a28)));
         d.Round(0.18f, 0.38f, 0.64f, 0.26f, 0.03f, d.K(kBrick));
         d.Circle(0.36f, 0.51f, 0.05f, d.K(Hex(0x8a3a28)));
         d.Circle(0.64f, 0.51f, 0.05f, d.K(Hex(0x8a3a28)));
       }},
      {"Glass", [](const D& d) {
         d.Poly({{0.22f, 0.18f}, {0.82f, 0.26f}, {0.78f, 0.82f}, {0.18f, 0.74f}}, d.K(kGlassDark));
         d.Poly({{0.27f, 0.24f}, {0.76f, 0.3f}, {0.73f, 0.76f}, {0.23f, 0.69f}}, d.K(kGlass));
         d.Line(0.34f, 0.56f, 0.5f, 0.34f, 0.04f, d.K(kWhite));
       }},
      {"Concrete", [](const D& d) {
         d.Poly({{0.22f, 0.22f}, {0.78f, 0.22f}, {0.86f, 0.82f}, {0.14f, 0.82f}}, d.K(Hex(0x8a9096)));
         d.Poly({{0.26f, 0.26f}, {0.74f, 0.26f}, {0.8f, 0.78f}, {0.2f, 0.78f}}, d.K(kConcrete));
         d.Rect(0.2f, 0.46f, 0.6f, 0.14f, d.K(Hex(0x5a80a8)));
         d.Line(0.3f, 0.18f, 0.7f, 0.18f, 0.05f, d.K(Hex(0x8a9096)));
       }},
      {"Plastic", [](const D& d) {
         // Three balls in the first row and two in the second, from i % 3 and i / 3. The middle
         // column hangs 0.06 lower: ball 4 is at u = 0.5, v = 0.4 + 0.22 + 0.06 = 0.68.
         for (int i = 0; i < 5; ++i) d.Circle(0.3f + (i % 3) * 0.2f, 0.4f + (i / 3) * 0.22f + (i % 3 == 1 ? 0.06f : 0), 0.12f, d.K(i % 2 ? Hex(0xd8d8d0) : kPlastic));
       }},
      {"Fuel", [](const D& d) {
         d.Round(0.24f, 0.22f, 0.52f, 0.64f, 0.08f, d.K(kRed));
         d.Rect(0.56f, 0.12f, 0.14f, 0.12f, d.K(Hex(0x404040)));
         d.Line(0.34f, 0.36f, 0.66f, 0.72f, 0.06f, d.K(Hex(0xa02a20)));
         d.Line(0.66f, 0.36f, 0.34f, 0.72f, 0.06f, d.K(Hex(0xa02a20)));
       }},
      {"Silicon", [](const D& d) {
         d.Circle(0.5f, 0.5f, 0.34f, d.K(Hex(0x50506a)));
         d.Circle(0.5f, 0.5f, 0.28f, d.K(Hex(0x8088b8)));
         d.Line(0.32f, 0.5f, 0.68f, 0.5f, 0.03f, d.K(Hex(0x50506a)));
         d.Line(0.5f, 0.32f, 0.5f, 0.68f, 0.03f, d.K(Hex(0x50506a)));
       }},
      // ---------------------------------------------------- components
      {"Iron Plate", [](const D& d) {
         // The top and the two side faces share their corner points, such as (0.48, 0.62), so that
         // no gap opens between them. Move a shared corner in every polygon that has it.
         d.Poly({{0.2f, 0.46f}, {0.56f, 0.28f}, {0.84f, 0.44f}, {0.48f, 0.62f}}, d.K(Hex(0xc0c8d0)));
         d.Poly({{0.2f, 0.46f}, {0.48f, 0.62f}, {0.48f, 0.7f}, {0.2f, 0.54f}}, d.K(kIronDark));
         d.Poly({{0.48f, 0.62f}, {0.84f, 0.44f}, {0.84f, 0.52f}, {0.48f, 0.7f}}, d.K(kIron));
       }},
      {"Iron Gear", [](const D& d) { d.Gear(0.5f, 0.5f, 0.36f, 8, d.K(kIron), d.K(kIronDark)); }},
      {"Copper Wire", [](const D& d) {
         d.Circle(0.5f, 0.5f, 0.32f, d.K(kCopperDark));
         for (int i = 0; i < 3; ++i) d.Ring(0.5f, 0.5f, 0.3f - i * 0.08f, 0.04f, d.K(kCopper));
         d.Circle(0.5f, 0.5f, 0.07f, d.K(kWoodDark));
       }},
      {"Nails", [](const D& d) {
         for (int i = 0; i < 3; ++i) {
           const float u = 0.3f + i * 0.2f;
           d.Line(u - 0.08f, 0.2f, u - 0.08f + 0.1f, 0.8f, 0.05f, d.K(kIron));
           d.Line(u - 0.17f, 0.2f, u + 0.01f, 0.2f, 0.06f, d.K(kIronDark));
         }
       }},
      {"Steel Beam", [](const D& d) {
         d.Rect(0.14f, 0.26f, 0.72f, 0.1f, d.K(kSteelDark));
         d.Rect(0.14f, 0.64f, 0.72f, 0.1f, d.K(kSteelDark));
         d.Rect(0.14f, 0.36f, 0.72f, 0.28f, d.K(kSteel));
         d.Rect(0.14f, 0.44f, 0.72f, 0.12f, d.K(Hex(0xa0b4c8)));
       }},
      {"Motor", [](const D& d) { Motor(d); }},
      {"Circuit Board", [](const D& d) {
         d.Round(0.14f, 0.2f, 0.72f, 0.6f, 0.05f, d.K(kBoard));
         d.Line(0.24f, 0.34f, 0.5f, 0.34f, 0.04f, d.K(kGold));
         d.Line(0.5f, 0.34f, 0.62f, 0.5f, 0.04f, d.K(kGold));
         d.Line(0.24f, 0.66f, 0.76f, 0.66f, 0.04f, d.K(kGold));
         d.Rect(0.56f, 0.26f, 0.2f, 0.16f, d.K(kBlack));
         d.Circle(0.3f, 0.5f, 0.04f, d.K(kGold));
       }},
      {"Processor", [](const D& d) { Chip(d, Hex(0x30343c), kGold); }},
      {"Battery", [](const D& d) {
         d.Round(0.3f, 0.2f, 0.4f, 0.64f, 0.06f, d.K(kBlack));
         d.Rect(0.42f, 0.12f, 0.16f, 0.08f, d.K(kIron));
         d.Rect(0.34f, 0.24f, 0.32f, 0.28f, d.K(kGreen));
         Bolt(D{d.c, Box{d.b.x + d.b.s * 0.3f, d.b.y + d.b.s * 0.42f, d.b.s * 0.4f}, d.ink, d.shadow}, kGold);
       }},
      {"Reinforced Concrete", [](const D& d) {
         d.Rect(0.14f, 0.28f, 0.72f, 0.44f, d.K(kConcrete));
         d.Rect(0.14f, 0.28f, 0.72f, 0.08f, d.K(Hex(0xd8dcdf)));
         for (int i = 0; i < 3; ++i) d.Line(0.24f + i * 0.26f, 0.2f, 0.24f + i * 0.26f, 0.8f, 0.04f, d.K(kBrick));
       }},
      {"Plastic Casing", [](const D& d) {
         d.Round(0.16f, 0.24f, 0.68f, 0.52f, 0.12f, d.K(Hex(0xc8c8c0)));
         d.Round(0.2f, 0.28f, 0.6f, 0.44f, 0.1f, d.K(kPlastic));
         d.Circle(0.3f, 0.38f, 0.04f, d.K(Hex(0xa0a098)));
         d.Circle(0.7f, 0.62f, 0.04f, d.K(Hex(0xa0a098)));
       }},
      // -------------------------------------------------------- finals
      {"Wooden Crate", [](const D& d) { Crate(d, kWood, kWoodDark); }},
      {"Frying Pan", [](const D& d) {
         // The handle comes before the pan, which covers its inner end at (0.56, 0.5).
         d.Line(0.56f, 0.5f, 0.9f, 0.22f, 0.09f, d.K(kWoodDark));
         d.Circle(0.4f, 0.56f, 0.3f, d.K(Hex(0x2a2c30)));
         d.Circle(0.4f, 0.56f, 0.22f, d.K(Hex(0x4a4e56)));
       }},
      {"Flower Pot", [](const D& d) {
         // Stem and blossom are drawn before the pot and its rim, so the rim, from v = 0.44, hides
         // the stem's lower end at 0.5.
         d.Line(0.5f, 0.5f, 0.5f, 0.2f, 0.05f, d.K(kGreen));
         d.Circle(0.5f, 0.2f, 0.1f, d.K(Hex(0xf06090)));
         d.Circle(0.5f, 0.2f, 0.04f, d.K(kGold));
         d.Poly({{0.24f, 0.46f}, {0.76f, 0.46f}, {0.68f, 0.86f}, {0.32f, 0.86f}}, d.K(kBrick));
         d.Rect(0.2f, 0.44f, 0.6f, 0.1f, d.K(Hex(0xa04430)));
       }},
      {"Wooden Chair", [](const D& d) {
         d.Rect(0.3f, 0.14f, 0.08f, 0.74f, d.K(kWoodDark));
         d.Rect(0.3f, 0.14f, 0.36f, 0.1f, d.K(kWoodDark));
         d.Rect(0.3f, 0.28f, 0.36f, 0.06f, d.K(kWoodDark));
         d.Rect(0.26f, 0.5f, 0.48f, 0.1f, d.K(kWood));
         d.Rect(0.66f, 0.5f, 0.08f, 0.38f, d.K(kWoodDark));
       }},
      {"Toolbox", [](const D& d) {
         // Only the upper half of the ring is seen as a handle, since the box drawn next starts at
         // the ring's centre, v = 0.34.
         d.Ring(0.5f, 0.34f, 0.16f, 0.05f, d.K(kBlack));
         d.Round(0.14f, 0.34f, 0.72f, 0.46f, 0.06f, d.K(kRed));
         d.Rect(0.14f, 0.48f, 0.72f, 0.06f, d.K(Hex(0xa02a20)));
         d.Rect(0.44f, 0.46f, 0.12f, 0.1f, d.K(kIron));
       }},
      {"Radio", [](const D& d) {
         d.Line(0.3f, 0.32f, 0.7f, 0.12f, 0.04f, d.K(kIronDark));
         d.Round(0.12f, 0.32f, 0.76f, 0.5f, 0.08f, d.K(Hex(0x2f6a8a)));
         d.Circle(0.36f, 0.57f, 0.15f, d.K(Hex(0x1a3a4a)));
         d.Ring(0.36f, 0.57f, 0.1f, 0.03f, d.K(Hex(0x5aa0c0)));
         d.Rect(0.58f, 0.44f, 0.22f, 0.08f, d.K(kGold));
         d.Circle(0.69f, 0.66f, 0.06f, d.K(kWhite));
       }},
      {"Bicycle", [](const D& d) {
         d.Ring(0.26f, 0.64f, 0.17f, 0.05f, d.K(kBlack));
         d.Ring(0.74f, 0.64f, 0.17f, 0.05f, d.K(kBlack));
         d.Line(0.26f, 0.64f, 0.44f, 0.38f, 0.05f, d.K(kRed));
         d.Line(0.44f, 0.38f, 0.7f, 0.38f, 0.05f, d.K(kRed));
         d.Line(0.7f, 0.38f, 0.74f, 0.64f, 0.05f, d.K(kRed));
         d.Line(0.44f, 0.38f, 0.5f, 0.64f, 0.05f, d.K(kRed));
         d.Line(0.5f, 0.64f, 0.26f, 0.64f, 0.05f, d.K(kRed));
         d.Line(0.68f, 0.38f, 0.66f, 0.24f, 0.05f, d.K(kBlack));
         d.Line(0.4f, 0.3f, 0.5f, 0.3f, 0.06f, d.K(kBlack));
       }},
      {"Electric Fan", [](const D& d) {
         d.Rect(0.46f, 0.5f, 0.08f, 0.32f, d.K(kIronDark));
         d.Round(0.3f, 0.8f, 0.4f, 0.08f, 0.03f, d.K(kIronDark));
         d.Circle(0.5f, 0.4f, 0.3f, d.K(Hex(0xd0e8f0)));
         for (int i = 0; i < 3; ++i) {
           const float a = i * 2 * kPi / 3;
           // Each blade is a disc of radius 0.1 set 0.15 from the hub, 120 degrees apart. It
           // reaches 0.25, inside the guard of radius 0.3, which is drawn afterwards.
           d.Circle(0.5f + std::cos(a) * 0.15f, 0.4f + std::sin(a) * 0.15f, 0.1f, d.K(kBlue));
         }
         d.Ring(0.5f, 0.4f, 0.3f, 0.04f, d.K(kIronDark));
         d.Circle(0.5f, 0.4f, 0.05f, d.K(kIronDark));
       }},
      {"Lantern", [](const D& d) {
         d.Ring(0.5f, 0.18f, 0.08f, 0.03f, d.K(kBlack));
         d.Rect(0.3f, 0.24f, 0.4f, 0.08f, d.K(kBlack));
         d.Round(0.32f, 0.32f, 0.36f, 0.44f, 0.06f, d.K(Hex(0xf8d870)));
         Flame(D{d.c, Box{d.b.x + d.b.s * 0.36f, d.b.y + d.b.s * 0.36f, d.b.s * 0.28f}, d.ink, d.shadow}, Hex(0xf08020), kGold);
         d.Rect(0.28f, 0.76f, 0.44f, 0.08f, d.K(kBlack));
       }},
      {"Computer", [](const D& d) {
         d.Round(0.12f, 0.16f, 0.76f, 0.5f, 0.05f, d.K(Hex(0x3a3e48)));
         d.Rect(0.17f, 0.21f, 0.66f, 0.4f, d.K(Hex(0x4ab0e0)));
         d.Line(0.24f, 0.32f, 0.5f, 0.32f, 0.04f, d.K(kWhite));
         d.Line(0.24f, 0.44f, 0.62f, 0.44f, 0.04f, d.K(kWhite));
         d.Rect(0.44f, 0.66f, 0.12f, 0.1f, d.K(Hex(0x3a3e48)));
         d.Round(0.26f, 0.76f, 0.48f, 0.08f, 0.03f, d.K(Hex(0x3a3e48)));
       }},
      {"Robot", [](const D& d) {
         d.Line(0.5f, 0.1f, 0.5f, 0.2f, 0.04f, d.K(kIronDark));
         d.Circle(0.5f, 0.1f, 0.04f, d.K(kRed));
         d.Round(0.28f, 0.2f, 0.44f, 0.3f, 0.08f, d.K(kIron));
         d.Circle(0.41f, 0.34f, 0.05f, d.K(Hex(0x40d0f0)));
         d.Circle(0.59f, 0.34f, 0.05f, d.K(Hex(0x40d0f0)));
         d.Round(0.3f, 0.54f, 0.4f, 0.3f, 0.06f, d.K(kSteel));
         d.Line(0.24f, 0.58f, 0.16f, 0.78f, 0.06f, d.K(kIronDark));
         d.Line(0.76f, 0.58f, 0.84f, 0.78f, 0.06f, d.K(kIronDark));
         d.Circle(0.5f, 0.68f, 0.06f, d.K(kGold));
       }},
      {"Electric Car", [](const D& d) {
         d.Poly({{0.3f, 0.46f}, {0.38f, 0.3f}, {0.64f, 0.3f}, {0.74f, 0.46f}}, d.K(Hex(0x2a8ab8)));
         d.Round(0.1f, 0.44f, 0.8f, 0.22f, 0.08f, d.K(Hex(0x2aa8d8)));
         d.Poly({{0.4f, 0.44f}, {0.42f, 0.34f}, {0.5f, 0.34f}, {0.5f, 0.44f}}, d.K(kGlass));
         d.Poly({{0.54f, 0.44f}, {0.54f, 0.34f}, {0.62f, 0.34f}, {0.68f, 0.44f}}, d.K(kGlass));
         d.Circle(0.28f, 0.68f, 0.1f, d.K(kBlack));
         d.Circle(0.72f, 0.68f, 0.1f, d.K(kBlack));
         Bolt(D{d.c, Box{d.b.x + d.b.s * 0.44f, d.b.y + d.b.s * 0.46f, d.b.s * 0.16f}, d.ink, d.shadow}, kGold);
       }},
      {"Prefab House", [](const D& d) {
         d.Poly({{0.1f, 0.46f}, {0.5f, 0.14f}, {0.9f, 0.46f}}, d.K(kBrick));
         d.Rect(0.2f, 0.44f, 0.6f, 0.42f, d.K(kConcrete));
         d.Rect(0.44f, 0.6f, 0.14f, 0.26f, d.K(kWoodDark));
         d.Rect(0.26f, 0.52f, 0.12f, 0.12f, d.K(kGlass));
         d.Rect(0.64f, 0.52f, 0.12f, 0.12f, d.K(kGlass));
       }},
      // ------------------------------------------- building families
      {"drill", [](const D& d) {
         // Apart from the refinery's flame, the families below have no colours of their own but
         // take the three inks, so one drawing suits a body of any colour. The caller sees to the
         // contrast, as DrawBody does with a light main ink and a lighter and a darker shade of
         // the body.
         d.Rect(0.34f, 0.12f, 0.32f, 0.2f, d.Detail());
         d.Poly({{0.3f, 0.32f}, {0.7f, 0.32f}, {0.5f, 0.9f}}, d.Main());
         d.Line(0.36f, 0.44f, 0.64f, 0.38f, 0.05f, d.Dark());
         d.Line(0.4f, 0.58f, 0.6f, 0.52f, 0.05f, d.Dark());
         d.Line(0.44f, 0.72f, 0.56f, 0.68f, 0.05f, d.Dark());
       }},
      {"quarry", [](const D& d) {
         d.Line(0.28f, 0.84f, 0.66f, 0.3f, 0.08f, d.Detail());
         d.Poly({{0.26f, 0.3f}, {0.5f, 0.14f}, {0.82f, 0.2f}, {0.92f, 0.4f}, {0.74f, 0.3f}, {0.5f, 0.26f}}, d.Main());
       }},
      {"lumber", [](const D& d) {
         d.Rect(0.44f, 0.64f, 0.12f, 0.24f, d.Detail());
         d.Poly({{0.5f, 0.1f}, {0.8f, 0.46f}, {0.2f, 0.46f}}, d.Main());
         d.Poly({{0.5f, 0.28f}, {0.86f, 0.7f}, {0.14f, 0.7f}}, d.Main());
       }},
      {"pump", [](const D& d) {
         d.Rect(0.16f, 0.3f, 0.5f, 0.14f, d.Detail());
         d.Rect(0.52f, 0.3f, 0.14f, 0.3f, d.Detail());
         // Sets shadow to true with a single ink so that both colours of Drop come out as Main and
         // the drop is plain. In a real shadow pass Main is already the shadow's colour, so this
         // holds there too.
         Drop(D{d.c, Box{d.b.x + d.b.s * 0.36f, d.b.y + d.b.s * 0.5f, d.b.s * 0.46f}, Inks::Single(d.Main()), true}, d.Main(), d.Main());
       }},
      {"oil", [](const D& d) {
         d.Line(0.3f, 0.86f, 0.5f, 0.14f, 0.06f, d.Detail());
         d.Line(0.7f, 0.86f, 0.5f, 0.14f, 0.06f, d.Detail());
         d.Line(0.38f, 0.56f, 0.62f, 0.56f, 0.05f, d.Detail());
         d.Line(0.34f, 0.72f, 0.66f, 0.72f, 0.05f, d.Detail());
         Drop(D{d.c, Box{d.b.x + d.b.s * 0.38f, d.b.y + d.b.s * 0.22f, d.b.s * 0.24f}, Inks::Single(d.Main()), true}, d.Main(), d.Main());
       }},
      {"hatch", [](const D& d) {
         d.Round(0.16f, 0.46f, 0.68f, 0.4f, 0.06f, d.Detail());
         Arrow(D{d.c, Box{d.b.x + d.b.s * 0.25f, d.b.y, d.b.s * 0.5f}, d.ink, d.shadow}, 0, d.Main());
       }},
      {"smelter", [](const D& d) { Flame(d, d.Main(), d.Detail()); }},
      {"workshop", [](const D& d) {
         d.Gear(0.5f, 0.5f, 0.36f, 8, d.Main(), d.Dark());
       }},
      {"kiln", [](const D& d) {
         d.Poly({{0.14f, 0.86f}, {0.14f, 0.5f}, {0.3f, 0.24f}, {0.7f, 0.24f}, {0.86f, 0.5f}, {0.86f, 0.86f}}, d.Main());
         // A disc and a rectangle of the same width, 0.36, make one arched opening: the arch is
         // the disc's upper half, above v = 0.64.
         d.Circle(0.5f, 0.64f, 0.18f, d.Dark());
         d.Rect(0.32f, 0.64f, 0.36f, 0.22f, d.Dark());
         d.Circle(0.5f, 0.72f, 0.1f, d.Detail());
       }},
      {"sawmill", [](const D& d) {
         d.Gear(0.5f, 0.5f, 0.38f, 14, d.Main(), d.Dark());
         d.Circle(0.5f, 0.5f, 0.08f, d.Detail());
       }},
      {"mixer", [](const D& d) {
         d.Line(0.3f, 0.86f, 0.4f, 0.62f, 0.06f, d.Dark());
         d.Line(0.7f, 0.86f, 0.6f, 0.62f, 0.06f, d.Dark());
         std::vector<Pt> drum;
         for (int i = 0; i < 24; ++i) {  // an ellipse tipped up to the right
           const float a = i * 2 * kPi / 24, x = std::cos(a) * 0.36f, y = std::sin(a) * 0.22f;
           // Turns the ellipse by about 30 degrees, with 0.87 and 0.5 for cosine and sine. The end
           // of the long axis at angle 0 goes to (0.81, 0.28), up and to the right, near the dark
           // mouth at (0.77, 0.3).
           drum.push_back(d.b.P(0.5f + x * 0.87f - y * 0.5f, 0.46f + x * -0.5f + y * 0.87f));
         }
         d.c.Polygon(drum, d.Main());
         d.Circle(0.77f, 0.3f, 0.09f, d.Dark());
         d.Line(0.34f, 0.36f, 0.46f, 0.68f, 0.05f, d.Detail());
         d.Line(0.5f, 0.26f, 0.62f, 0.58f, 0.05f, d.Detail());
       }},
      {"assembler", [](const D& d) {
         d.Rect(0.18f, 0.78f, 0.34f, 0.1f, d.Dark());
         d.Line(0.34f, 0.78f, 0.3f, 0.42f, 0.09f, d.Main());
         d.Line(0.3f, 0.42f, 0.66f, 0.26f, 0.09f, d.Main());
         d.Circle(0.3f, 0.42f, 0.08f, d.Detail());
         d.Line(0.66f, 0.26f, 0.8f, 0.4f, 0.06f, d.Detail());
         d.Line(0.66f, 0.26f, 0.82f, 0.22f, 0.06f, d.Detail());
       }},
      {"chemical", [](const D& d) {
         d.Rect(0.42f, 0.12f, 0.16f, 0.28f, d.Main());
         d.Poly({{0.42f, 0.36f}, {0.58f, 0.36f}, {0.84f, 0.84f}, {0.16f, 0.84f}}, d.Main());
         d.Poly({{0.3f, 0.6f}, {0.7f, 0.6f}, {0.8f, 0.8f}, {0.2f, 0.8f}}, d.Detail());
         d.Rect(0.38f, 0.1f, 0.24f, 0.05f, d.Dark());
       }},
      {"refinery", [](const D& d) {
         d.Round(0.14f, 0.42f, 0.34f, 0.46f, 0.08f, d.Main());
         d.Rect(0.14f, 0.56f, 0.34f, 0.05f, d.Dark());
         d.Rect(0.58f, 0.3f, 0.14f, 0.58f, d.Main());
         d.Line(0.48f, 0.7f, 0.58f, 0.7f, 0.05f, d.Detail());
         // This flame keeps its natural orange whatever inks the caller gives. Flame passes both
         // colours through K, so it still turns dark in the shadow pass.
         Flame(D{d.c, Box{d.b.x + d.b.s * 0.52f, d.b.y + d.b.s * 0.02f, d.b.s * 0.26f}, d.ink, d.shadow}, Hex(0xf8a030), Hex(0xf8e070));
       }},
      {"electronics", [](const D& d) { Chip(d, d.Main(), d.Detail()); }},
      {"wind", [](const D& d) {
         d.Line(0.5f, 0.42f, 0.5f, 0.92f, 0.07f, d.Detail());
         for (int i = 0; i < 3; ++i) {
           // Starting from -pi / 2 puts the first blade straight up, with its end at v = 0.42 -
           // 0.36 = 0.06; the others follow at steps of 120 degrees and point down to the sides.
           // The hub is drawn last to cover the joint.
           const float a = -kPi / 2 + i * 2 * kPi / 3;
           d.Line(0.5f, 0.42f, 0.5f + std::cos(a) * 0.36f, 0.42f + std::sin(a) * 0.36f, 0.08f, d.Main());
         }
         d.Circle(0.5f, 0.42f, 0.07f, d.Dark());
       }},
      {"solar", [](const D& d) {
         d.Poly({{0.2f, 0.28f}, {0.86f, 0.28f}, {0.8f, 0.74f}, {0.14f, 0.74f}}, d.Main());
         // The panel slants, so the top and bottom ends are worked out separately: i = 1 runs from
         // u = 0.4 to 0.36 and i = 2 from 0.6 to 0.58. The loop starts at 1 because the outer
         // edges need no line.
         for (int i = 1; i < 3; ++i) d.Line(0.2f + i * 0.2f, 0.28f, 0.14f + i * 0.22f, 0.74f, 0.025f, d.Detail());
         d.Line(0.17f, 0.51f, 0.83f, 0.51f, 0.025f, d.Detail());
         d.Rect(0.46f, 0.74f, 0.08f, 0.14f, d.Dark());
       }},
      {"geothermal", [](const D& d) {
         d.Poly({{0.12f, 0.88f}, {0.32f, 0.6f}, {0.68f, 0.6f}, {0.88f, 0.88f}}, d.Dark());
         d.Poly({{0.4f, 0.78f}, {0.5f, 0.62f}, {0.6f, 0.78f}}, d.Detail());
         for (int i = 0; i < 3; ++i) {
           const float u = 0.34f + i * 0.16f;
           d.Line(u, 0.52f, u + 0.06f, 0.4f, 0.06f, d.Main());
           d.Line(u + 0.06f, 0.4f, u, 0.28f, 0.06f, d.Main());
           d.Line(u, 0.28f, u + 0.06f, 0.16f, 0.06f, d.Main());
         }
       }},
      {"warehouse", [](const D& d) {
         d.Poly({{0.12f, 0.4f}, {0.5f, 0.16f}, {0.88f, 0.4f}}, d.Main());
         d.Rect(0.18f, 0.4f, 0.64f, 0.46f, d.Main());
         d.Rect(0.32f, 0.52f, 0.36f, 0.34f, d.Dark());
         // Slats 0.04 high every 0.1 leave stripes of the dark door between them, so the door has
         // to be drawn before the loop.
         for (int i = 0; i < 3; ++i) d.Rect(0.32f, 0.56f + i * 0.1f, 0.36f, 0.04f, d.Detail());
       }},
      // ------------------------------------------ groups and glyphs
      {"belt", [](const D& d) {
         d.Round(0.1f, 0.3f, 0.8f, 0.4f, 0.2f, d.Dark());
         for (int i = 0; i < 3; ++i) {
           const float u = 0.26f + i * 0.2f;
           d.Poly({{u, 0.38f}, {u + 0.12f, 0.5f}, {u, 0.62f}, {u + 0.06f, 0.5f}}, d.Main());
         }
       }},
      {"bolt", [](const D& d) { Bolt(d, d.Main()); }},
      {"box", [](const D& d) { Crate(d, d.Main(), d.Dark()); }},
      {"saw", [](const D& d) { d.Gear(0.5f, 0.5f, 0.38f, 14, d.Main(), d.Dark()); }},
      {"hammer", [](const D& d) {
         // The handle is drawn first so that the head covers its top end.
         d.Line(0.3f, 0.84f, 0.62f, 0.4f, 0.09f, d.Detail());
         d.Poly({{0.4f, 0.3f}, {0.62f, 0.14f}, {0.88f, 0.48f}, {0.66f, 0.64f}}, d.Main());
       }},
      {"swirl", [](const D& d) {
         d.Ring(0.5f, 0.5f, 0.34f, 0.08f, d.Main());
         d.Ring(0.5f, 0.5f, 0.18f, 0.08f, d.Detail());
       }},
      {"star", [](const D& d) { d.Star(0.5f, 0.52f, 0.44f, d.Main()); }},
      {"foundation", [](const D& d) {
         // WriteNode in tools/make_pictures.cpp falls back on this drawing when it finds nothing
         // better, so the key has to stay.
         d.Rect(0.14f, 0.66f, 0.72f, 0.2f, d.Dark());
         d.Rect(0.24f, 0.44f, 0.52f, 0.2f, d.Main());
         d.Rect(0.36f, 0.22f, 0.28f, 0.2f, d.Detail());
       }},
      {"factory", [](const D& d) {
         d.Poly({{0.1f, 0.86f}, {0.1f, 0.46f}, {0.34f, 0.3f}, {0.34f, 0.46f}, {0.58f, 0.3f}, {0.58f, 0.46f}, {0.9f, 0.3f}, {0.9f, 0.86f}},
                d.Main());
         d.Rect(0.7f, 0.1f, 0.12f, 0.26f, d.Main());
         for (int i = 0; i < 3; ++i) d.Rect(0.2f + i * 0.24f, 0.58f, 0.12f, 0.12f, d.Detail());
       }},
      {"arrow0", [](const D& d) { Arrow(d, 0, d.Main()); }},
      {"arrow1", [](const D& d) { Arrow(d, kPi / 2, d.Main()); }},
      {"arrow2", [](const D& d) { Arrow(d, kPi, d.Main()); }},
      {"arrow3", [](const D& d) { Arrow(d, -kPi / 2, d.Main()); }},
      // The editing tools.
      {"bin", [](const D& d) {
         d.Round(0.2f, 0.2f, 0.6f, 0.1f, 0.03f, d.Main());
         d.Rect(0.4f, 0.12f, 0.2f, 0.1f, d.Main());
         d.Poly({{0.26f, 0.34f}, {0.74f, 0.34f}, {0.68f, 0.88f}, {0.32f, 0.88f}}, d.Main());
         // The ribs are 0.03 wide, so starting at 0.385 centres them on 0.4, 0.5 and 0.6, and the
         // set on the bin.
         for (int i = 0; i < 3; ++i) d.Rect(0.385f + i * 0.1f, 0.42f, 0.03f, 0.38f, d.Dark());
       }},
      {"move", [](const D& d) {
         d.Line(0.5f, 0.2f, 0.5f, 0.8f, 0.08f, d.Main());
         d.Line(0.2f, 0.5f, 0.8f, 0.5f, 0.08f, d.Main());
         d.Poly({{0.5f, 0.06f}, {0.64f, 0.24f}, {0.36f, 0.24f}}, d.Main());
         d.Poly({{0.5f, 0.94f}, {0.36f, 0.76f}, {0.64f, 0.76f}}, d.Main());
         d.Poly({{0.06f, 0.5f}, {0.24f, 0.36f}, {0.24f, 0.64f}}, d.Main());
         d.Poly({{0.94f, 0.5f}, {0.76f, 0.64f}, {0.76f, 0.36f}}, d.Main());
       }},
      {"undo", [](const D& d) { UndoArrow(d, false); }},
      {"redo", [](const D& d) { UndoArrow(d, true); }},
      {"turn", [](const D& d) {
         d.Ring(0.5f, 0.52f, 0.28f, 0.08f, d.Main());
         // The ring's top is at v = 0.52 - 0.28 = 0.24, and the head is set around that height
         // pointing right, so the full ring reads as a clockwise turn.
         d.Poly({{0.5f, 0.1f}, {0.7f, 0.24f}, {0.5f, 0.38f}}, d.Main());
       }},
      {"tick", [](const D& d) {
         d.Line(0.2f, 0.52f, 0.42f, 0.74f, 0.1f, d.Main());
         d.Line(0.42f, 0.74f, 0.8f, 0.28f, 0.1f, d.Main());
       }},
      {"cross", [](const D& d) {
         d.Line(0.26f, 0.26f, 0.74f, 0.74f, 0.1f, d.Main());
         d.Line(0.74f, 0.26f, 0.26f, 0.74f, 0.1f, d.Main());
       }},
      {"padlock", [](const D& d) {
         // The shackle is a full ring whose lower half is hidden by the body, so the body must be
         // drawn after it.
         d.Ring(0.5f, 0.4f, 0.18f, 0.07f, d.Detail());
         d.Round(0.26f, 0.42f, 0.48f, 0.4f, 0.06f, d.Main());
         d.Circle(0.5f, 0.58f, 0.06f, d.Dark());
       }},
  };
  return m;
}

}  // namespace

bool DrawEmblem(Canvas& c, const std::string& key, Box b, const Inks& ink) {
  auto it = Drawers().find(key);
  // An unknown key changes nothing on the canvas and is reported only by the return value. main()
  // stops on it for items, while badges and building bodies go on without an emblem.
  if (it == Drawers().end()) return false;
  it->second(D{c, b, ink, false});
  return true;
}

// Paints the drawing eight times in one colour, moved by `width` output pixels each way, which
// together form a fatter silhouette. The caller draws the emblem afterwards, since this covers its
// place too and would paint over it if called later. The width does not scale with the box, so the
// same value makes a bolder rim on a smaller emblem.
bool DrawEmblemOutline(Canvas& c, const std::string& key, Box b, Rgba colour, float width) {
  auto it = Drawers().find(key);
  if (it == Drawers().end()) return false;
  // Shortens the diagonal moves to the same length as the straight ones: for a width of 1.5 they
  // go 1.06 along each axis, a distance of 1.5. Without it the rim would be thicker at the
  // corners.
  constexpr float kDiagonal = 0.7071f;
  const float offsets[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                               {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
  for (const auto& o : offsets) it->second(D{c, Box{b.x + o[0] * width, b.y + o[1] * width, b.s}, Inks::Single(colour), true});
  return true;
}

bool DrawEmblemWithShadow(Canvas& c, const std::string& key, Box b, const Inks& ink) {
  auto it = Drawers().find(key);
  if (it == Drawers().end()) return false;
  // The shadow is drawn whole and then made see-through, so overlapping
  // shapes do not darken it twice.
  Canvas shadow(c.Width(), c.Height());
  // The shadow falls straight down by a twentieth of the box, 3 pixels for a size of 60, so it
  // shows below the shapes. The black is opaque here, and the strength comes from Fade alone.
  it->second(D{shadow, Box{b.x, b.y + b.s / 20, b.s}, Inks::Single(Rgba{0, 0, 0, 255}), true});
  // Has to follow the drawing, as it scales the samples already there: an alpha of 255 becomes
  // about 71.
  shadow.Fade(0.28f);
  c.Paste(shadow, 0, 0);
  it->second(D{c, b, ink, false});
  return true;
}

}  // namespace pictures
